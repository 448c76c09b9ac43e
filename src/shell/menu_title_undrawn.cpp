// SPDX-License-Identifier: MIT
// A build that cannot run its own programs draws no title beforehand: the
// menu draws it at every density when it loads.
#include "shell/menu_background.h"

namespace quirsel::ui {

const DrawnArea *DrawnMenuTitle(qreal) { return nullptr; }

} // namespace quirsel::ui
