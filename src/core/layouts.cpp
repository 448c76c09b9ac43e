// SPDX-License-Identifier: MIT
#include "core/layouts.h"

#include "core/menu_layout.h"
#include "core/microvolt_level.h"
#include "core/power_level.h"
#include "core/radiated_power.h"
#include "core/signal_ratio.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace quirsel {

namespace {

using namespace layout;

// Turns the window layouts, palettes, faces and menu title into one JSON text, and single views
// into the same form. LayoutsJson drives a small append-only writer through the Write functions,
// which nest as the data does: a window writes its controls, a control its font and place. The
// writer keeps no record of nesting, so braces, commas and the mark for an object's first key are
// up to the calling code. The order of this array is the order of the windows in the output. Its
// entries point at the layout objects themselves, because some steps recognise a window by its
// address.
constexpr const WindowLayout *kLayouts[] = {&kMenuLayout, &kSignalRatioLayout, &kPowerLevelLayout,
                                            &kMicrovoltLevelLayout, &kRadiatedPowerLayout};

// Appends JSON values to one text; members of an object and items of an
// array are separated by the caller's `Next`.
class Json {
public:
    const std::string &text() const { return text_; }

    // Appends without escaping or quoting, so it is meant for punctuation and literals such as
    // null; free text goes through string.
    void raw(std::string_view text) { text_ += text; }

    // Writes a quoted JSON string. Quote, backslash and control characters must be escaped, or the
    // text would end early or fail to parse.
    void string(std::string_view value)
    {
        text_ += '"';
        for (const char c : value) {
            switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte from 0x80 up would be
                // negative there, count as below 0x20 and be escaped as a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(static_cast<unsigned char>(c)));
                    text_ += escaped;
                } else {
                    text_ += c; // UTF-8 passes as it is
                }
            }
        }
        text_ += '"';
    }

    // An empty name is null.
    void name(std::string_view value)
    {
        if (value.empty())
            raw("null");
        else
            string(value);
    }

    void number(int value) { text_ += std::to_string(value); }

    // Sizes in points are multiples of a hundredth.
    void points(double value)
    {
        // Works on whole hundredths, so neither binary rounding nor a locale's decimal comma
        // reaches the output. 8.25 gives 825, then "8" and a fraction of 25: "8.25". Sizes are
        // expected not to be negative, since the digits come from the remainder.
        const long hundredths = std::lround(value * 100);
        text_ += std::to_string(hundredths / 100);
        const long fraction = hundredths % 100;
        if (fraction == 0)
            return;
        text_ += '.';
        // The tens digit is written even when it is 0, so 805 hundredths become "8.05"; a zero in
        // the last place is dropped, so 850 become "8.5".
        text_ += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            text_ += char('0' + fraction % 10);
    }

    void boolean(bool value) { raw(value ? "true" : "false"); }

    // Writes "#RRGGBB" in capital hex digits, or null for a colour left unset, which the reader
    // must replace with the standard one.
    void color(const std::optional<Rgb> &value)
    {
        if (!value) {
            raw("null");
            return;
        }
        // Exactly enough: the hash sign, six digits and the terminating zero.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", value->red, value->green, value->blue);
        string(hex);
    }

    // `"key":`, after a comma unless it opens the object.
    void key(std::string_view key, bool first = false)
    {
        if (!first)
            text_ += ',';
        string(key);
        text_ += ':';
    }

private:
    std::string text_;
};

// These names are part of the JSON format, so renaming one also affects whoever reads it. The
// switch has no default, which lets a compiler warn when a new Kind is not handled; a value
// outside the enumeration gives an empty name.
std::string_view KindName(Kind kind)
{
    switch (kind) {
    case Kind::Label:
        return "label";
    case Kind::Entry:
        return "entry";
    case Kind::Button:
        return "button";
    case Kind::PictureButton:
        return "pictureButton";
    case Kind::Frame:
        return "frame";
    case Kind::Option:
        return "option";
    case Kind::Rectangle:
        return "rectangle";
    case Kind::Line:
        return "line";
    }
    return {};
}

