// SPDX-License-Identifier: MIT
// The windows' layout tables and their JSON for the web page: every window
// there, each table consistent in itself (names, options, tab order, the
// names its rules refer to), captions exact to the blank, and the JSON a
// faithful, well-formed copy of the tables.
#include "core/layouts.h"
#include "core/menu_layout.h"
#include "support/core_test.h"
#include "support/mini_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace quirsel;
using namespace quirsel::layout;
using tests::JsonReader;
using tests::JsonValue;
using tests::RowName;

namespace {

using tests::PrintTo;

// Checks the layout tables directly, then parses the JSON made from them and compares the two. The
// parametrised suites repeat their checks for each window or caption row, and the JSON tests parse
// their own copy, so no test depends on another having run. Color, Name and Index turn a JSON null
// into the table's own mark for an absent value, so both sides compare with a plain equality.
// Several later tests pick windows by position in this order, from 0 for Form1 to 4 for frmERP, so
// a change of order here reaches them too.
const std::vector<std::string_view> kClassNames{"Form1", "frmdB", "frmdBW", "frmdBmicrovolt", "frmERP"};

// Labels, frames, rectangles and lines are left out. The tab test demands a tab index exactly
// where this returns true, so a new kind that takes input belongs here as well.
bool TakesInput(Kind kind)
{
    return kind == Kind::Entry || kind == Kind::Button || kind == Kind::PictureButton || kind == Kind::Option;
}

TEST(Layouts, HoldEveryWindowInTheMenusOrder)
{
    std::vector<std::string_view> names;
    for (const WindowLayout *window : AllLayouts())
        names.push_back(window->className);
    // Compares the order as well as the names, since the JSON tests below address windows by
    // number.
    EXPECT_EQ(names, kClassNames);
    for (const std::string_view name : kClassNames) {
        // Stops the test before the next line could dereference a null pointer.
        ASSERT_NE(FindLayout(name), nullptr) << name;
        EXPECT_EQ(FindLayout(name)->className, name);
    }
    // The lookup distinguishes case: frmdb is not frmdB.
    EXPECT_EQ(FindLayout("frmdb"), nullptr);
}

TEST(Layouts, MenuButtonsOpenEachCalculatorOnce)
{
    // A multiset keeps repeats, so two buttons opening the same calculator make the comparison
    // below fail; a set would hide the second.
    std::multiset<std::string_view> opened;
    for (const Control &control : kMenuLayout.controls)
        if (!control.opens.empty()) {
            // Opening a calculator is reserved for plain buttons; a picture button with a target
            // fails here.
            EXPECT_EQ(control.kind, Kind::Button) << control.name;
            opened.insert(control.opens);
        }
    EXPECT_EQ(opened, (std::multiset<std::string_view>{"frmdB", "frmdBW", "frmdBmicrovolt", "frmERP"}));
    EXPECT_EQ(FindControl(kMenuLayout, "Command1")->opens, "frmdB");
    EXPECT_EQ(FindControl(kMenuLayout, "Command4")->opens, "frmERP");
}

// Checks that hold for every window's table.
class EveryWindow : public testing::TestWithParam<const WindowLayout *> {};

// GoogleTest accepts only letters, digits and underscores in such a name, so a window's class name
// must keep to them.
std::string WindowName(const testing::TestParamInfo<const WindowLayout *> &info)
{
    return std::string(info.param->className);
}

TEST_P(EveryWindow, NamesEachControlOnce)
{
    std::set<std::string_view> seen;
    for (const Control &control : GetParam()->controls) {
        EXPECT_FALSE(control.name.empty());
        // insert() reports false for a name already seen. Lookups go by name and
        // BuiltControls::widget returns the first match, so a second control of the same name
        // could not be reached.
        EXPECT_TRUE(seen.insert(control.name).second) << "twice: " << control.name;
    }
}

TEST_P(EveryWindow, NumbersItsOptionsFromZeroInAFrameBeforeThem)
{
    const WindowLayout &window = *GetParam();
    // Empty for a window without options, in which case the loop passes over it.
    const std::vector<const Control *> options = Options(window);
    for (size_t i = 0; i < options.size(); ++i) {
        // Position and index must agree: the third option has index 2 and the name Option1_2.
        // BuiltControls uses the same index as the position in its options.
        EXPECT_EQ(options[i]->index, int(i)) << options[i]->name;
        EXPECT_EQ(options[i]->name, "Option1_" + std::to_string(i));
        const Control *frame = FindControl(window, options[i]->parent);
        ASSERT_NE(frame, nullptr) << options[i]->name;
        EXPECT_EQ(frame->kind, Kind::Frame);
        // Both pointers lead into the same controls table, so comparing them compares positions.
        // BuildControls needs this order, because it looks for a parent among the widgets already
        // made.
        EXPECT_LT(frame, options[i]) << "a frame comes before the controls in it";
    }
    for (const Control &control : window.controls) {
        // -1 marks a control that is not an option; the JSON side reads null as the same value.
        if (control.kind != Kind::Option) {
            EXPECT_EQ(control.index, -1) << control.name;
        }
        // Options are the sole kind that may name a parent, so frames do not nest and other
        // controls stand directly in the window.
        if (!control.parent.empty()) {
            EXPECT_EQ(control.kind, Kind::Option) << control.name;
        }
    }
}

TEST_P(EveryWindow, ReachesEveryControlThatTakesInputByTab)
{
    const std::vector<const Control *> stops = TabOrder(*GetParam());
    // Requires an unbroken run from 0. Indexes 0, 1, 3 fail at the third stop, and a repeated
    // index fails at its second use.
    for (size_t i = 0; i < stops.size(); ++i)
        EXPECT_EQ(stops[i]->tabIndex, int(i)) << stops[i]->name;
    // Works in both directions: an input without a tab index fails, and so does a label or line
    // that has one.
    for (const Control &control : GetParam()->controls)
        EXPECT_EQ(control.tabIndex >= 0, TakesInput(control.kind)) << control.name;
}

TEST_P(EveryWindow, RefersOnlyToItsOwnControls)
{
    const WindowLayout &window = *GetParam();
    // An unknown name gives an empty optional, which equals no kind, so a misspelt reference fails
    // the comparison instead of dereferencing null.
    auto kindOf = [&window](std::string_view name) {
        const Control *control = FindControl(window, name);
        return control ? std::optional<Kind>(control->kind) : std::nullopt;
    };
    for (const Control &control : window.controls) {
        if (!control.labelFor.empty()) {
            EXPECT_EQ(control.kind, Kind::Label) << control.name;
            // The label names an entry, which BuildControls makes its buddy; a name that is not in
            // the table would stop the program there.
            EXPECT_EQ(kindOf(control.labelFor), Kind::Entry) << control.name << " names " << control.labelFor;
        }
        // BuildControls fetches copyable controls as QLabel and stops the program on another
        // class.
        if (control.copyable) {
            EXPECT_EQ(control.kind, Kind::Label) << control.name;
        }
        // With no caption to show, the button needs a picture to be seen and a name for assistive
        // technology.
        if (control.kind == Kind::PictureButton) {
            EXPECT_FALSE(control.picture.empty()) << control.name;
            EXPECT_FALSE(control.accessibleName.empty()) << control.name;
        }
    }
    // The source of a warning may be a control of any kind, but the focus has to land in an entry.
    for (const WarningFocus &rule : window.warningFocus) {
        EXPECT_TRUE(kindOf(rule.source)) << rule.source;
        EXPECT_EQ(kindOf(rule.focus), Kind::Entry) << rule.focus;
    }
    // An empty name means that the window has no such entry, so there is nothing to look up.
    if (!window.optionEmpties.empty()) {
        EXPECT_EQ(kindOf(window.optionEmpties), Kind::Entry);
    }
    const FirstShow first = FirstShowOf(window);
    // Unlike the optional references above, the first focus is required in every window.
    EXPECT_TRUE(kindOf(first.focus)) << first.focus;
}

TEST_P(EveryWindow, KeepsEveryControlInsideWhatHoldsIt)
{
    const WindowLayout &window = *GetParam();
    for (const Control &control : window.controls) {
        // A child's place is relative to its frame, so the holder starts at 0, 0 in either case
        // and only its size changes.
        Place holder{0, 0, window.clientWidth, window.clientHeight};
        if (!control.parent.empty())
            holder = {0, 0, FindControl(window, control.parent)->place.width,
                      FindControl(window, control.parent)->place.height};
        const Place &p = control.place;
        EXPECT_GE(p.left, 0) << control.name;
        EXPECT_GE(p.top, 0) << control.name;
        // Touching the edge is allowed: in a holder 3000 wide, left 200 and width 2800 just fit.
        EXPECT_LE(p.left + p.width, holder.width) << control.name;
        EXPECT_LE(p.top + p.height, holder.height) << control.name;
        // Zero height is the mark of a line, checked both ways: a line with some height fails, and
        // so does a flat label.
        EXPECT_EQ(p.height == 0, control.kind == Kind::Line) << control.name;
    }
}

// WindowName supplies the ending of each test's name, as in
// Layouts/EveryWindow.NamesEachControlOnce/frmdB, so one window can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Layouts, EveryWindow, testing::ValuesIn(AllLayouts().begin(), AllLayouts().end()), WindowName);

// Captions as the window shows them, blanks included.
struct CaptionRow {
    // Words that describe the row; they are not compared with the table.
    const char *name;
    const char *window;
    const char *control;
    // The whole text, compared byte for byte, so trimming or joining blanks in the table or the
    // writer fails the row.
    const char *caption;
};

class CaptionsAreExact : public testing::TestWithParam<CaptionRow> {};

TEST_P(CaptionsAreExact, InTheTableAndInTheJson)
{
    const CaptionRow &row = GetParam();
    const Control *control = FindControl(*FindLayout(row.window), row.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->caption, row.caption);

    const JsonValue json = JsonReader::Parse(LayoutsJson());
    for (const JsonValue &window : json["windows"].array()) {
        // The window has to match first, because control names recur: cmdesci stands in both Form1
        // and frmdBW, with different captions.
        if (window["className"].string() != row.window)
            continue;
        for (const JsonValue &item : window["controls"].array())
            if (item["name"].string() == row.control) {
                EXPECT_EQ(item["caption"].string(), row.caption);
                // Leaving at the match keeps the failure after the loops for a control that was
                // not found; without that failure such a row would pass unnoticed.
                return;
            }
    }
    ADD_FAILURE() << "not in the JSON";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CaptionsAreExact,
    testing::Values(CaptionRow{"two blanks before the example", "frmdB", "Label3", "  Facciamo un esempio "},
                    CaptionRow{"blanks around attenuazione", "frmdB", "Label8", " in attenuazione  : "},
                    CaptionRow{"frame of frmdB", "frmdB", "Frame1", " Opzioni di calcolo "},
                    CaptionRow{"frame of frmdBmicrovolt, two blanks after", "frmdBmicrovolt", "Frame1",
                               " Opzioni di calcolo  "},
                    CaptionRow{"design caption of lblinput1", "frmdB", "lblinput1", "lblinput1"},
                    CaptionRow{"result label starts empty", "frmdB", "lblout1", ""},
                    CaptionRow{"arrow to CALCOLA", "frmdB", "Label11", " dopo l'inserimento cliccare su CALCOLA  --->"},
                    CaptionRow{"menu button with a trailing blank", "Form1", "Command2",
                               "EFFETTUA LA CONVERSIONE TRA DBWATT -  DBmilliWATT - WATT "},
                    CaptionRow{"menu button with two blanks", "Form1", "Command1",
                               "CALCOLA LE RELAZIONI TRA DECIBEL - TENSIONE -  POTENZA"},
                    CaptionRow{"exit button spelled out", "frmdBW", "cmdesci", "E S C I"},
                    CaptionRow{"load caption at design", "frmdBW", "Label6", "VOLT SU    75  OHM"},
                    CaptionRow{"hidden range note", "frmdBW", "Label2", "calcolabili da da 1 picoWatt a 100 KiloWatt"},
                    CaptionRow{"picture button has no caption", "Form1", "cmdesci", ""},
                    CaptionRow{"cable with a decimal point", "frmERP", "Option1_2", "TV 6.8 mm"}),
    RowName{});

// Writes a colour the way the JSON does, so red 0, green 0, blue 128 becomes #000080. The eight
// bytes hold the hash, six digits and the terminating null. An unset colour gives an empty string,
// which Color also returns for null.
std::string Hex(const std::optional<Rgb> &rgb)
{
    if (!rgb)
        return {};
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb->red, rgb->green, rgb->blue);
    return text;
}

