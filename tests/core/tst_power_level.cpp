// SPDX-License-Identifier: MIT
// The power level conversions apart from the window: every worked example of
// the three conversions, their refusals, the unit captions, and what they
// store.
#include "core/power_level.h"
#include "support/core_test.h"
#include "support/symbol_sets.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <tuple>

using namespace quirsel;
using tests::RowName;
using tests::SymbolsByName;
using tests::Written;

namespace {

using tests::PrintTo;

// Short names keep the table rows narrow enough to read.
constexpr auto kDbw = PowerConversion::Dbw;
constexpr auto kDbm = PowerConversion::Dbm;
constexpr auto kWatt = PowerConversion::Watt;

// lblout1, lblout2, lbl50, lbl75; null where the conversion leaves the
// caption as it was.
using Results = std::array<const char *, 4>;
// Empty braces set all four pointers to null, which stands for "not written". Refused entries
// expect this.
constexpr Results kUnchanged{};
// Empty texts are something other than null: the captions are written, and written blank.
constexpr Results kEmptied{"", "", "", ""};

// A complete expectation for one conversion: what goes in, the captions that come out and the
// warning, if there is one. Each field that can stay unwritten has its own empty state, so a
// caption written by mistake is noticed too.
struct ConversionRow {
    const char *name;
    PowerConversion conversion;
    const char *symbols;
    // The text as typed, not a number, so the reading of empty, partial and overflowing entries is
    // part of what is tested.
    const char *entry;
    // The meaning of the first two results depends on the conversion: dBm and watts for Dbw, dBW
    // and watts for Dbm, dBW and dBm for Watt. The last two are the voltages across 50 and 75
    // ohms.
    Results results;
    const char *lbloutput2;                  // null: not written
    std::optional<LoadCaptions> loadCaptions; // none: not written
    // Empty for an accepted entry; a refusal has a warning here together with kUnchanged.
    std::optional<Warning> warning;
};

// One suite serves all three conversions. The instantiations have different prefixes, which lets
// row names such as "empty box" occur in each of them.
class EachConversionShows : public testing::TestWithParam<ConversionRow> {};

TEST_P(EachConversionShows, ItsResults)
{
    const ConversionRow &row = GetParam();
    // A new store for each row, so no result can come from an earlier conversion.
    PowerLevelStore store;
    const PowerLevelResult r = ConvertPowerLevel(store, row.conversion, row.entry, SymbolsByName(row.symbols));
    // Optionals are compared as a whole, so a warning that is missing and one that is not wanted
    // both fail.
    EXPECT_EQ(r.warning, row.warning);
    EXPECT_EQ(r.lblout1, Written(row.results[0]));
    EXPECT_EQ(r.lblout2, Written(row.results[1]));
    EXPECT_EQ(r.lbl50, Written(row.results[2]));
    EXPECT_EQ(r.lbl75, Written(row.results[3]));
    // The null has to be caught before a string_view is made, since making one from a null pointer
    // is undefined.
    EXPECT_EQ(r.lbloutput2, row.lbloutput2 ? std::optional<std::string_view>(row.lbloutput2) : std::nullopt);
    EXPECT_EQ(r.loadCaptions, row.loadCaptions);
}

// Default construction leaves an optional empty: no load captions written here, and no warning in
// the line below.
const std::optional<LoadCaptions> kNoLoads;
const std::optional<Warning> kAccepted;

INSTANTIATE_TEST_SUITE_P(
    Dbw, EachConversionShows,
    testing::Values(
        ConversionRow{"0", kDbw, "plain", "0", {"30.", "1.", "7.07", "8.66"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"empty box", kDbw, "plain", "", {"30.", "1.", "7.07", "8.66"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"-30", kDbw, "plain", "-30", {"0.", "0.001", "0.22", "0.27"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"50", kDbw, "plain", "50", {"80.", "100000.", "2236.07", "2738.61"}, nullptr, kNoLoads,
                      kAccepted},
        ConversionRow{"50.000001 is 50 as a single", kDbw, "plain", "50.000001",
                      {"80.", "100000.", "2236.07", "2738.61"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"3", kDbw, "plain", "3", {"33.", "1.995", "9.99", "12.23"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"-3", kDbw, "plain", "-3", {"27.", "0.501", "5.", "6.13"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"-25: volts of the 0.003 W displayed", kDbw, "plain", "-25", {"5.", "0.003", "0.39", "0.47"},
                      nullptr, kNoLoads, kAccepted},
        // The single nearest 30.00049999 is 30.0005 in seven digits.
        ConversionRow{"0.00049999: dBm from the single sum", kDbw, "plain", "0.00049999",
                      {"30.001", "1.", "7.07", "8.66"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"50, italian", kDbw, "it", "50", {"80,", "100000,", "2236,07", "2738,61"}, nullptr, kNoLoads,
                      kAccepted},
        ConversionRow{"3, italian", kDbw, "it", "3", {"33,", "1,995", "9,99", "12,23"}, nullptr, kNoLoads,
                      kAccepted},
        ConversionRow{"-35", kDbw, "plain", "-35", kUnchanged, nullptr, kNoLoads, kDbwRange},
        ConversionRow{"-30.01", kDbw, "plain", "-30.01", kUnchanged, nullptr, kNoLoads, kDbwRange},
        ConversionRow{"50.01", kDbw, "plain", "50.01", kUnchanged, nullptr, kNoLoads, kDbwRange},
        ConversionRow{"-30.000001 beyond -30 as a single", kDbw, "plain", "-30.000001", kUnchanged, nullptr,
                      kNoLoads, kDbwRange},
        ConversionRow{"50.000002 beyond 50 as a single", kDbw, "plain", "50.000002", kUnchanged, nullptr, kNoLoads,
                      kDbwRange},
        ConversionRow{"1e39, infinite as a single", kDbw, "plain", "1e39", kUnchanged, nullptr, kNoLoads,
                      kDbwRange},
        ConversionRow{"-1e999", kDbw, "plain", "-1e999", kUnchanged, nullptr, kNoLoads, kDbwRange}),
    RowName{});

// Wrapped in optionals so that the rows can hold them beside kNoLoads in the same field.
const std::optional<LoadCaptions> kV = kVoltCaptions;
const std::optional<LoadCaptions> kMV = kMillivoltCaptions;

// Here dBW is the entry minus 30, and both ends of the range -90 to 80 are accepted. Below -30 dBm
// the power changes to microwatts and the volts to millivolts, with the captions changing along.
// For -31 dBm the power is 0.794328 microwatt; times 50 that is 39.7164, whose root 6.30209 is
// already in millivolts. Exactly -30 still counts as watts, which leaves 0.000001 as the smallest
// power shown there. An empty entry reads as 0 dBm, or 0.001 W. Accepted rows write the unit and
// load captions even when they are the usual ones.
INSTANTIATE_TEST_SUITE_P(
    Dbm, EachConversionShows,
    testing::Values(
        ConversionRow{"0", kDbm, "plain", "0", {"-30.", "0.001", "0.22361", "0.27386"}, "Watt", kV, kAccepted},
        ConversionRow{"empty box", kDbm, "plain", "", {"-30.", "0.001", "0.22361", "0.27386"}, "Watt", kV,
                      kAccepted},
        ConversionRow{"30", kDbm, "plain", "30", {"0.", "1.", "7.07107", "8.66025"}, "Watt", kV, kAccepted},
        ConversionRow{"10", kDbm, "plain", "10", {"-20.", "0.01", "0.70711", "0.86603"}, "Watt", kV, kAccepted},
        // The single nearest -29.994999 is -29.995 in seven digits.
        ConversionRow{"0.005001: dBW from the single difference", kDbm, "plain", "0.005001",
                      {"-30.", "0.001", "0.22361", "0.27386"}, "Watt", kV, kAccepted},
        ConversionRow{"80", kDbm, "plain", "80", {"50.", "100,000.", "2236.06798", "2738.61279"}, "Watt", kV,
                      kAccepted},
        ConversionRow{"79.99", kDbm, "plain", "79.99", {"49.99", "99,770.006382", "2233.49509", "2735.46166"},
                      "Watt", kV, kAccepted},
        ConversionRow{"-29.99", kDbm, "plain", "-29.99", {"-59.99", "0.000001", "0.00707", "0.00866"}, "Watt", kV,
                      kAccepted},
        ConversionRow{"-30: one microwatt is still watts", kDbm, "plain", "-30",
                      {"-60.", "0.000001", "0.00707", "0.00866"}, "Watt", kV, kAccepted},
        ConversionRow{"-30.01", kDbm, "plain", "-30.01", {"-60.01", "0.9977", "7.06293", "8.65029"}, "microWatt",
                      kMV, kAccepted},
        ConversionRow{"-31", kDbm, "plain", "-31", {"-61.", "0.794328", "6.30209", "7.71846"}, "microWatt", kMV,
                      kAccepted},
        ConversionRow{"-60", kDbm, "plain", "-60", {"-90.", "0.001", "0.22361", "0.27386"}, "microWatt", kMV,
                      kAccepted},
        ConversionRow{"-90", kDbm, "plain", "-90", {"-120.", "0.000001", "0.00707", "0.00866"}, "microWatt", kMV,
                      kAccepted},
        ConversionRow{"80, italian", kDbm, "it", "80", {"50,", "100.000,", "2236,06798", "2738,61279"}, "Watt", kV,
                      kAccepted},
        ConversionRow{"-31, italian", kDbm, "it", "-31", {"-61,", "0,794328", "6,30209", "7,71846"}, "microWatt",
                      kMV, kAccepted},
        ConversionRow{"-90.01", kDbm, "plain", "-90.01", kUnchanged, nullptr, kNoLoads, kDbmRange},
        ConversionRow{"80.01", kDbm, "plain", "80.01", kUnchanged, nullptr, kNoLoads, kDbmRange},
        ConversionRow{"1e999", kDbm, "plain", "1e999", kUnchanged, nullptr, kNoLoads, kDbmRange},
        ConversionRow{"-1e39", kDbm, "plain", "-1e39", kUnchanged, nullptr, kNoLoads, kDbmRange}),
    RowName{});

// dBW is ten times the decimal logarithm of the watts, and dBm is 30 more: 2 W gives 3.01 and
// 33.01, with the root of 100 as volts across 50 ohms. Zero has no logarithm, so it blanks the
// results without a warning, as do entries that read as 0. That is decided on the single: 1e-46 is
// under half the smallest one and becomes 0. Singles near 100000 are 0.0078125 apart, so
// 100000.001 falls back to the limit, while 100000.01 becomes 100000.0078125 and is refused.
// Infinite readings keep their sign, which picks the warning.
INSTANTIATE_TEST_SUITE_P(
    Watt, EachConversionShows,
    testing::Values(
        ConversionRow{"1", kWatt, "plain", "1", {"0.", "30.", "7.07", "8.66"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"2", kWatt, "plain", "2", {"3.01", "33.01", "10.", "12.25"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"5", kWatt, "plain", "5", {"6.99", "36.99", "15.81", "19.36"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"50", kWatt, "plain", "50", {"16.99", "46.99", "50.", "61.24"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"0.001", kWatt, "plain", "0.001", {"-30.", "0.", "0.22", "0.27"}, nullptr, kNoLoads,
                      kAccepted},
        ConversionRow{"100000", kWatt, "plain", "100000", {"50.", "80.", "2236.07", "2738.61"}, nullptr, kNoLoads,
                      kAccepted},
        ConversionRow{"100000.001 is 100000 as a single", kWatt, "plain", "100000.001",
                      {"50.", "80.", "2236.07", "2738.61"}, nullptr, kNoLoads, kAccepted},
        ConversionRow{"0 empties", kWatt, "plain", "0", kEmptied, nullptr, kNoLoads, kAccepted},
        ConversionRow{"empty box empties", kWatt, "plain", "", kEmptied, nullptr, kNoLoads, kAccepted},
        ConversionRow{"lone minus empties", kWatt, "plain", "-", kEmptied, nullptr, kNoLoads, kAccepted},
        ConversionRow{"1e-46 is 0 as a single", kWatt, "plain", "1e-46", kEmptied, nullptr, kNoLoads, kAccepted},
        ConversionRow{"2, italian", kWatt, "it", "2", {"3,01", "33,01", "10,", "12,25"}, nullptr, kNoLoads,
                      kAccepted},
        ConversionRow{"100000, italian", kWatt, "it", "100000", {"50,", "80,", "2236,07", "2738,61"}, nullptr,
                      kNoLoads, kAccepted},
        ConversionRow{"-1", kWatt, "plain", "-1", kUnchanged, nullptr, kNoLoads, kNegativeWatts},
        ConversionRow{"-1e999", kWatt, "plain", "-1e999", kUnchanged, nullptr, kNoLoads, kNegativeWatts},
        ConversionRow{"100000.01", kWatt, "plain", "100000.01", kUnchanged, nullptr, kNoLoads, kExcessiveWatts},
        ConversionRow{"1e39", kWatt, "plain", "1e39", kUnchanged, nullptr, kNoLoads, kExcessiveWatts},
        // Read digit by digit, beyond the range of a double but below the
        // exponents given up at once.
        ConversionRow{"1e350", kWatt, "plain", "1e350", kUnchanged, nullptr, kNoLoads, kExcessiveWatts},
        ConversionRow{"-1e350", kWatt, "plain", "-1e350", kUnchanged, nullptr, kNoLoads, kNegativeWatts}),
    RowName{});

// A choice of conversion together with the load captions on show at that moment, as the outcome
// depends on both.
struct SelectionRow {
    const char *name;
    PowerConversion conversion;
    // The load captions in place before the selection, for instance the millivolts left by a small
    // dBm entry.
    LoadCaptions shown;
    // Its loadCaptions stay empty when the shown ones are to be left alone.
    PowerUnitCaptions expected;
};

// Covers only the captions written on choosing a conversion; no entry is converted and no store
// takes part.
class SelectingAConversion : public testing::TestWithParam<SelectionRow> {};

TEST_P(SelectingAConversion, WritesItsUnitCaptions)
{
    const SelectionRow &row = GetParam();
    // The function gets the shown captions as an argument and returns the changes, so the test
    // needs no window.
    const PowerUnitCaptions c = SelectPowerConversion(row.conversion, row.shown);
    EXPECT_EQ(c.lblinput, row.expected.lblinput);
    EXPECT_EQ(c.lbloutput1, row.expected.lbloutput1);
    EXPECT_EQ(c.lbloutput2, row.expected.lbloutput2);
    EXPECT_EQ(c.showLabel2, row.expected.showLabel2);
    // An empty optional and one holding the captions already shown are different answers, and the
    // comparison tells them apart.
    EXPECT_EQ(c.loadCaptions, row.expected.loadCaptions);
}

// The load captions change in one case: millivolts are on show and the new conversion is dBW or
// watt, which give volts. Choosing dBm leaves millivolts standing, since its own result will set
// the unit. The design captions are left alone by all three conversions. The extra label is shown
// for dBm only.
INSTANTIATE_TEST_SUITE_P(
    PowerLevel, SelectingAConversion,
    testing::Values(
        SelectionRow{"dBW over the design captions", kDbw, kDesignLoadCaptions, {"dBW", "dBm", "Watt", false, {}}},
        SelectionRow{"dBW over the volt captions", kDbw, kVoltCaptions, {"dBW", "dBm", "Watt", false, {}}},
        SelectionRow{"dBW over millivolts", kDbw, kMillivoltCaptions, {"dBW", "dBm", "Watt", false, kVoltCaptions}},
        SelectionRow{"dBm over millivolts", kDbm, kMillivoltCaptions, {"dBm", "dBW", "Watt", true, {}}},
        SelectionRow{"dBm over the design captions", kDbm, kDesignLoadCaptions, {"dBm", "dBW", "Watt", true, {}}},
        SelectionRow{"watt over the design captions", kWatt, kDesignLoadCaptions, {"Watt", "dBW", "dBm", false, {}}},
        SelectionRow{"watt over millivolts", kWatt, kMillivoltCaptions,
                     {"Watt", "dBW", "dBm", false, kVoltCaptions}}),
    RowName{});

// A stored result as the tables write it: its text, or "unset".
std::string Stored(const GeneralValue &value)
{
    // An unset value has an empty caption, just like a stored empty text, so it needs a word of
    // its own to be told apart in the tables.
    return value.isUnset() ? "unset" : value.caption(PlainSymbols());
}

// What one accepted entry leaves in the store; "unset" marks a quantity the conversion does not
// fill.
struct StoreRow {
    const char *name;
    PowerConversion conversion;
    const char *entry;
    // A float, because the store keeps the entry after rounding to single precision.
    float entered;
    const char *dbw;
    const char *dbm;
    const char *watt;
};

// A new store per row shows which results a conversion writes and, just as much, which it leaves
// alone.
class EachConversionStoresTheTextsItShows : public testing::TestWithParam<StoreRow> {};

TEST_P(EachConversionStoresTheTextsItShows, Stores)
{
    const StoreRow &row = GetParam();
    PowerLevelStore store;
    const PowerLevelResult result = ConvertPowerLevel(store, row.conversion, row.entry, PlainSymbols());
    // An optional counts as false when empty, so this says the entry was accepted. The checks
    // below would mean little after a refusal.
    EXPECT_FALSE(result.warning);
    EXPECT_EQ(store.entered, row.entered);
    // The texts are compared, not numbers, so a value stored with more digits than the caption
    // shows would fail.
    EXPECT_EQ(Stored(store.dbw), row.dbw);
    EXPECT_EQ(Stored(store.dbm), row.dbm);
    EXPECT_EQ(Stored(store.watt), row.watt);
}

// The quantity typed in stays unset among the results, and the other two are kept in their shown,
// rounded form: -25 dBW stores 0.003 and not 0.00316. For -31 dBm the stored power is the text in
// microwatts. Zero watts keeps the entry 0 but sets none of the three.
INSTANTIATE_TEST_SUITE_P(
    PowerLevel, EachConversionStoresTheTextsItShows,
    testing::Values(StoreRow{"dBW -25", kDbw, "-25", -25.0f, "unset", "5.", "0.003"},
                    StoreRow{"dBW 50.000001 held as 50", kDbw, "50.000001", 50.0f, "unset", "80.", "100000."},
                    StoreRow{"dBm -31", kDbm, "-31", -31.0f, "-61.", "unset", "0.794328"},
                    StoreRow{"watt 2", kWatt, "2", 2.0f, "3.01", "33.01", "unset"},
                    StoreRow{"watt 0 stores nothing", kWatt, "0", 0.0f, "unset", "unset", "unset"}),
    RowName{});

// Works on one store throughout, unlike the tables above, because the point is what survives from
// one call to the next.
TEST(PowerLevel, RefusalsAndNoSelectionKeepTheStoredResults)
{
    PowerLevelStore store;
    const NumberSymbols s = PlainSymbols();
    // Two conversions are needed to fill all three results, as each leaves its own quantity alone.
    // This one stores -61. as dBW and 0.794328 as the power.
    ConvertPowerLevel(store, PowerConversion::Dbm, "-31", s);
    // Adds 33. as dBm and replaces the power with 1.995, while the -61. from the call before
    // remains. The three expected texts in the loop come from this order.
    ConvertPowerLevel(store, PowerConversion::Dbw, "3", s);

    // One refusal for each of the four warnings, then a call with no conversion selected, which
    // gives no warning and no results. That case has to come last, because the final check looks
    // for its entry.
    const std::tuple<std::optional<PowerConversion>, const char *, std::optional<Warning>> cases[] = {
        {PowerConversion::Dbw, "-31", kDbwRange},
        {PowerConversion::Dbm, "1e39", kDbmRange},
        {PowerConversion::Watt, "-1e39", kNegativeWatts},
        {PowerConversion::Watt, "1e39", kExcessiveWatts},
        {std::nullopt, "7", std::nullopt},
    };
    for (const auto &[conversion, entry, warning] : cases) {
        // Names the entry in a failure message, which otherwise would only point into the loop.
        // Two cases share "1e39"; their expected warnings tell them apart.
        SCOPED_TRACE(entry);
        const PowerLevelResult r = ConvertPowerLevel(store, conversion, entry, s);
        EXPECT_EQ(r.warning, warning);
        // Not one caption may be written, not even an empty text, so what was shown before stays
        // on show.
        EXPECT_TRUE(!r.lblout1 && !r.lblout2 && !r.lbl50 && !r.lbl75 && !r.lbloutput2 && !r.loadCaptions);
        // Checked after each case and not once at the end, so a failure names the call that
        // disturbed the store.
        EXPECT_EQ(Stored(store.dbw), "-61.");
        EXPECT_EQ(Stored(store.dbm), "33.");
        EXPECT_EQ(Stored(store.watt), "1.995");
    }
    // The 7 comes from the last case: the entry is stored even when no conversion is selected,
    // although the results stay as they were.
    EXPECT_EQ(store.entered, 7.0f);
}

} // namespace
