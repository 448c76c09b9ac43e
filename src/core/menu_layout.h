// SPDX-License-Identifier: MIT
// The main menu, Form1: a borderless window whose four wide buttons open the
// calculators and whose picture button ends the program, under a layered
// title drawn on its surface.
#pragma once

#include "core/layout.h"

namespace quirsel {

extern const layout::WindowLayout kMenuLayout;

// "QUIRSEL" in Times New Roman at 50 points, 101 copies deep.
extern const layout::LayeredTitle kMenuTitle;

} // namespace quirsel
