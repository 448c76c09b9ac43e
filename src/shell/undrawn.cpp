// SPDX-License-Identifier: MIT
// A build that cannot run its own programs draws nothing beforehand: the
// menu draws its title at every density when it loads, and the program
// icon is drawn at every size it is asked for.
#include "shell/menu_background.h"
#include "shell/program_icon.h"

namespace quirsel::ui {

const DrawnArea *DrawnMenuTitle(qreal) { return nullptr; }

std::span<const DrawnIcon> DrawnProgramIcons() { return {}; }

} // namespace quirsel::ui
