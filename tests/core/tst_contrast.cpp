// SPDX-License-Identifier: MIT
// The two looks' colours against each other: every text of every window,
// and the menu's title, against what lies under it, in the classic and in
// the high-contrast look. The high-contrast look must give every text at
// least 7 to 1 and every stroke, border and selection mark at least 3 to 1,
// each colour keeping its hue; the classic ratios are printed (docs/look.md
// lists them) but not asserted.
#include "core/layouts.h"
#include "core/menu_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace quirsel;
using namespace quirsel::layout;

namespace {

std::string HexOf(Rgb rgb)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
    return hex;
}

bool Intersect(const Place &a, const Place &b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// One colour drawn over another somewhere in a window.
struct Pair {
    std::string where; // window and control
    Rgb classicForeground;
    Rgb foreground;
    Rgb background;
    bool text; // a text (7 to 1), else a stroke or mark (3 to 1)
};

// What a control's colours are drawn over in `look`: its own background,
// else what lies under it (for a transparent label, the earlier control of
// its parent that it overlaps), else its frame's, else the window's.
class Window {
public:
    enum class Use { Face, Base }; // what a control shows when it sets no colour

    Window(const WindowLayout &layout, Look look) : layout_(layout), look_(look) {}

    Rgb background(Use use, const std::optional<Rgb> &classic) const
    {
        return classic ? InLook(look_, *classic, ColourUse::Background) : standard(use);
    }

    Rgb foreground(const std::optional<Rgb> &classic) const
    {
        return classic ? InLook(look_, *classic, ColourUse::Foreground) : PaletteOf(look_).text;
    }

    // What shows under a control that draws no background of its own.
    Rgb under(const Control &control) const
    {
        if (control.transparent) {
            const Control *below = nullptr;
            for (const Control &earlier : layout_.controls) {
                if (&earlier == &control)
                    break;
                if (earlier.parent == control.parent && earlier.kind == Kind::Label && !earlier.transparent &&
                    Intersect(earlier.place, control.place))
                    below = &earlier;
            }
            if (below)
                return ofLabel(*below);
        }
        if (!control.parent.empty()) {
            const Control *frame = FindControl(layout_, control.parent);
            if (frame && frame->background)
                return background(Use::Face, frame->background);
        }
        return background(Use::Face, layout_.background);
    }

    // The colour a label shows where its caption is not.
    Rgb ofLabel(const Control &label) const
    {
        return label.background && !label.transparent ? background(Use::Face, label.background) : under(label);
    }

    const Palette &palette() const { return PaletteOf(look_); }

private:
    Rgb standard(Use use) const { return use == Use::Base ? palette().base : palette().face; }

    const WindowLayout &layout_;
    Look look_;
};

std::vector<Pair> PairsOf(const WindowLayout &layout, Look look)
{
    const Window window(layout, look);
    const Palette &palette = window.palette();
    const Rgb classicText = kClassicPalette.text;
    std::vector<Pair> pairs;
    const auto add = [&](const Control &control, std::string_view part, const std::optional<Rgb> &classic,
                         Rgb foreground, Rgb background, bool text) {
        std::string where = std::string(layout.className) + "." + std::string(control.name);
        if (!part.empty())
            where += " " + std::string(part);
        pairs.push_back({where, classic.value_or(classicText), foreground, background, text});
    };
    for (const Control &control : layout.controls) {
        const Rgb foreground = window.foreground(control.foreground);
        switch (control.kind) {
        case Kind::Label: {
            const Rgb background = window.ofLabel(control);
            add(control, "", control.foreground, foreground, background, true);
            if (control.border)
                add(control, "border", classicText, palette.text, background, false);
            break;
        }
        case Kind::Entry:
            add(control, "", control.foreground, foreground, window.background(Window::Use::Base, control.background),
                true);
            break;
        case Kind::Button:
            add(control, "", control.foreground, foreground, window.background(Window::Use::Face, control.background),
                true);
            break;
        case Kind::PictureButton: // its edge against the window
            add(control, "edge", classicText, palette.text, window.under(control), false);
            break;
        case Kind::Frame:
        case Kind::Option:
            add(control, "", control.foreground, foreground, window.under(control), true);
            break;
        case Kind::Rectangle:
        case Kind::Line:
            add(control, "", control.foreground, foreground, window.under(control), false);
            break;
        }
    }
    return pairs;
}

// The title's copies: the depth over the menu's surface, the front over
// the depth.
std::vector<Pair> TitlePairs(Look look)
{
    const TitleCopies copies = LayeredCopies(kMenuTitle);
    const Rgb surface = InLook(look, kMenuLayout.background.value(), ColourUse::Background);
    const Rgb depth = InLook(look, copies.base, ColourUse::Foreground);
    const Rgb front = InLook(look, copies.copies.back().color, ColourUse::Foreground);
    return {{"Form1 title depth", copies.base, depth, surface, true},
            {"Form1 title front", copies.copies.back().color, front, depth, true}};
}

std::vector<Pair> AllPairs(Look look)
{
    std::vector<Pair> pairs = TitlePairs(look);
    for (const WindowLayout *window : AllLayouts()) {
        const std::vector<Pair> more = PairsOf(*window, look);
        pairs.insert(pairs.end(), more.begin(), more.end());
    }
    return pairs;
}

// The hue of a colour in degrees; none for a grey.
std::optional<double> Hue(Rgb rgb)
{
    const double r = rgb.red, g = rgb.green, b = rgb.blue;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    if (max - min < 1)
        return std::nullopt;
    double hue = max == r ? (g - b) / (max - min) : max == g ? 2 + (b - r) / (max - min) : 4 + (r - g) / (max - min);
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

TEST(ContrastRatio, FollowsWcag)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(Hex(0x000000), Hex(0xFFFFFF)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Hex(0xFFFFFF), Hex(0x000000)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Hex(0x7E60E2), Hex(0x7E60E2)), 1.0);
    // The classic look's weak pairs, as an outside checker gives them.
    EXPECT_NEAR(ContrastRatio(kGreen, Hex(0xC0C0C0)), 2.82, 0.005);
    EXPECT_NEAR(ContrastRatio(kRed, Hex(0xC0C0C0)), 2.20, 0.005);
    EXPECT_NEAR(ContrastRatio(kNavy, Hex(0xC0C0C0)), 8.80, 0.005);
    EXPECT_NEAR(ContrastRatio(Hex(0x767676), Hex(0xFFFFFF)), 4.54, 0.005);
}