std::string Color(const JsonValue &value) { return value.isNull() ? std::string() : value.string(); }

// The tables mark an absent name with an empty string and the JSON marks it with null. Both end as
// an empty string here, and a name actually written as an empty string is reported as a failure.
std::string Name(const JsonValue &value)
{
    if (value.isNull())
        return {};
    EXPECT_FALSE(value.string().empty()) << "an empty name is written null";
    return value.string();
}

int Index(const JsonValue &value) { return value.isNull() ? -1 : int(value.number()); }

TEST(LayoutsJson, IsOneWellFormedValue)
{
    const std::string text = LayoutsJson();
    EXPECT_NO_THROW(JsonReader::Parse(text));
    const JsonValue json = JsonReader::Parse(text);
    // At 96 pixels to the inch, 1440 twips make 15 per pixel.
    EXPECT_EQ(json["twipsPerPixel"].number(), 15);
    // The reader itself refuses what is not JSON.
    EXPECT_ANY_THROW(JsonReader::Parse(text.substr(0, text.size() / 2)));
    // A raw control byte inside a string, a UTF-8 lead byte without its second byte, and a
    // repeated key must each be refused. A lenient reader would let the same mistakes in
    // LayoutsJson pass the tests below.
    EXPECT_ANY_THROW(JsonReader::Parse("{\"a\":\"\x01\"}"));
    EXPECT_ANY_THROW(JsonReader::Parse("{\"a\":\"\xC3\"}"));
    EXPECT_ANY_THROW(JsonReader::Parse("{\"a\":1,\"a\":2}"));
}

