// SPDX-License-Identifier: MIT
// A window described once, for every front end that draws it: its controls
// in stacking order with their places, captions, fonts and colours, and the
// decisions that both the Qt windows and the web page take from it (which
// controls an option shows, where the focus goes after a warning, what the
// first show selects). Plain data, no toolkit: the Qt windows are built from
// these tables (src/widgets/layout_builder.*) and the page reads them as
// JSON (layout_json.h).
//
// Places are in twips, 15 to a logical pixel, from the top-left corner of
// the client area, or of the frame a control stands in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quirsel::layout {

inline constexpr int kTwipsPerPixel = 15;

// The face the layouts name for nearly every control, and the face of the
// menu's title. Neither is asked for by that name: each front end asks for
// the face that stands in for it (kFaces).
inline constexpr std::string_view kSansFace = "MS Sans Serif";
inline constexpr std::string_view kSerifFace = "Times New Roman";

// Where a window is drawn: the face asked for depends on it.
enum class Platform { Linux, Windows, Browser };

// A face asked for by its installed name, so that no front end looks for a
// substitute, drawn at `stretch` percent of its own width.
struct InstalledFace {
    std::string_view family;
    int stretch = 100;

    friend constexpr bool operator==(const InstalledFace &, const InstalledFace &) = default;
};

// The faces that stand in for one design face: on Linux and in the browser
// one face that the program carries or depends on; on Windows the first of
// its list that is installed (the system's own cut, else the one the
// program carries). `generic` is the browser's last resort.
struct FaceRow {
    std::string_view design;
    std::string_view generic;
    InstalledFace liberation;             // Linux and the browser
    std::array<InstalledFace, 2> windows; // the first installed
};

// Liberation Sans is a little wider than the face the layouts were measured
// with: at full width the tightest captions ("  Facciamo un esempio ") would
// wrap out of their labels, so it is drawn at 95 %. Windows' own cut of "MS
// Sans Serif", "Microsoft Sans Serif", keeps its width.
inline constexpr FaceRow kFaces[] = {
    {.design = kSansFace,
     .generic = "sans-serif",
     .liberation = {"Liberation Sans", 95},
     .windows = {{{"Microsoft Sans Serif", 100}, {"Liberation Sans", 95}}}},
    {.design = kSerifFace,
     .generic = "serif",
     .liberation = {"Liberation Serif", 100},
     .windows = {{{"Times New Roman", 100}, {"Liberation Serif", 100}}}},
};

// The faces that may stand in for `design` on `platform`, in order of
// preference; empty for a face the table lacks, which is asked for by its
// own name.
std::span<const InstalledFace> FacesFor(std::string_view design, Platform platform);

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

// 0xRRGGBB as a colour.
constexpr Rgb Hex(std::uint32_t rgb)
{
    return {std::uint8_t(rgb >> 16 & 0xFF), std::uint8_t(rgb >> 8 & 0xFF), std::uint8_t(rgb & 0xFF)};
}

// The fixed colours that the layouts name again and again.
inline constexpr Rgb kBlue = Hex(0x0000FF);
inline constexpr Rgb kRed = Hex(0xFF0000);
inline constexpr Rgb kGreen = Hex(0x008000);
inline constexpr Rgb kNavy = Hex(0x000080);

// A palette of a look: what "standard" is for a colour a control leaves
// unset. Windows, labels, frames and buttons show `face` with `text`; entry
// boxes `base` with `text`; `light`, `mid` and `dark` shade the bevels;
// disabled text is `disabledText`.
struct Palette {
    Rgb text;
    Rgb face;
    Rgb light;
    Rgb dark;
    Rgb mid;
    Rgb base;
    Rgb alternateBase;
    Rgb toolTipBase;
    Rgb toolTipText;
    Rgb placeholderText;
    Rgb highlight; // the selection, also the accent
    Rgb highlightedText;
    Rgb link;
    Rgb linkVisited;
    Rgb disabledText;
};

// The classic palette every window is drawn in, whatever the desktop's
// theme, unless the system asks for more contrast.
inline constexpr Palette kClassicPalette{
    .text = Hex(0x000000),
    .face = Hex(0xC0C0C0),
    .light = Hex(0xFFFFFF),
    .dark = Hex(0x808080),
    .mid = Hex(0xA0A0A0),
    .base = Hex(0xFFFFFF),
    .alternateBase = Hex(0xE0E0E0),
    .toolTipBase = Hex(0xFFFFE1),
    .toolTipText = Hex(0x000000),
    .placeholderText = Hex(0x808080),
    .highlight = Hex(0x000080),
    .highlightedText = Hex(0xFFFFFF),
    .link = Hex(0x0000FF),
    .linkVisited = Hex(0x800080),
    .disabledText = Hex(0x808080),
};