// Every colour a window or the title draws has its counterpart in the
// table, for the use it is drawn in: none falls through unchanged by
// oversight.
TEST(HighContrastTable, HoldsEveryColourTheWindowsDraw)
{
    const auto holds = [](std::span<const ColourPair> table, Rgb classic) {
        return std::any_of(table.begin(), table.end(), [&](const ColourPair &pair) { return pair.classic == classic; });
    };
    const TitleCopies title = LayeredCopies(kMenuTitle);
    for (const TitleCopy &copy : title.copies)
        EXPECT_TRUE(holds(kHighContrastForegrounds, copy.color)) << "title " << HexOf(copy.color);
    for (const WindowLayout *window : AllLayouts()) {
        if (window->background) {
            EXPECT_TRUE(holds(kHighContrastBackgrounds, *window->background)) << window->className;
        }
        for (const Control &control : window->controls) {
            if (control.foreground) {
                EXPECT_TRUE(holds(kHighContrastForegrounds, *control.foreground))
                    << window->className << "." << control.name << " " << HexOf(*control.foreground);
            }
            if (control.background) {
                EXPECT_TRUE(holds(kHighContrastBackgrounds, *control.background))
                    << window->className << "." << control.name << " " << HexOf(*control.background);
            }
        }
    }
    // Each classic colour once per use.
    for (const auto table : {std::span<const ColourPair>(kHighContrastForegrounds),
                             std::span<const ColourPair>(kHighContrastBackgrounds)})
        for (size_t i = 0; i < table.size(); ++i)
            for (size_t j = i + 1; j < table.size(); ++j)
                EXPECT_NE(table[i].classic, table[j].classic) << HexOf(table[i].classic);
}

TEST(HighContrastTable, LeavesTheClassicLookAsItIs)
{
    for (const ColourPair &pair : kHighContrastForegrounds)
        EXPECT_EQ(InLook(Look::Classic, pair.classic, ColourUse::Foreground), pair.classic);
    for (const ColourPair &pair : kHighContrastBackgrounds)
        EXPECT_EQ(InLook(Look::Classic, pair.classic, ColourUse::Background), pair.classic);
    EXPECT_EQ(&PaletteOf(Look::Classic), &kClassicPalette);
    EXPECT_EQ(&PaletteOf(Look::HighContrast), &kHighContrastPalette);
    // A colour used both ways takes the counterpart of its use: white stays
    // white as a box, and is no text on the white face.
    EXPECT_EQ(InLook(Look::HighContrast, Hex(0xFFFFFF), ColourUse::Background), Hex(0xFFFFFF));
    EXPECT_EQ(InLook(Look::HighContrast, Hex(0xFFFFFF), ColourUse::Foreground), Hex(0x444444));
    EXPECT_EQ(InLook(Look::HighContrast, Hex(0x123456), ColourUse::Foreground), Hex(0x123456));
}