// Every member of every window and control, read back, equals the table.
TEST(LayoutsJson, CopiesEveryTableMemberByMember)
{
    const JsonValue json = JsonReader::Parse(LayoutsJson());
    const auto &windows = json["windows"].array();
    // Has to hold before the loop, which uses one index for both lists; the same applies to the
    // size checks further in.
    ASSERT_EQ(windows.size(), AllLayouts().size());
    for (size_t w = 0; w < windows.size(); ++w) {
        const WindowLayout &table = *AllLayouts()[w];
        const JsonValue &window = windows[w];
        // Adds the window's name to any failure below; the control's name is added in the same way
        // inside the inner loop.
        SCOPED_TRACE(std::string(table.className));
        EXPECT_EQ(window["className"].string(), table.className);
        EXPECT_EQ(window["title"].string(), table.title);
        EXPECT_EQ(window["clientWidth"].number(), table.clientWidth);
        EXPECT_EQ(window["clientHeight"].number(), table.clientHeight);
        EXPECT_EQ(window["frame"].boolean(), table.frame);
        EXPECT_EQ(Color(window["background"]), Hex(table.background));
        EXPECT_EQ(Name(window["optionEmpties"]), table.optionEmpties);
        // The expected value comes from FirstShowOf, as the JSON carries the outcome of that
        // function.
        EXPECT_EQ(Name(window["firstShow"]["focus"]), FirstShowOf(table).focus);
        EXPECT_EQ(Name(window["firstShow"]["check"]), FirstShowOf(table).check);

        const auto &geometries = window["geometries"].array();
        ASSERT_EQ(geometries.size(), table.geometries.size());
        for (size_t i = 0; i < geometries.size(); ++i) {
            const Place &place = table.geometries[i].place;
            EXPECT_EQ(geometries[i]["name"].string(), table.geometries[i].name);
            // The extra parentheses are needed: the preprocessor would otherwise split the macro's
            // arguments at the commas between the braces.
            EXPECT_EQ((Place{int(geometries[i]["left"].number()), int(geometries[i]["top"].number()),
                             int(geometries[i]["width"].number()), int(geometries[i]["height"].number())}),
                      place);
        }
        const auto &rules = window["warningFocus"].array();
        ASSERT_EQ(rules.size(), table.warningFocus.size());
        for (size_t i = 0; i < rules.size(); ++i) {
            EXPECT_EQ(rules[i]["source"].string(), table.warningFocus[i].source);
            EXPECT_EQ(rules[i]["focus"].string(), table.warningFocus[i].focus);
        }

        const auto &controls = window["controls"].array();
        ASSERT_EQ(controls.size(), table.controls.size());
        for (size_t i = 0; i < controls.size(); ++i) {
            // A member added to Control needs its own line in this loop, or a difference in it
            // goes unnoticed. Kind and alignment are written as words and are checked in
            // NamesKindsAndAlignments.
            const Control &c = table.controls[i];
            const JsonValue &j = controls[i];
            SCOPED_TRACE(std::string(c.name));
            EXPECT_EQ(j["name"].string(), c.name);
            EXPECT_EQ(Name(j["parent"]), c.parent);
            EXPECT_EQ(Index(j["index"]), c.index);
            EXPECT_EQ((Place{int(j["left"].number()), int(j["top"].number()), int(j["width"].number()),
                             int(j["height"].number())}),
                      c.place);
            // Read without Name, since an empty caption is written as an empty string and not as
            // null.
            EXPECT_EQ(j["caption"].string(), c.caption);
            EXPECT_EQ(j["font"]["face"].string(), c.font.face);
            EXPECT_EQ(j["font"]["points"].number(), c.font.points);
            EXPECT_EQ(j["font"]["bold"].boolean(), c.font.bold);
            EXPECT_EQ(Color(j["foreground"]), Hex(c.foreground));
            EXPECT_EQ(Color(j["background"]), Hex(c.background));
            EXPECT_EQ(j["border"].boolean(), c.border);
            EXPECT_EQ(j["transparent"].boolean(), c.transparent);
            EXPECT_EQ(j["wordWrap"].boolean(), c.wordWrap);
            EXPECT_EQ(j["visible"].boolean(), c.visible);
            EXPECT_EQ(Name(j["toolTip"]), c.toolTip);
            EXPECT_EQ(Index(j["tabIndex"]), c.tabIndex);
            EXPECT_EQ(Name(j["labelFor"]), c.labelFor);
            EXPECT_EQ(j["copyable"].boolean(), c.copyable);
            EXPECT_EQ(j["lineWidth"].number(), c.lineWidth);
            EXPECT_EQ(Name(j["picture"]), c.picture);
            EXPECT_EQ(Name(j["accessibleName"]), c.accessibleName);
            EXPECT_EQ(Name(j["opens"]), c.opens);
        }
    }
}

