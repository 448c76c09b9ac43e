// SPDX-License-Identifier: MIT
// Where the windows take their colours from: the classic look, the
// high-contrast look of the core's table, or the system's own colours (a
// Windows contrast theme), which are then the application palette's and
// which every colour of a layout gives way to by what it is drawn as.
#pragma once

#include "core/layout.h"

#include <QColor>

#include <optional>

namespace quirsel::ui {

enum class ColourScheme {
    Classic,
    HighContrast, // layout::kHighContrastPalette and the table's colours
    System,       // the application palette's roles for every colour
};

// The scheme the windows are drawn in; the look sets it (ApplyContrast)
// before it gives the application its palette, and a window restyles itself
// when that palette changes.
ColourScheme CurrentColourScheme();
void SetColourScheme(ColourScheme scheme);

// What a colour of a layout is drawn as.
enum class Part {
    Caption,    // a label's, a frame's or an option's text over the window
    Box,        // a label's own background or an entry's box
    BoxText,    // the text in such a box, an entry's text
    BoxEdge,    // a label's border
    ButtonFace, // a push button's face
    Stroke,     // a line or a rectangle drawn on the window
    Surface,    // a window's own background
    TitleDepth, // the menu title's copies under the front one
    TitleFront, // the title's front copy
};

// The colour that `classic`, drawn as `part`, takes in the current scheme;
// none where the control takes what it inherits. In the system scheme a
// colour gives way to the palette's role for its part, and a box's text
// takes the entries' text colour even where the layout sets none.
std::optional<QColor> SchemeColour(Part part, std::optional<layout::Rgb> classic);

} // namespace quirsel::ui