std::string_view AlignmentName(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left:
        return "left";
    case Alignment::Center:
        return "center";
    case Alignment::Right:
        return "right";
    }
    return {};
}

void WriteFont(Json &json, const Font &font)
{
    json.raw("{");
    json.key("face", true);
    json.string(font.face);
    json.key("points");
    json.points(font.points);
    json.key("bold");
    json.boolean(font.bold);
    json.raw("}");
}

// Adds the four members to an object that is already open, without braces of its own. The first
// key brings a comma, so another member must have been written before.
void WritePlace(Json &json, const Place &place)
{
    json.key("left");
    json.number(place.left);
    json.key("top");
    json.number(place.top);
    json.key("width");
    json.number(place.width);
    json.key("height");
    json.number(place.height);
}

// Negative means unset in the layouts, as with the default of -1, and becomes null; 0 is a real
// index and stays a number.
void WriteOptionalNumber(Json &json, int value)
{
    if (value < 0)
        json.raw("null");
    else
        json.number(value);
}

// The choice between string and name decides how an empty text comes out: an empty caption stays
// "", while an empty parent, tool tip or picture becomes null.
void WriteControl(Json &json, const Control &control)
{
    json.raw("{");
    json.key("name", true);
    json.string(control.name);
    json.key("kind");
    json.string(KindName(control.kind));
    json.key("parent");
    json.name(control.parent);
    json.key("index");
    WriteOptionalNumber(json, control.index);
    WritePlace(json, control.place);
    json.key("caption");
    json.string(control.caption);
    json.key("font");
    WriteFont(json, control.font);
    json.key("foreground");
    json.color(control.foreground);
    json.key("background");
    json.color(control.background);
    json.key("border");
    json.boolean(control.border);
    json.key("transparent");
    json.boolean(control.transparent);
    json.key("alignment");
    json.string(AlignmentName(control.alignment));
    json.key("wordWrap");
    json.boolean(control.wordWrap);
    json.key("visible");
    json.boolean(control.visible);
    json.key("toolTip");
    json.name(control.toolTip);
    json.key("tabIndex");
    WriteOptionalNumber(json, control.tabIndex);
    json.key("labelFor");
    json.name(control.labelFor);
    json.key("copyable");
    json.boolean(control.copyable);
    json.key("lineWidth");
    json.number(control.lineWidth);
    json.key("picture");
    json.name(control.picture);
    json.key("accessibleName");
    json.name(control.accessibleName);
    json.key("opens");
    json.name(control.opens);
    json.raw("}");
}

// Null for visible or caption means that the update leaves it alone. That differs from false,
// which hides the control, and from "", which blanks its caption. The updates keep their order,
// since they apply one after the other.
void WriteView(Json &json, const View &view)
{
    json.raw("{");
    json.key("geometry", true);
    json.name(view.geometry);
    json.key("updates");
    json.raw("[");
    for (size_t i = 0; i < view.updates.size(); ++i) {
        const ControlUpdate &update = view.updates[i];
        if (i > 0)
            json.raw(",");
        json.raw("{");
        json.key("name", true);
        json.string(update.name);
        json.key("visible");
        if (update.visible)
            json.boolean(*update.visible);
        else
            json.raw("null");
        json.key("caption");
        if (update.caption)
            json.string(*update.caption);
        else
            json.raw("null");
        json.raw("}");
    }
    json.raw("]}");
}

// What an option shows, where it depends on the option alone.
std::vector<View> OptionViews(const WindowLayout &window)
{
    std::vector<View> views;
    if (&window == &kSignalRatioLayout) {
        for (const SignalMode mode : {SignalMode::Decibels, SignalMode::Voltages, SignalMode::Powers})
            views.push_back(SignalModeView(mode));
    } else if (&window == &kMicrovoltLevelLayout) {
        for (const MicrovoltDirection direction :
             {MicrovoltDirection::Microvolts, MicrovoltDirection::DecibelMicrovolts})
            views.push_back(MicrovoltOptionView(direction));
    }
    return views;
}

