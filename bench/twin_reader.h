// SPDX-License-Identifier: MIT
// Reads what a twin copies from the program's own windows (twin.h).
#pragma once

#include "twin.h"

namespace quirsel::bench {

// The window as it shows now: its size, place, flags and colour, and each
// child widget's kind, place, caption, font, colours, wrapping, alignment,
// frame, visibility and focus. The program's menu also has its surface and
// title; shapes and label outlines, which no Qt property names, are read
// from the window's layout table by the control's name.
TwinOutline ReadTwin(const QWidget &window);

// The application's palette, font and window icon at the sizes a window
// system takes.
TwinApplication ReadTwinApplication();

} // namespace quirsel::bench
