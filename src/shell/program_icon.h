// SPDX-License-Identifier: MIT
#pragma once

#include "shell/painted_icon.h"

#include <QIcon>
#include <QString>

namespace quirsel::ui {

// The program's icon: a grey tile carrying an extruded violet Q, in the
// colours of the main menu's title. Drawn at every size and density; the
// sizes in `drawn` (pictures of this drawing) are taken from those.
QIcon ProgramIcon(std::span<const DrawnIcon> drawn = {});

// The sizes of the program icon that the build drew beforehand (those the
// window system asks for), or none.
std::span<const DrawnIcon> DrawnProgramIcons();

// The same drawing as an SVG document, for desktops that take icons as files.
QString ProgramIconSvg();

} // namespace quirsel::ui
