// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace quirsel::ui {

// An open door with a cyan arrow pointing into it, drawn at whatever size
// and pixel density it is asked for.
QIcon ExitIcon();

} // namespace quirsel::ui
