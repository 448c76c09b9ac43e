// SPDX-License-Identifier: MIT
// The main menu's persistent background: its size and colour, the title that
// its load draws into it, and the pictures of that title that the build drew
// beforehand.
#pragma once

#include "shell/banner.h"

namespace quirsel::ui {

// The menu's client area, in logical pixels, and its colour.
QSize MenuClientSize();
QColor MenuBackgroundColor();

// A background of the menu's size and colour at `ratio`, with nothing drawn.
DrawingSurface MenuSurface(qreal ratio);

// Draws the menu's layered title into `surface`, as the menu's load does.
void DrawMenuTitle(DrawingSurface &surface);

// The title as the build drew it, with MenuSurface and DrawMenuTitle, at
// `ratio`; nullptr where the build drew none at that density (a cross build,
// or a density other than those it draws), and the title is drawn at run time.
const DrawnArea *DrawnMenuTitle(qreal ratio);

} // namespace quirsel::ui
