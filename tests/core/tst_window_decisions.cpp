// SPDX-License-Identifier: MIT
// The decisions that the Qt windows and the web page both take from the
// core: what each option shows, where the focus goes after a warning, what
// the first show selects, and where the menu title's copies go.
#include "core/layouts.h"
#include "core/menu_layout.h"
#include "core/microvolt_level.h"
#include "core/power_level.h"
#include "core/radiated_power.h"
#include "core/signal_ratio.h"
#include "support/core_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace quirsel;
using namespace quirsel::layout;
using tests::RowName;

namespace quirsel::layout {

// Declared in the namespace of ControlUpdate because GoogleTest finds PrintTo through the
// namespace of the argument. In the anonymous namespace below it would not be found, and a failed
// comparison would print raw bytes.
void PrintTo(const ControlUpdate &update, std::ostream *out)
{
    *out << update.name;
    // Prints only the parts that are set, so an update reads as lblinput2 hidden or as lblinput1
    // "DECIBEL".
    if (update.visible)
        *out << (*update.visible ? " shown" : " hidden");
    if (update.caption)
        *out << " \"" << *update.caption << '"';
}

} // namespace quirsel::layout

namespace {

using tests::PrintTo;

// Leaves the caption unset, which means "do not touch" and differs from an empty caption.
// Caption() below does the same for the visibility, so a comparison also catches an update that
// sets too much.
ControlUpdate Shown(std::string_view name, bool visible) { return {.name = name, .visible = visible}; }
ControlUpdate Caption(std::string_view name, std::string_view caption) { return {.name = name, .caption = caption}; }

// Every name a view updates is a control of the window, and a caption goes
// to a label.
void ExpectOwnControls(const WindowLayout &window, const View &view)
{
    // An empty name means that the view leaves the window's place as it is, so there is nothing to
    // look up.
    if (!view.geometry.empty()) {
        EXPECT_NE(FindGeometry(window, view.geometry), nullptr) << view.geometry;
    }
    for (const ControlUpdate &update : view.updates) {
        const Control *control = FindControl(window, update.name);
        // The pointer is used next, so a missing control must end the check. ASSERT returns from
        // this helper only; the calling test goes on.
        ASSERT_NE(control, nullptr) << update.name;
        if (update.caption) {
            EXPECT_EQ(control->kind, Kind::Label) << update.name;
        }
    }
}

// The updates are listed in the order in which the view must give them, since vectors are compared
// element by element.
struct SignalModeRow {
    const char *name;
    SignalMode mode;
    std::vector<ControlUpdate> updates;
};

class SignalModeShows : public testing::TestWithParam<SignalModeRow> {};

// Checks the view against the expected list and then against the layout itself, so a misspelt
// control name fails even if both lists share it.
TEST_P(SignalModeShows, ItsEntriesAndCaptionsInTheCompactWindow)
{
    const SignalModeRow &row = GetParam();
    const View view = SignalModeView(row.mode);
    // Each mode goes back to the compact window; the extended one comes with a calculation in
    // Decibels mode, through extendedGeometry.
    EXPECT_EQ(view.geometry, "compact");
    EXPECT_EQ(view.updates, row.updates);
    ExpectOwnControls(kSignalRatioLayout, view);
}

// Visibility first, then the captions; what a mode leaves unwritten keeps
// what it showed.
INSTANTIATE_TEST_SUITE_P(
    SignalRatio, SignalModeShows,
    testing::Values(
        SignalModeRow{"decibels: one entry, two results",
                      SignalMode::Decibels,
                      {Shown("lblinput2", false), Shown("txtinput2", false), Shown("lbloutput2", true),
                       Shown("lblout2", true), Shown("lblvariazione", false), Caption("lblinput1", "DECIBEL"),
                       Caption("lbloutput1", "RAPPORTO  in TENSIONE"), Caption("lbloutput2", "RAPPORTO in POTENZA")}},
        SignalModeRow{"voltages: two entries, one result",
                      SignalMode::Voltages,
                      {Shown("lblinput2", true), Shown("txtinput2", true), Shown("lbloutput2", false),
                       Shown("lblout2", false), Shown("lblvariazione", false), Caption("lblinput1", "TENSIONE ENTRATA"),
                       Caption("lblinput2", "TENSIONE USCITA"), Caption("lbloutput1", "DECIBEL")}},
        SignalModeRow{"powers: two entries, one result",
                      SignalMode::Powers,
                      {Shown("lblinput2", true), Shown("txtinput2", true), Shown("lbloutput2", false),
                       Shown("lblout2", false), Shown("lblvariazione", false), Caption("lblinput1", "POTENZA ENTRATA"),
                       Caption("lblinput2", "POTENZA USCITA"), Caption("lbloutput1", "DECIBEL")}}),
    RowName{});

// The views and the calculation refer to the two geometries by name, so both names must exist in
// the layout.
TEST(SignalRatioLayout, HasACompactAndAnExtendedWindow)
{
    // ASSERT, because the results of these lookups are dereferenced further down.
    ASSERT_NE(FindGeometry(kSignalRatioLayout, "compact"), nullptr);
    ASSERT_NE(FindGeometry(kSignalRatioLayout, "extended"), nullptr);
    // The first geometry in the list is the one a window opens with, so the order of the list
    // matters.
    EXPECT_EQ(kSignalRatioLayout.geometries.front().name, "compact") << "the window opens compact";
    EXPECT_EQ(FindGeometry(kSignalRatioLayout, "compact")->place, (Place{2100, 2000, 7890, 4900}));
    EXPECT_EQ(FindGeometry(kSignalRatioLayout, "extended")->place, (Place{2100, 1000, 7890, 6700}));
    // An unknown name gives null and not a default geometry, which is what lets ExpectOwnControls
    // detect a wrong one.
    EXPECT_EQ(FindGeometry(kSignalRatioLayout, "wide"), nullptr);
}

// The view depends on more than the option chosen: it also needs the load captions on screen at
// that moment, given in shown.
struct PowerConversionRow {
    const char *name;
    PowerConversion conversion;
    LoadCaptions shown;
    std::vector<ControlUpdate> updates;
};

class PowerConversionShows : public testing::TestWithParam<PowerConversionRow> {};

// The load captions are passed in, so the view keeps no state of its own and can be tested with
// any combination.
TEST_P(PowerConversionShows, ItsUnitsAndLoadCaptions)
{
    const PowerConversionRow &row = GetParam();
    const View view = PowerConversionView(row.conversion, row.shown);
    // This window keeps its place whatever the option.
    EXPECT_TRUE(view.geometry.empty());
    EXPECT_EQ(view.updates, row.updates);
    ExpectOwnControls(kPowerLevelLayout, view);
}

// Label5 and Label6 are written only when they show millivolts and the new conversion is not dBm.
// From the design captions, dBW leaves them out of the list; from millivolts, both dBW and watts
// add the two volt captions at the end. Label2 is in each list, shown for dBm and hidden for the
// others, so its earlier state does not matter.
INSTANTIATE_TEST_SUITE_P(PowerLevel, PowerConversionShows,
                         testing::Values(PowerConversionRow{"dBW keeps the design load captions",
                                                            PowerConversion::Dbw,
                                                            kDesignLoadCaptions,
                                                            {Caption("lblinput", "dBW"), Caption("lbloutput1", "dBm"),
                                                             Caption("lbloutput2", "Watt"), Shown("Label2", false)}},
                                         PowerConversionRow{"dBm shows the range note and keeps millivolts",
                                                            PowerConversion::Dbm,
                                                            kMillivoltCaptions,
                                                            {Caption("lblinput", "dBm"), Caption("lbloutput1", "dBW"),
                                                             Caption("lbloutput2", "Watt"), Shown("Label2", true)}},
                                         PowerConversionRow{"watts turn millivolts back into volts",
                                                            PowerConversion::Watt,
                                                            kMillivoltCaptions,
                                                            {Caption("lblinput", "Watt"), Caption("lbloutput1", "dBW"),
                                                             Caption("lbloutput2", "dBm"), Shown("Label2", false),
                                                             Caption("Label5", kVoltCaptions.Label5),
                                                             Caption("Label6", kVoltCaptions.Label6)}},
                                         PowerConversionRow{"dBW turns millivolts back into volts",
                                                            PowerConversion::Dbw,
                                                            kMillivoltCaptions,
                                                            {Caption("lblinput", "dBW"), Caption("lbloutput1", "dBm"),
                                                             Caption("lbloutput2", "Watt"), Shown("Label2", false),
                                                             Caption("Label5", kVoltCaptions.Label5),
                                                             Caption("Label6", kVoltCaptions.Label6)}}),
                         RowName{});

// The loop ties the view to CaptionsFor, so the two cannot drift apart for either direction.
TEST(MicrovoltLevelLayout, ShowsEachDirectionsCaptions)
{
    for (const MicrovoltDirection direction : {MicrovoltDirection::Microvolts, MicrovoltDirection::DecibelMicrovolts}) {
        const MicrovoltCaptions captions = CaptionsFor(direction);
        const View view = MicrovoltOptionView(direction);
        EXPECT_EQ(view.updates,
                  (std::vector<ControlUpdate>{Caption("lblinput", captions.lblinput),
                                              Caption("lbloutput", captions.lbloutput)}));
        ExpectOwnControls(kMicrovoltLevelLayout, view);
    }
    // The loop would also pass if CaptionsFor itself were wrong, so one text of each direction is
    // written out here.
    EXPECT_EQ(MicrovoltOptionView(MicrovoltDirection::Microvolts).updates[0].caption, "DIGITARE I microvolt");
    EXPECT_EQ(MicrovoltOptionView(MicrovoltDirection::DecibelMicrovolts).updates[1].caption, "CORRISPONDE A microvolt");
}

// The label starts hidden in the layout, and the first change of the entry shows it. If it started
// visible, a caption would stand there before there is a result to describe.
TEST(MicrovoltLevelLayout, ShowsLbloutputFromTheFirstChangeOn)
{
    EXPECT_FALSE(FindControl(kMicrovoltLevelLayout, "lbloutput")->visible);
    EXPECT_EQ(MicrovoltEntryView().updates, (std::vector<ControlUpdate>{Shown("lbloutput", true)}));
}

// With no option selected an entry is still converted, so the missing choice must map to a
// direction. A choice that was made passes through unchanged.
TEST(MicrovoltLevelLayout, ConvertsDecibelsBeforeAnyOptionIsSelected)
{
    EXPECT_EQ(EffectiveDirection(std::nullopt), MicrovoltDirection::DecibelMicrovolts);
    EXPECT_EQ(EffectiveDirection(MicrovoltDirection::Microvolts), MicrovoltDirection::Microvolts);
    EXPECT_EQ(EffectiveDirection(MicrovoltDirection::DecibelMicrovolts), MicrovoltDirection::DecibelMicrovolts);
}

// The focus depends on the window and on the control that started the calculation, because one
// window can have more than one source of warnings.
struct WarningFocusRow {
    const char *name;
    const char *window;
    const char *source;
    const char *focus; // empty: the window names none
};

class FocusAfterAWarning : public testing::TestWithParam<WarningFocusRow> {};

TEST_P(FocusAfterAWarning, GoesToTheEntryTheWindowNames)
{
    const WarningFocusRow &row = GetParam();
    // The layout is dereferenced without a test, so each row has to name a window that FindLayout
    // knows.
    EXPECT_EQ(WarningFocusFor(*FindLayout(row.window), row.source), row.focus);
}

// In frmdB the button sends the focus to txtinput1, but txtinput1 as a source gives an empty name,
// since it starts no calculation that could warn. An entry that converts as it is typed keeps the
// focus, and so does the example's box.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FocusAfterAWarning,
    testing::Values(WarningFocusRow{"CALCOLA of frmdB to the first entry", "frmdB", "cmdcalcola", "txtinput1"},
                    WarningFocusRow{"the example stays in its box", "frmdB", "txtvoltesempio", "txtvoltesempio"},
                    WarningFocusRow{"frmdB's first entry warns through CALCOLA only", "frmdB", "txtinput1", ""},
                    WarningFocusRow{"frmdBW stays in its entry", "frmdBW", "txtinput", "txtinput"},
                    WarningFocusRow{"frmdBmicrovolt stays in its entry", "frmdBmicrovolt", "txtin", "txtin"},
                    WarningFocusRow{"CALCOLA of frmERP to the frequency", "frmERP", "cmdcalcola", "txtfrequenza"},
                    WarningFocusRow{"the menu raises none", "Form1", "Command1", ""}),
    RowName{});

