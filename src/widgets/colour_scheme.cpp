// SPDX-License-Identifier: MIT
#include "widgets/colour_scheme.h"

#include "widgets/layout_builder.h"

#include <QGuiApplication>
#include <QPalette>

namespace quirsel::ui {

namespace {

// Turns a layout's colour into the one to draw, under one program-wide scheme that starts as
// Classic. SchemeColour reads that scheme at each call, then keeps the colour, maps it through the
// core's high-contrast look or swaps it for a palette role. Setting the scheme repaints nothing
// here: colours already handed out stay until asked for again.
ColourScheme &Current()
{
    static ColourScheme scheme = ColourScheme::Classic;
    return scheme;
}

layout::ColourUse UseOf(Part part)
{
    switch (part) {
    case Part::Box:
    case Part::ButtonFace:
    case Part::Surface:
        return layout::ColourUse::Background;
    default:
        return layout::ColourUse::Foreground;
    }
}

QColor SystemColour(Part part)
{
    // Fetched at each call, so a palette the application takes later is followed.
    const QPalette palette = QGuiApplication::palette();
    switch (part) {
    case Part::Caption:
    case Part::Stroke:
    case Part::TitleDepth:
        return palette.color(QPalette::WindowText);
    case Part::Box:
        return palette.color(QPalette::Base);
    case Part::BoxText:
    case Part::BoxEdge:
        return palette.color(QPalette::Text);
    case Part::ButtonFace:
        return palette.color(QPalette::Button);
    case Part::Surface:
        return palette.color(QPalette::Window);
    case Part::TitleFront:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    }
    // Reached only by a value outside the enumerators, each of which returns above.
    return palette.color(QPalette::WindowText);
}

} // namespace

ColourScheme CurrentColourScheme() { return Current(); }

void SetColourScheme(ColourScheme scheme) { Current() = scheme; }

std::optional<QColor> SchemeColour(Part part, std::optional<layout::Rgb> classic)
{
    switch (Current()) {
    case ColourScheme::Classic:
        break;
    case ColourScheme::HighContrast:
        if (classic)
            return ToQColor(layout::InLook(layout::Look::HighContrast, *classic, UseOf(part)));
        break;
    case ColourScheme::System:
        // With no layout colour, BoxText still yields Text, the role that pairs with the Base fill
        // of Box; a Caption without one yields nothing.
        if (classic || part == Part::BoxText)
            return SystemColour(part);
        break;
    }
    return classic ? std::optional<QColor>(ToQColor(*classic)) : std::nullopt;
}

} // namespace quirsel::ui