// Writes one window as an object. Most members are present for every window, with null or an empty
// array where there is nothing to say; optionViews and changeView are left out altogether where
// they do not apply.
void WriteWindow(Json &json, const WindowLayout &window)
{
    json.raw("{");
    json.key("className", true);
    json.string(window.className);
    json.key("title");
    json.string(window.title);
    json.key("clientWidth");
    json.number(window.clientWidth);
    json.key("clientHeight");
    json.number(window.clientHeight);
    json.key("frame");
    json.boolean(window.frame);
    json.key("background");
    json.color(window.background);

    json.key("geometries");
    json.raw("[");
    for (size_t i = 0; i < window.geometries.size(); ++i) {
        if (i > 0)
            json.raw(",");
        json.raw("{");
        json.key("name", true);
        json.string(window.geometries[i].name);
        WritePlace(json, window.geometries[i].place);
        json.raw("}");
    }
    json.raw("]");

    json.key("controls");
    json.raw("[");
    for (size_t i = 0; i < window.controls.size(); ++i) {
        if (i > 0)
            json.raw(",");
        WriteControl(json, window.controls[i]);
    }
    json.raw("]");

    json.key("warningFocus");
    json.raw("[");
    for (size_t i = 0; i < window.warningFocus.size(); ++i) {
        if (i > 0)
            json.raw(",");
        json.raw("{");
        json.key("source", true);
        json.string(window.warningFocus[i].source);
        json.key("focus");
        json.string(window.warningFocus[i].focus);
        json.raw("}");
    }
    json.raw("]");

    json.key("optionEmpties");
    json.name(window.optionEmpties);

    // Worked out here from the options and tab stops, so that a reader of the JSON need not repeat
    // the decision. Check is null for a window without options.
    const FirstShow first = FirstShowOf(window);
    json.key("firstShow");
    json.raw("{");
    json.key("focus", true);
    json.name(first.focus);
    json.key("check");
    json.name(first.check);
    json.raw("}");

    // Only the two layouts that OptionViews knows yield views; for the others the key is absent,
    // not an empty array.
    const std::vector<View> views = OptionViews(window);
    if (!views.empty()) {
        json.key("optionViews");
        json.raw("[");
        for (size_t i = 0; i < views.size(); ++i) {
            if (i > 0)
                json.raw(",");
            WriteView(json, views[i]);
        }
        json.raw("]");
    }
    // This view follows a change of the entry, not of an option, and so has a key of its own.
    if (&window == &kMicrovoltLevelLayout) {
        json.key("changeView");
        WriteView(json, MicrovoltEntryView());
    }
    json.raw("}");
}

// Gives both the title's parameters and the finished copies, so the colours and offsets need not
// be computed again by the reader.
void WriteTitle(Json &json, const LayeredTitle &title)
{
    json.raw("{");
    json.key("text", true);
    json.string(title.text);
    json.key("font");
    WriteFont(json, title.font);
    json.key("left");
    json.number(title.left);
    json.key("top");
    json.number(title.top);
    json.key("depth");
    json.number(title.depth);
    json.key("color");
    json.color(title.color);
    json.key("lighten");
    json.number(kTitleLighten);
    json.key("copies");
    json.raw("[");
    const TitleCopies copies = LayeredCopies(title);
    // Array order is drawing order: the lightened copy comes last and lies on top.
    for (size_t i = 0; i < copies.copies.size(); ++i) {
        const TitleCopy &copy = copies.copies[i];
        if (i > 0)
            json.raw(",");
        json.raw("{");
        json.key("left", true);
        json.number(copy.left);
        json.key("top");
        json.number(copy.top);
        json.key("color");
        json.color(copy.color);
        json.raw("}");
    }
    json.raw("]}");
}

