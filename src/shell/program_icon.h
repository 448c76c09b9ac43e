// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QString>

namespace quirsel::ui {

// The program's icon: a grey tile carrying an extruded violet Q, in the
// colours of the main menu's title. Drawn at every size and density.
QIcon ProgramIcon();

// The same drawing as an SVG document, for desktops that take icons as files.
QString ProgramIconSvg();

} // namespace quirsel::ui
