// SPDX-License-Identifier: MIT
// Every window's layout table together, and as JSON for the web page.
#pragma once

#include "core/layout.h"

#include <span>
#include <string>
#include <string_view>

namespace quirsel {

// The main menu first, then the four calculators in the menu's order.
std::span<const layout::WindowLayout *const> AllLayouts();

// The layout named by its class name, or null.
const layout::WindowLayout *FindLayout(std::string_view className);

// Every window's table as one JSON object, UTF-8:
//   {"twipsPerPixel": 15, "palette": {role: "#RRGGBB"...},
//    "highContrast": {"palette": {role...}, "foreground": {classic: colour...},
//                     "background": {classic: colour...}},
//    "faces": {design: face...}, "windows": [window...], "menuTitle": title}
// A palette has the members of layout::Palette: "palette" the classic one,
// "highContrast" the high-contrast one with each classic colour's
// counterpart where it is drawn as a foreground and as a background
// (layout::kHighContrastForegrounds, kHighContrastBackgrounds).
// A window has its table's members by the same names (className, title,
// clientWidth, clientHeight, frame, background, geometries, controls,
// warningFocus, optionEmpties), its "firstShow" ({"focus", "check"}) and,
// where what an option shows depends on the option alone, "optionViews"
// (one view per option, by index) and "changeView" (what every change of
// the entry shows after its result). A control has the members of
// layout::Control, its place flattened into left, top, width and height;
// a font is {"face", "points", "bold"}; kinds and alignments are written
// in lower camel case ("pictureButton", "center"). Colours are "#RRGGBB",
// or null when unset; names that a control may lack (parent, labelFor,
// toolTip, picture, accessibleName, opens), a missing index or tab index,
// and a window's missing optionEmpties are null; a caption is always a
// text, possibly empty. Places are twips. The title is
// {"text", "font", "left", "top", "depth", "color", "lighten", "copies"},
// its copies in drawing order as {"left", "top", "color"}.
std::string LayoutsJson();

// A view as JSON: {"geometry": name or null, "updates": [{"name",
// "visible": true/false/null, "caption": text or null}...]}.
std::string ViewJson(const layout::View &view);

} // namespace quirsel
