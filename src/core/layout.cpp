// SPDX-License-Identifier: MIT
#include "core/layout.h"

#include <algorithm>
#include <cmath>

namespace quirsel::layout {

// Answers questions about the constant window descriptions: which faces, colours, controls, focus
// targets and title copies apply. The lookups scan a table in order and take the first match; a
// miss gives an empty span, null, an empty text or the colour unchanged. Returned spans,
// references and pointers refer into the tables or the window passed in, so that storage must
// outlive them. FirstShowOf builds on Options and TabOrder to pick the control a window starts
// with.
std::span<const InstalledFace> FacesFor(std::string_view design, Platform platform)
{
    for (const FaceRow &row : kFaces)
        if (row.design == design)
            return platform == Platform::Windows ? std::span<const InstalledFace>(row.windows)
                                                 : std::span<const InstalledFace>(&row.liberation, 1);
    return {};
}

const Palette &PaletteOf(Look look)
{
    return look == Look::HighContrast ? kHighContrastPalette : kClassicPalette;
}

Rgb InLook(Look look, Rgb classic, ColourUse use)
{
    if (look == Look::Classic)
        return classic;
    const std::span<const ColourPair> pairs =
        use == ColourUse::Foreground ? std::span<const ColourPair>(kHighContrastForegrounds)
                                     : std::span<const ColourPair>(kHighContrastBackgrounds);
    for (const ColourPair &pair : pairs)
        if (pair.classic == classic)
            return pair.highContrast;
    return classic;
}

namespace {

// Undoes the sRGB transfer curve, with a straight segment near black and a power curve above it.
// The weights in Luminance hold only for components that are linear in light.
double Linear(std::uint8_t component)
{
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb rgb)
{
    return 0.2126 * Linear(rgb.red) + 0.7152 * Linear(rgb.green) + 0.0722 * Linear(rgb.blue);
}

} // namespace

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // Sorting the luminances makes the argument order irrelevant: black and white give 1.05 / 0.05
    // = 21 either way, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const Control *FindControl(const WindowLayout &window, std::string_view name)
{
    for (const Control &control : window.controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

std::vector<const Control *> TabOrder(const WindowLayout &window)
{
    std::vector<const Control *> stops;
    for (const Control &control : window.controls)
        if (control.tabIndex >= 0)
            stops.push_back(&control);
    // Stable, so that controls sharing a tabIndex keep their stacking order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Control *a, const Control *b) { return a->tabIndex < b->tabIndex; });
    return stops;
}

std::vector<const Control *> Options(const WindowLayout &window)
{
    std::vector<const Control *> options;
    for (const Control &control : window.controls)
        if (control.kind == Kind::Option)
            options.push_back(&control);
    std::stable_sort(options.begin(), options.end(),
                     [](const Control *a, const Control *b) { return a->index < b->index; });
    return options;
}

const OuterGeometry *FindGeometry(const WindowLayout &window, std::string_view name)
{
    for (const OuterGeometry &geometry : window.geometries)
        if (geometry.name == name)
            return &geometry;
    return nullptr;
}

std::string_view WarningFocusFor(const WindowLayout &window, std::string_view source)
{
    for (const WarningFocus &rule : window.warningFocus)
        if (rule.source == source)
            return rule.focus;
    return {};
}

FirstShow FirstShowOf(const WindowLayout &window)
{
    const std::vector<const Control *> options = Options(window);
    // Options win over tab stops, whatever their tabIndex is.
    if (!options.empty())
        return {options.front()->name, options.front()->name};
    const std::vector<const Control *> stops = TabOrder(window);
    if (!stops.empty())
        return {stops.front()->name, {}};
    return {};
}

namespace {

// Clamps before narrowing: 226 + 80 = 306 becomes 255, where the bare cast would wrap to 50.
std::uint8_t Component(int value) { return std::uint8_t(std::clamp(value, 0, 255)); }

} // namespace

TitleCopies LayeredCopies(int left, int top, int depth, int red, int green, int blue)
{
    TitleCopies title{.base = {Component(red), Component(green), Component(blue)}, .copies = {}};
    // Lightens the arguments as passed, not the clamped base: a red of -100 gives 0 here, not 80.
    const Rgb light{Component(red + kTitleLighten), Component(green + kTitleLighten), Component(blue + kTitleLighten)};
    // Depth 2 from (100, 50) gives copies at (100, 50), (99, 51) and (98, 52), the third one
    // light; depth 0 gives a single light copy.
    for (int i = 0; i <= depth; ++i)
        title.copies.push_back({left - i, top + i, i == depth ? light : title.base});
    return title;
}

TitleCopies LayeredCopies(const LayeredTitle &title)
{
    return LayeredCopies(title.left, title.top, title.depth, title.color.red, title.color.green, title.color.blue);
}

} // namespace quirsel::layout