// The two looks: the classic one, and the high-contrast one that a system
// asking for more contrast gets (docs/look.md). The high-contrast look
// keeps each colour's meaning (results green, warnings red, notes blue) in
// darker shades on white, so that every text reaches at least 7 to 1
// against what lies under it, with room for antialiasing (WCAG 2.2,
// 1.4.6), and every border, frame, focus and selection mark at least 3 to 1.
enum class Look { Classic, HighContrast };

// Whether a colour of a layout is drawn as a foreground (a caption, an
// entry's text, a stroke, a frame's caption, the title's copies) or as a
// background (a control's or a window's).
enum class ColourUse { Foreground, Background };

struct ColourPair {
    Rgb classic;
    Rgb highContrast;
};

inline constexpr Palette kHighContrastPalette{
    .text = Hex(0x000000),
    .face = Hex(0xFFFFFF),
    .light = Hex(0xFFFFFF),
    .dark = Hex(0x000000),
    .mid = Hex(0x767676),
    .base = Hex(0xFFFFFF),
    .alternateBase = Hex(0xF0F0F0),
    .toolTipBase = Hex(0xFFFFE1),
    .toolTipText = Hex(0x000000),
    .placeholderText = Hex(0x4D4D4D),
    .highlight = Hex(0x000080),
    .highlightedText = Hex(0xFFFFFF),
    .link = Hex(0x0000C0),
    .linkVisited = Hex(0x600060),
    .disabledText = Hex(0x595959),
};

// Every colour that a layout or the menu's title draws as a foreground, and
// its high-contrast counterpart.
inline constexpr ColourPair kHighContrastForegrounds[] = {
    {Hex(0x000000), Hex(0x000000)}, // captions, strokes, the signature's shadow
    {Hex(0xFFFFFF), Hex(0x444444)}, // the signature under its shadow
    {kBlue, Hex(0x0000D0)},         // entries and notes
    {Hex(0x0000C0), Hex(0x0000A0)}, // frmdBW's note
    {kNavy, kNavy},                 // frmdB's example results
    {kGreen, Hex(0x005000)},        // results, frmdB's frame caption
    {kRed, Hex(0x900000)},          // results that warn: the loss, the example's figure
    {Hex(0xC0FFC0), Hex(0x005000)}, // frmdB's separating line, under its black one
    {Hex(0x2E1092), Hex(0x2E1092)}, // the menu title's depth
    {Hex(0x7E60E2), Hex(0xE0D8FF)}, // the menu title's front, over its depth
};

// Every colour that a layout draws as a background, and its counterpart.
inline constexpr ColourPair kHighContrastBackgrounds[] = {
    {Hex(0xC0C0C0), Hex(0xFFFFFF)}, // the face
    {Hex(0xFFFFFF), Hex(0xFFFFFF)},
    {Hex(0xE0E0E0), Hex(0xF0F0F0)}, // frmdB's entries
    {Hex(0xFFFFC0), Hex(0xFFFFC0)}, // the entries of a value to try
    {Hex(0xC0FFFF), Hex(0xC0FFFF)}, // frmdB's note
    {Hex(0xC0C0FF), Hex(0xE0E0FF)}, // frmdBmicrovolt's note
    {Hex(0x00C0C0), Hex(0x80E0E0)}, // the menu's exit button
};

// The palette of a look.
const Palette &PaletteOf(Look look);

// The colour that a layout's `classic` colour, used as `use`, takes in
// `look`; a colour the table lacks stays as it is.
Rgb InLook(Look look, Rgb classic, ColourUse use);

// The contrast ratio of two colours (WCAG 2.2: the relative luminances,
// each plus 0.05, the lighter over the darker): 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

enum class Kind {
    Label,
    Entry,         // one-line entry box
    Button,        // push button with a caption
    PictureButton, // push button that shows a picture instead of a caption
    Frame,         // captioned group box; options stand in it
    Option,        // option (radio) button of the group Option1
    Rectangle,     // outline drawn on the window, takes no input
    Line,          // horizontal line drawn on the window, takes no input
};

enum class Alignment { Left, Center, Right };

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Place &, const Place &) = default;
};

struct Font {
    std::string_view face = kSansFace;
    double points = 8.25;
    bool bold = false;

    friend constexpr bool operator==(const Font &, const Font &) = default;
};