void WritePalette(Json &json, const Palette &palette)
{
    // Pairs each JSON key with its colour by hand. A member added to Palette reaches the output
    // only when it gets a row here.
    const std::pair<std::string_view, Rgb> roles[] = {
        {"text", palette.text},
        {"face", palette.face},
        {"light", palette.light},
        {"dark", palette.dark},
        {"mid", palette.mid},
        {"base", palette.base},
        {"alternateBase", palette.alternateBase},
        {"toolTipBase", palette.toolTipBase},
        {"toolTipText", palette.toolTipText},
        {"placeholderText", palette.placeholderText},
        {"highlight", palette.highlight},
        {"highlightedText", palette.highlightedText},
        {"link", palette.link},
        {"linkVisited", palette.linkVisited},
        {"disabledText", palette.disabledText},
    };
    json.raw("{");
    bool first = true;
    for (const auto &[role, color] : roles) {
        json.key(role, first);
        json.color(color);
        first = false;
    }
    json.raw("}");
}

// The high-contrast look: its palette, and each classic colour's
// counterpart as a foreground and as a background.
void WriteHighContrast(Json &json)
{
    // Writes the pairs as an object keyed by the classic colour, for example "#0000FF":"#0000D0".
    // The keys have the spelling that color gives elsewhere, so a control's colour can be looked
    // up as it stands. Classic colours must be unique within a table, or the object would repeat a
    // key.
    const auto writePairs = [&json](std::span<const ColourPair> pairs) {
        json.raw("{");
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (i > 0)
                json.raw(",");
            json.color(pairs[i].classic);
            json.raw(":");
            json.color(pairs[i].highContrast);
        }
        json.raw("}");
    };
    json.raw("{");
    json.key("palette", true);
    WritePalette(json, kHighContrastPalette);
    json.key("foreground");
    writePairs(kHighContrastForegrounds);
    json.key("background");
    writePairs(kHighContrastBackgrounds);
    json.raw("}");
}

// The face the page asks for in place of each design face, by design name.
void WriteFaces(Json &json)
{
    json.raw("{");
    bool first = true;
    for (const FaceRow &row : kFaces) {
        // Taking the front is valid because the design comes from kFaces itself, so FacesFor finds
        // its row. The reference points into that constant table and outlives the temporary span.
        const InstalledFace &face = FacesFor(row.design, Platform::Browser).front();
        json.key(row.design, first);
        json.raw("{");
        json.key("family", true);
        json.string(face.family);
        json.key("stretch");
        json.number(face.stretch);
        json.key("generic");
        json.string(row.generic);
        json.raw("}");
        first = false;
    }
    json.raw("}");
}

} // namespace

std::span<const WindowLayout *const> AllLayouts() { return kLayouts; }

// Matches the whole class name, case included, and gives null when no layout has it. The result
// points at a constant layout that the caller does not own.
const WindowLayout *FindLayout(std::string_view className)
{
    for (const WindowLayout *window : kLayouts)
        if (window->className == className)
            return window;
    return nullptr;
}

// Builds the whole document anew on each call. The twips per pixel go in with it, because places
// and sizes are written in twips and the reader has to convert them.
std::string LayoutsJson()
{
    Json json;
    json.raw("{");
    json.key("twipsPerPixel", true);
    json.number(kTwipsPerPixel);
    json.key("palette");
    WritePalette(json, kClassicPalette);
    json.key("highContrast");
    WriteHighContrast(json);
    json.key("faces");
    WriteFaces(json);
    json.key("windows");
    json.raw("[");
    for (size_t i = 0; i < std::size(kLayouts); ++i) {
        if (i > 0)
            json.raw(",");
        WriteWindow(json, *kLayouts[i]);
    }
    json.raw("]");
    json.key("menuTitle");
    WriteTitle(json, kMenuTitle);
    json.raw("}\n");
    // The writer hands out a reference to its own text; returning by value copies it before the
    // writer is destroyed.
    return json.text();
}

// Uses the same form as the entries of optionViews, so one reader can handle both; unlike
// LayoutsJson it ends without a line break.
std::string ViewJson(const View &view)
{
    Json json;
    WriteView(json, view);
    return json.text();
}

} // namespace quirsel