// Results stay green, warnings red, notes blue, the title violet: each
// coloured foreground keeps its hue within a few degrees, and a grey box
// stays a grey.
TEST(HighContrastTable, KeepsEachColoursHue)
{
    for (const auto table : {std::span<const ColourPair>(kHighContrastForegrounds),
                             std::span<const ColourPair>(kHighContrastBackgrounds)}) {
        for (const ColourPair &pair : table) {
            const std::optional<double> classic = Hue(pair.classic);
            const std::optional<double> high = Hue(pair.highContrast);
            if (!classic)
                continue; // a grey may take any shade that reads
            ASSERT_TRUE(high) << HexOf(pair.classic) << " turns grey";
            const double apart = std::fabs(*classic - *high);
            EXPECT_LE(std::min(apart, 360 - apart), 10.0) << HexOf(pair.classic) << " -> " << HexOf(pair.highContrast);
        }
    }
}

// Every text of every window at least 7 to 1 in the high-contrast look,
// every stroke at least 3 to 1. Prints the lowest ratio each colour reaches
// in both looks, the table of docs/look.md.
TEST(HighContrastLook, GivesEveryTextSevenToOne)
{
    const std::vector<Pair> classic = AllPairs(Look::Classic);
    const std::vector<Pair> high = AllPairs(Look::HighContrast);
    ASSERT_EQ(classic.size(), high.size());
    ASSERT_GT(high.size(), 90u); // every control of the five windows
    struct Lowest {
        Rgb highContrast;
        double classic = 99;
        double high = 99;
        std::string where;
    };
    std::map<std::string, Lowest> lowest;
    for (size_t i = 0; i < high.size(); ++i) {
        const Pair &pair = high[i];
        const double ratio = ContrastRatio(pair.foreground, pair.background);
        EXPECT_GE(ratio, pair.text ? 7.0 : 3.0) << pair.where << ": " << HexOf(pair.foreground) << " on "
                                                << HexOf(pair.background);
        if (pair.text) {
            Lowest &row = lowest[HexOf(pair.classicForeground)];
            row.highContrast = pair.foreground;
            row.classic = std::min(row.classic, ContrastRatio(classic[i].foreground, classic[i].background));
            if (ratio < row.high) {
                row.high = ratio;
                row.where = pair.where + " on " + HexOf(pair.background);
            }
        }
    }
    for (const auto &[colour, row] : lowest)
        std::printf("text %s -> %s: classic %.2f, high contrast %.2f (%s)\n", colour.c_str(),
                    HexOf(row.highContrast).c_str(), row.classic, row.high, row.where.c_str());
}

// The palette's own pairs: text on every face and box, the selection and
// the tool tips; the selection mark and the bevels' dark edge against the
// face.
TEST(HighContrastLook, GivesThePalettesPairsTheirRatios)
{
    const Palette &p = kHighContrastPalette;
    const struct {
        const char *name;
        Rgb foreground;
        Rgb background;
        double least;
    } rows[] = {
        {"text on face", p.text, p.face, 7},
        {"text on base", p.text, p.base, 7},
        {"text on alternate base", p.text, p.alternateBase, 7},
        {"placeholder on base", p.placeholderText, p.base, 7},
        {"tool tip", p.toolTipText, p.toolTipBase, 7},
        {"selected text", p.highlightedText, p.highlight, 7},
        {"link", p.link, p.face, 7},
        {"visited link", p.linkVisited, p.face, 7},
        {"disabled text", p.disabledText, p.face, 4.5},
        {"selection on face", p.highlight, p.face, 3},
        {"selection on base", p.highlight, p.base, 3},
        {"dark edge on face", p.dark, p.face, 3},
        {"mid edge on face", p.mid, p.face, 3},
    };
    for (const auto &row : rows)
        EXPECT_GE(ContrastRatio(row.foreground, row.background), row.least) << row.name;
    // Disabled text stays told apart from the text.
    EXPECT_NE(p.disabledText, p.text);
}

} // namespace