// The first value in first is the control that gets the focus and the second the option that gets
// selected; an empty second value means that no option is.
struct FirstShowRow {
    const char *name;
    const char *window;
    FirstShow first;
};

class FirstShowSelects : public testing::TestWithParam<FirstShowRow> {};

// A window with options gives both values the same name, because its first option is selected and
// focused together. Only the menu, which has none, falls back to its first tab stop.
TEST_P(FirstShowSelects, TheFirstOptionOrTheFirstTabStop)
{
    EXPECT_EQ(FirstShowOf(*FindLayout(GetParam().window)), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FirstShowSelects,
                         testing::Values(FirstShowRow{"menu focuses its first button", "Form1", {"Command1", ""}},
                                         FirstShowRow{"frmdB", "frmdB", {"Option1_0", "Option1_0"}},
                                         FirstShowRow{"frmdBW", "frmdBW", {"Option1_0", "Option1_0"}},
                                         FirstShowRow{"frmdBmicrovolt", "frmdBmicrovolt", {"Option1_0", "Option1_0"}},
                                         FirstShowRow{"frmERP", "frmERP", {"Option1_0", "Option1_0"}}),
                         RowName{});

// Uses small layouts made here, for cases that the rows above do not cover.
TEST(FirstShow, OfAWindowWithoutOptionsOrTabStopsIsNothing)
{
    // A lone label is neither an option nor a tab stop, so the result is equal to an empty
    // FirstShow and not a focus on the label.
    constexpr Control labelOnly[] = {{.name = "Label1", .caption = "x"}};
    EXPECT_EQ(FirstShowOf(WindowLayout{.className = "bare", .controls = labelOnly}), FirstShow{});
    // An option is taken before any earlier tab stop.
    constexpr Control optionLast[] = {
        {.name = "cmdesci", .kind = Kind::Button, .tabIndex = 0},
        {.name = "Frame1", .kind = Kind::Frame},
        {.name = "Option1_0", .kind = Kind::Option, .parent = "Frame1", .index = 0, .tabIndex = 1},
    };
    // cmdesci has tab index 0 and stands first in the array, yet Option1_0 with index 1 is chosen.
    // Picking the lowest tab index alone would put the focus on the button.
    EXPECT_EQ(FirstShowOf(WindowLayout{.className = "x", .controls = optionLast}),
              (FirstShow{"Option1_0", "Option1_0"}));
}

// The order is not what the names suggest, so it is written out in full. Sorting by name or
// keeping the options together would put Option1_3 right after Option1_2 and change how the
// keyboard moves through the window.
TEST(TabOrder, OfFrmERPReachesTheLastTwoCablesAfterTheButtons)
{
    std::vector<std::string_view> names;
    for (const Control *control : TabOrder(kRadiatedPowerLayout))
        names.push_back(control->name);
    EXPECT_EQ(
        names,
        (std::vector<std::string_view>{"Option1_0", "Option1_1", "Option1_2", "txtfrequenza", "txtW", "txtlunghezza",
                                       "txtnr", "txtguadagno", "cmdcalcola", "cmdesci", "Option1_3", "Option1_4"}));
}

// The color components are plain ints because the rows also pass values outside 0 to 255.
struct TitleRow {
    const char *name;
    int left, top, depth, red, green, blue;
    // One more than the depth, as both ends are drawn: depth 0 gives one copy and depth 100 gives
    // 101. A negative depth gives none.
    size_t copies;
    Rgb base;
    Rgb last; // of the last copy, when there is one
};

class LayeredTitle : public testing::TestWithParam<TitleRow> {};

// Copy number i lies i units from the start, with left falling and top growing. All copies have
// the base color except the last, which is lighter and is drawn over the others.
TEST_P(LayeredTitle, StepsOneTwipUpAndLeftPerCopyAndLightensTheLast)
{
    const TitleRow &row = GetParam();
    const TitleCopies title = LayeredCopies(row.left, row.top, row.depth, row.red, row.green, row.blue);
    EXPECT_EQ(title.base, row.base);
    // ASSERT, so that a wrong count ends the test here and the loop does not add a failure for
    // each copy.
    ASSERT_EQ(title.copies.size(), row.copies);
    for (size_t i = 0; i < title.copies.size(); ++i) {
        // The cast keeps the arithmetic signed; with an unsigned i, a position below 0 would wrap
        // around to a huge number.
        EXPECT_EQ(title.copies[i].left, row.left - int(i));
        EXPECT_EQ(title.copies[i].top, row.top + int(i));
        EXPECT_EQ(title.copies[i].color, i + 1 == title.copies.size() ? row.last : row.base) << i;
    }
}

// The last copy adds 80 to each component, so 46, 16, 146 becomes 126, 96, 226. The addition uses
// the component as given and the limits apply afterwards: -5 becomes 75, not 80, and -200 becomes
// -120 and then 0. At the upper end, 180 + 80 = 260 is cut to 255. With a negative depth the base
// color is still worked out, although there is no copy to use it.
INSTANTIATE_TEST_SUITE_P(
    Menu, LayeredTitle,
    testing::Values(TitleRow{"the menu's title", 1650, 200, 100, 46, 16, 146, 101, {46, 16, 146}, {126, 96, 226}},
                    TitleRow{"depth 0 is one light copy", 10, 20, 0, 0, 0, 0, 1, {0, 0, 0}, {80, 80, 80}},
                    TitleRow{"negative depth draws nothing", 10, 20, -1, 300, -5, 250, 0, {255, 0, 250}, {}},
                    TitleRow{"components kept in 0 to 255", 0, 0, 2, 300, -5, 250, 3, {255, 0, 250}, {255, 75, 255}},
                    TitleRow{
                        "far below 0 stays dark when lightened", 0, 0, 1, -200, 180, 0, 2, {0, 180, 0}, {0, 255, 80}}),
    RowName{});

// Ties the general calculation to the constants of the real title, so a change to its text, font,
// start, depth or color shows up here.
TEST(MenuTitle, IsTheOneTheMenuDraws)
{
    const TitleCopies title = LayeredCopies(kMenuTitle);
    EXPECT_EQ(kMenuTitle.text, "QUIRSEL");
    EXPECT_EQ(kMenuTitle.font, (Font{.face = "Times New Roman", .points = 50, .bold = false}));
    // Must hold before front() and back() are used, which are undefined on an empty vector.
    ASSERT_EQ(title.copies.size(), 101u);
    EXPECT_EQ(title.copies.front(), (TitleCopy{1650, 200, {46, 16, 146}}));
    // One hundred steps from the first copy: 1650 - 100 = 1550 and 200 + 100 = 300, in the
    // lightened color.
    EXPECT_EQ(title.copies.back(), (TitleCopy{1550, 300, {126, 96, 226}}));
}

} // namespace