// One control. Members left out take the standard look: the window's font,
// the standard colours, no border, left aligned, shown, not a tab stop.
struct Control {
    std::string_view name = {}; // the object name: what handlers, tests and the page's ids use
    Kind kind = Kind::Label;
    std::string_view parent = {}; // the frame it stands in; empty: the window
    int index = -1;               // options: the index in Option1 (0, 1, ...)
    // A line runs from left to left + width at the height `top`; its height is 0.
    Place place = {};
    std::string_view caption = {}; // UTF-8, blanks as they are shown
    Font font = {};
    // The colour of the caption or the entry's text; of the stroke for a
    // rectangle or a line; of the caption for a frame. Unset: standard.
    std::optional<Rgb> foreground = {};
    // Label, entry or button face; unset: the standard face or box colour.
    std::optional<Rgb> background = {};
    bool border = false;      // labels: a single black line around
    bool transparent = false; // labels: no background at all, the window shows through
    Alignment alignment = Alignment::Left;
    bool wordWrap = true; // labels: the caption wraps at the label's width
    bool visible = true;  // at construction
    std::string_view toolTip = {};
    int tabIndex = -1; // place in the tab order from 0; -1: not reached by Tab
    // Labels: the entry this label names (for screen readers).
    std::string_view labelFor = {};
    // Labels: the user can select the caption and copy it (the results and
    // the captions a window writes).
    bool copyable = false;
    int lineWidth = 0; // rectangles and lines: the stroke's width in pixels
    // Picture buttons: the picture ("exit") and the name read out for it.
    std::string_view picture = {};
    std::string_view accessibleName = {};
    // Buttons: the class name of the window a click opens, modally.
    std::string_view opens = {};
};

// A place of the whole window on the screen, frame included, by name
// (frmdB's "compact" and "extended").
struct OuterGeometry {
    std::string_view name;
    Place place;
};

// After `source`'s handler raises a warning, the focus goes to `focus`.
struct WarningFocus {
    std::string_view source;
    std::string_view focus;
};

struct WindowLayout {
    std::string_view className = {}; // the window's object name and the page's dialog id
    std::string_view title = {};
    int clientWidth = 0; // twips
    int clientHeight = 0;
    bool frame = true; // a fixed dialog frame with a title bar; false: borderless
    std::optional<Rgb> background = {};
    // The window's outer places; it takes the first when it is built.
    std::span<const OuterGeometry> geometries = {};
    // Every control, from the bottom of the stacking order up; a frame comes
    // before the controls that stand in it.
    std::span<const Control> controls = {};
    std::span<const WarningFocus> warningFocus = {};
    // The entry that a change of option empties before the option shows its
    // captions; its own change handler runs on that write. Empty: none.
    std::string_view optionEmpties = {};
};

// The control named `name`, or null.
const Control *FindControl(const WindowLayout &window, std::string_view name);

// The controls reached by Tab, in the order Tab reaches them.
std::vector<const Control *> TabOrder(const WindowLayout &window);

// The options of Option1, by index.
std::vector<const Control *> Options(const WindowLayout &window);

// The outer geometry named `name`, or null.
const OuterGeometry *FindGeometry(const WindowLayout &window, std::string_view name);

// Where the focus goes after `source`'s handler raised a warning; empty when
// the window names no place for it.
std::string_view WarningFocusFor(const WindowLayout &window, std::string_view source);

// What a window does when it is shown for the first time: the focus goes to
// the first option, which is selected (its handler runs once); a window
// without options puts the focus on its first tab stop and selects nothing.
struct FirstShow {
    std::string_view focus;
    std::string_view check; // the option selected; empty: none

    friend bool operator==(const FirstShow &, const FirstShow &) = default;
};

FirstShow FirstShowOf(const WindowLayout &window);

// A title drawn on a window's surface as `depth` + 1 layered copies of its
// text: copy i at (left - i, top + i) twips, each in `color` but the last,
// which is kTitleLighten lighter in each component (at most 255).
struct LayeredTitle {
    std::string_view text;
    Font font;
    int left = 0; // twips, of the top-left corner of the first copy's character cell
    int top = 0;
    int depth = 0;
    Rgb color = {};
};

inline constexpr int kTitleLighten = 80;

struct TitleCopy {
    int left = 0; // twips
    int top = 0;
    Rgb color = {};

    friend constexpr bool operator==(const TitleCopy &, const TitleCopy &) = default;
};

// The copies of a layered title in drawing order, the first at the bottom.
// Components are taken in the ends 0 and 255, and a negative depth draws
// nothing; `base` is the colour of every copy but the last.
struct TitleCopies {
    Rgb base;
    std::vector<TitleCopy> copies;
};

TitleCopies LayeredCopies(int left, int top, int depth, int red, int green, int blue);
TitleCopies LayeredCopies(const LayeredTitle &title);

// One change a decision makes to a control: shown or hidden, a caption
// written, or both (visibility first).
struct ControlUpdate {
    std::string_view name;
    std::optional<bool> visible = {};
    std::optional<std::string_view> caption = {};

    friend bool operator==(const ControlUpdate &, const ControlUpdate &) = default;
};

// What a decision shows: the window takes the outer geometry named
// `geometry` (none when empty), then the updates apply in order.
struct View {
    std::string_view geometry;
    std::vector<ControlUpdate> updates;

    friend bool operator==(const View &, const View &) = default;
};

} // namespace quirsel::layout