// Kinds and alignments by their written names, one row each.
TEST(LayoutsJson, NamesKindsAndAlignments)
{
    const JsonValue json = JsonReader::Parse(LayoutsJson());
    // Finds one member by window, control and key.
    auto member = [&json](std::string_view window, std::string_view control, std::string_view key) {
        for (const JsonValue &w : json["windows"].array())
            if (w["className"].string() == window)
                for (const JsonValue &c : w["controls"].array())
                    if (c["name"].string() == control)
                        return c[key].string();
        // Differs from every expected value in the rows, so a misspelt window or control fails
        // with a readable word.
        return std::string("missing");
    };
    const struct {
        const char *window, *control, *key, *written;
    } rows[] = {
        {"frmdB", "Label1", "kind", "label"},          {"frmdB", "txtinput1", "kind", "entry"},
        {"frmdB", "cmdcalcola", "kind", "button"},     {"Form1", "cmdesci", "kind", "pictureButton"},
        {"frmdB", "Frame1", "kind", "frame"},          {"frmdB", "Option1_2", "kind", "option"},
        {"frmdB", "Shape1", "kind", "rectangle"},      {"frmdB", "Line2", "kind", "line"},
        {"frmdB", "Label1", "alignment", "left"},      {"frmdB", "lblout1", "alignment", "center"},
        {"frmdB", "Label2", "foreground", "#0000FF"},  {"frmdB", "Label2", "background", "#C0FFFF"},
        {"frmdB", "Line1", "foreground", "#C0FFC0"},   {"Form1", "Label1", "foreground", "#FFFFFF"},
        {"frmERP", "Frame1", "foreground", "#0000FF"}, {"frmdBW", "Label2", "foreground", "#0000C0"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(member(row.window, row.control, row.key), row.written) << row.window << " " << row.control;
    // Window 0 is Form1.
    EXPECT_EQ(json["windows"].array()[0]["background"].string(), "#C0C0C0");
}

TEST(LayoutsJson, EscapesQuotesAndKeepsUtf8)
{
    const std::string text = LayoutsJson();
    // The quotes around E R P are escaped, "è" and "à" are written as UTF-8.
    EXPECT_NE(text.find(R"(VIENE DENOMINATA \" E R P \")"), std::string::npos);
    // A blank follows both accented letters, which ends the hex escape; a hex digit standing there
    // would be read as part of it.
    EXPECT_NE(text.find("Il decibel (dB) \xC3\xA8 un'unit\xC3\xA0 di misura"), std::string::npos);
    const JsonValue json = JsonReader::Parse(text);
    // Window 4 is frmERP, and its first control is expected to be Label1; moving either in the
    // tables breaks this line.
    const std::string caption = json["windows"].array()[4]["controls"].array()[0]["caption"].string();
    EXPECT_EQ(caption, FindControl(*FindLayout("frmERP"), "Label1")->caption);
    // Once read back, the quotes are plain characters again, without their backslashes.
    EXPECT_TRUE(caption.ends_with("DENOMINATA \" E R P \""));
}

TEST(LayoutsJson, EscapesEveryByteAJsonStringCannotHold)
{
    // Mixes characters that have short escapes, two control bytes that have none, a slash and a
    // two-byte letter. The g and the h end the hex escapes before them, as neither is a hex digit.
    const std::string awkward = "a\"b\\c\nd\te\rf\x01g\x1Fh/\xC3\xA8";
    const View view{.geometry = "compact", .updates = {{.name = "Label1", .visible = true, .caption = awkward}}};
    const std::string text = ViewJson(view);
    for (const char c : text)
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "raw control byte written";
    const JsonValue json = JsonReader::Parse(text);
    EXPECT_EQ(json["geometry"].string(), "compact");
    EXPECT_EQ(json["updates"].array()[0]["caption"].string(), awkward);
    EXPECT_TRUE(json["updates"].array()[0]["visible"].boolean());
    // A view without a geometry writes null instead of leaving the key out.
    EXPECT_TRUE(JsonReader::Parse(ViewJson({}))["geometry"].isNull());
}

// A palette as JSON: every role of layout::Palette, none else.
void ExpectPalette(const JsonValue &json, const Palette &palette)
{
    const struct {
        const char *role;
        Rgb color;
    } rows[] = {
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
    // The equal count, together with finding each of the distinct roles below, shows that no
    // further role is written. A new role needs a row above.
    EXPECT_EQ(json.object().size(), std::size(rows)) << "a role written that the test does not know";
    for (const auto &row : rows)
        EXPECT_EQ(json[row.role].string(), Hex(row.color)) << row.role;
}

TEST(LayoutsJson, WritesTheClassicPalette)
{
    // Held by value, because the parsed document is a temporary that is gone at the end of this
    // statement.
    const JsonValue palette = JsonReader::Parse(LayoutsJson())["palette"];
    ExpectPalette(palette, kClassicPalette);
    // Literal colours guard against a change in the table, which the comparison above would follow
    // without failing.
    EXPECT_EQ(palette["face"].string(), "#C0C0C0");
    EXPECT_EQ(palette["toolTipBase"].string(), "#FFFFE1");
    EXPECT_EQ(palette["highlight"].string(), "#000080");
}

// The high-contrast look: its palette, and each classic colour's
// counterpart by use, keyed by the classic colour as the windows write it.
TEST(LayoutsJson, WritesTheHighContrastLook)
{
    const JsonValue look = JsonReader::Parse(LayoutsJson())["highContrast"];
    // The three members are palette, foreground and background.
    ASSERT_EQ(look.object().size(), 3u);
    ExpectPalette(look["palette"], kHighContrastPalette);
    EXPECT_EQ(look["palette"]["face"].string(), "#FFFFFF");
    const auto expectPairs = [](const JsonValue &json, std::span<const ColourPair> pairs) {
        // Returns from the lambda alone, so the other checks of the test still run. Equal counts
        // also rule out a classic colour listed twice, as two pairs would share one key.
        ASSERT_EQ(json.object().size(), pairs.size());
        for (const ColourPair &pair : pairs)
            EXPECT_EQ(json[Hex(pair.classic)].string(), Hex(pair.highContrast)) << Hex(pair.classic);
    };
    expectPairs(look["foreground"], kHighContrastForegrounds);
    expectPairs(look["background"], kHighContrastBackgrounds);
    EXPECT_EQ(look["foreground"]["#008000"].string(), "#005000");
    // White shows why there are two maps: as a text it turns into #444444, while as a background
    // it stays white.
    EXPECT_EQ(look["foreground"]["#FFFFFF"].string(), "#444444");
    EXPECT_EQ(look["background"]["#FFFFFF"].string(), "#FFFFFF");
    EXPECT_EQ(look["background"]["#C0C0C0"].string(), "#FFFFFF");
    // Every colour a window writes is a key of the map of its use.
    const JsonValue json = JsonReader::Parse(LayoutsJson());
    // Looking up an absent key throws, so a colour without a counterpart is reported here together
    // with its window or control.
    for (const JsonValue &window : json["windows"].array()) {
        if (!window["background"].isNull()) {
            EXPECT_NO_THROW(look["background"][window["background"].string()]) << window["className"].string();
        }
        for (const JsonValue &control : window["controls"].array()) {
            // The same word names the control's member and the map to search, so a text colour is
            // not excused by an entry among the backgrounds.
            for (const char *use : {"foreground", "background"}) {
                if (!control[use].isNull()) {
                    EXPECT_NO_THROW(look[use][control[use].string()]) << control["name"].string() << " " << use;
                }
            }
        }
    }
    // The title's copies are drawn as text, so their colours are sought among the foregrounds.
    for (const JsonValue &copy : json["menuTitle"]["copies"].array())
        EXPECT_NO_THROW(look["foreground"][copy["color"].string()]);
}

TEST(LayoutsJson, WritesTheMenuTitleAndItsCopies)
{
    const JsonValue title = JsonReader::Parse(LayoutsJson())["menuTitle"];
    EXPECT_EQ(title["text"].string(), "QUIRSEL");
    EXPECT_EQ(title["font"]["face"].string(), "Times New Roman");
    EXPECT_EQ(title["font"]["points"].number(), 50);
    EXPECT_EQ(title["color"].string(), "#2E1092");
    EXPECT_EQ(title["lighten"].number(), 80);
    const auto &copies = title["copies"].array();
    // From first to last, left falls from 1650 to 1550 and top rises from 200 to 300; 100 steps of
    // one unit need 101 copies.
    ASSERT_EQ(copies.size(), 101u);
    EXPECT_EQ(copies.front()["left"].number(), 1650);
    EXPECT_EQ(copies.front()["top"].number(), 200);
    EXPECT_EQ(copies.front()["color"].string(), "#2E1092");
    EXPECT_EQ(copies.back()["left"].number(), 1550);
    EXPECT_EQ(copies.back()["top"].number(), 300);
    // The front copy is the base colour with 80, or hex 50, added to each channel: 2E becomes 7E,
    // 10 becomes 60 and 92 becomes E2.
    EXPECT_EQ(copies.back()["color"].string(), "#7E60E2");
}

// Every face a table or the title names has its stand-in in one table, the
// same on Linux and in the browser; Windows prefers its own cut, then the
// face the program carries.
TEST(Faces, StandInForEveryFaceTheLayoutsName)
{
    const JsonValue faces = JsonReader::Parse(LayoutsJson())["faces"];
    // Starts with the title's face, which belongs to no control. Faces that recur are simply
    // checked again.
    std::vector<std::string_view> named{kMenuTitle.font.face};
    for (const WindowLayout *window : AllLayouts())
        for (const Control &control : window->controls)
            named.push_back(control.font.face);
    for (const std::string_view face : named) {
        const std::string name(face);
        // These two checks must stop the test, since front() and back() below are undefined on an
        // empty list.
        ASSERT_EQ(FacesFor(face, Platform::Linux).size(), 1u) << name;
        ASSERT_FALSE(FacesFor(face, Platform::Windows).empty()) << name;
        const InstalledFace liberation = FacesFor(face, Platform::Linux).front();
        EXPECT_EQ(FacesFor(face, Platform::Browser).front(), liberation) << name;
        // The last Windows entry has to equal the Linux one, so the fallback there has the same
        // family and stretch.
        EXPECT_EQ(FacesFor(face, Platform::Windows).back(), liberation)
            << name << ": the face the Windows build carries";
        EXPECT_EQ(faces[name]["family"].string(), liberation.family) << name;
        EXPECT_EQ(faces[name]["stretch"].number(), liberation.stretch) << name;
    }
    // In each row the first face is the Linux one and the rest are the Windows list in order of
    // preference.
    const std::pair<std::string_view, std::vector<InstalledFace>> rows[] = {
        {"MS Sans Serif", {{"Liberation Sans", 95}, {"Microsoft Sans Serif", 100}, {"Liberation Sans", 95}}},
        {"Times New Roman", {{"Liberation Serif", 100}, {"Times New Roman", 100}, {"Liberation Serif", 100}}},
    };
    for (const auto &[design, expected] : rows) {
        const auto windows = FacesFor(design, Platform::Windows);
        std::vector<InstalledFace> got{FacesFor(design, Platform::Linux).front()};
        got.insert(got.end(), windows.begin(), windows.end());
        EXPECT_EQ(got, expected) << design;
    }
    EXPECT_EQ(faces["MS Sans Serif"]["generic"].string(), "sans-serif");
    EXPECT_EQ(faces["Times New Roman"]["generic"].string(), "serif");
    // A face outside the table yields an empty list, not a default, so callers must check before
    // taking the first.
    EXPECT_TRUE(FacesFor("Arial", Platform::Linux).empty());
}

TEST(LayoutsJson, WritesTheViewsThatDependOnTheOptionAlone)
{
    const JsonValue json = JsonReader::Parse(LayoutsJson());
    const auto &windows = json["windows"].array();
    // frmdB: the third option's captions; frmdBmicrovolt: both directions
    // and what a change shows.
    const JsonValue &powers = windows[1]["optionViews"].array()[2];
    EXPECT_EQ(powers["geometry"].string(), "compact");
    // Without this flag the loop would pass even if lblinput1 were not among the updates.
    bool wroteInput = false;
    for (const JsonValue &update : powers["updates"].array())
        if (update["name"].string() == "lblinput1") {
            EXPECT_EQ(update["caption"].string(), "POTENZA ENTRATA");
            wroteInput = true;
        }
    EXPECT_TRUE(wroteInput);
    EXPECT_EQ(windows[3]["optionViews"].array().size(), 2u);
    EXPECT_EQ(windows[3]["changeView"]["updates"].array()[0]["name"].string(), "lbloutput");
    EXPECT_TRUE(windows[3]["changeView"]["updates"].array()[0]["visible"].boolean());
    // frmdBW has no optionViews member at all, so asking for it throws; an empty list would not
    // satisfy this line.
    EXPECT_ANY_THROW(windows[2]["optionViews"]);
}

} // namespace
