// SPDX-License-Identifier: MIT
// The signal ratio computations apart from the window: every worked example
// of the three modes and of the example section, and what they store.
#include "core/signal_ratio.h"
#include "support/core_test.h"
#include "support/symbol_sets.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using namespace quirsel;
using tests::RowName;
using tests::SymbolsByName;
using tests::Written;

namespace {

using tests::PrintTo;

// Null where the calculation leaves the caption as it was.
struct Mode0Row {
    const char *name;
    const char *symbols;
    const char *entry;
    const char *lblout1;
    const char *lblout2;
    // Null and empty differ here: -3 leaves the caption alone, while 1e999 writes an empty one.
    const char *lbldbesempio;
    std::optional<Warning> warning;
    // True also for a refusal that comes after the sign test, so it does not follow from the
    // warning.
    bool extended;
};

class Mode0GivesVoltageAndPowerRatios : public testing::TestWithParam<Mode0Row> {};

// The steps run in a fixed order: the sign test, then the extended window and lbldbesempio, then
// the upper limit, then the ratios. That is why 70.01 gives a warning and still changes the
// window, while -3 changes nothing.
TEST_P(Mode0GivesVoltageAndPowerRatios, Shows)
{
    const Mode0Row &row = GetParam();
    SignalRatioStore store;
    // Decibels mode reads one entry, so the second is passed empty and must not count as missing.
    const SignalRatioResult r =
        CalculateSignalRatio(store, SignalMode::Decibels, row.entry, {}, SymbolsByName(row.symbols));
    EXPECT_EQ(r.warning, row.warning);
    EXPECT_EQ(r.lblout1, Written(row.lblout1));
    EXPECT_EQ(r.lblout2, Written(row.lblout2));
    EXPECT_EQ(r.lbldbesempio, Written(row.lbldbesempio));
    EXPECT_EQ(r.extendedGeometry, row.extended);
    // The gain or loss caption belongs to the two other modes.
    EXPECT_FALSE(r.lblvariazione);
}

INSTANTIATE_TEST_SUITE_P(
    SignalRatio, Mode0GivesVoltageAndPowerRatios,
    testing::Values(
        Mode0Row{"0", "plain", "0", "1.", "1.", "0", std::nullopt, true},
        Mode0Row{"empty box", "plain", "", "1.", "1.", "0", std::nullopt, true},
        Mode0Row{"letters only", "plain", "abc", "1.", "1.", "0", std::nullopt, true},
        Mode0Row{"1", "plain", "1", "1.122", "1.259", "1", std::nullopt, true},
        Mode0Row{"3", "plain", "3", "1.413", "1.995", "3", std::nullopt, true},
        // The square of the unrounded ratio is 10.000000000000002.
        Mode0Row{"10: square of the unrounded ratio", "plain", "10", "3.162", "10.", "10", std::nullopt, true},
        Mode0Row{"20", "plain", "20", "10.", "100.", "20", std::nullopt, true},
        Mode0Row{"70", "plain", "70", "3,162.278", "10,000,000.", "70", std::nullopt, true},
        Mode0Row{"70,5: comma ends the number", "plain", "70,5", "3,162.278", "10,000,000.", "70", std::nullopt,
                 true},
        Mode0Row{"70.01 refused, the window still extended", "plain", "70.01", nullptr, nullptr, "70.01",
                 kMaxDecibels, true},
        Mode0Row{"-3 refused before anything", "plain", "-3", nullptr, nullptr, nullptr, kOnlyPositive, false},
        Mode0Row{"1e999 refused, no text for it", "plain", "1e999", nullptr, nullptr, "", kMaxDecibels, true},
        Mode0Row{"70, italian", "it", "70", "3.162,278", "10.000.000,", "70", std::nullopt, true},
        Mode0Row{"0.5, italian", "it", "0.5", "1,059", "1,122", "0,5", std::nullopt, true}),
    RowName{});

// Covers the modes that compare two entries. A null caption is one the calculation leaves alone,
// and here both captions are null exactly in the rows that expect a warning.
struct DecibelsRow {
    const char *name;
    SignalMode mode;
    const char *first;
    const char *second;
    const char *lblout1;
    const char *lblvariazione;
    std::optional<Warning> warning;
};

class Modes1And2GiveDecibels : public testing::TestWithParam<DecibelsRow> {};

// Both modes share one path and differ in the factor before the logarithm, so one table with a
// mode column serves them.
TEST_P(Modes1And2GiveDecibels, Shows)
{
    const DecibelsRow &row = GetParam();
    SignalRatioStore store;
    const SignalRatioResult r = CalculateSignalRatio(store, row.mode, row.first, row.second, PlainSymbols());
    EXPECT_EQ(r.warning, row.warning);
    EXPECT_EQ(r.lblout1, Written(row.lblout1));
    EXPECT_EQ(r.lblvariazione, Written(row.lblvariazione));
    // These three belong to Decibels mode; setting them here would overwrite what that mode last
    // showed or resize the window.
    EXPECT_FALSE(r.lblout2);
    EXPECT_FALSE(r.lbldbesempio);
    EXPECT_FALSE(r.extendedGeometry);
}

constexpr auto kVolts = SignalMode::Voltages;
constexpr auto kWatts = SignalMode::Powers;

// Voltages give 20 x log10 of the ratio and powers 10 x log10, so 1 and 2 show 6.02 or 3.01. The
// larger value is divided by the smaller and the direction goes into the caption: 10 and 1 show
// 20, not -20. Two entries of -1 have a positive product and are still refused, so the sign of the
// first entry is tested apart from the product. 1e300 and 1e-300 pass both tests, but their ratio
// of 1e600 is beyond a double.
INSTANTIATE_TEST_SUITE_P(
    SignalRatio, Modes1And2GiveDecibels,
    testing::Values(
        DecibelsRow{"volts 1 and 10", kVolts, "1", "10", "20.", "DB di GUADAGNO", std::nullopt},
        DecibelsRow{"volts 10 and 1", kVolts, "10", "1", "20.", "DB di ATTENUAZIONE", std::nullopt},
        DecibelsRow{"volts 5 and 5 count as gain", kVolts, "5", "5", "0.", "DB di GUADAGNO", std::nullopt},
        DecibelsRow{"volts 1 and 2", kVolts, "1", "2", "6.02", "DB di GUADAGNO", std::nullopt},
        DecibelsRow{"volts 3 and 7", kVolts, "3", "7", "7.36", "DB di GUADAGNO", std::nullopt},
        // The computed 59.99999999999999 rounds up.
        DecibelsRow{"volts 1 and 1000 rounds up to 60", kVolts, "1", "1000", "60.", "DB di GUADAGNO", std::nullopt},
        DecibelsRow{"watts 1 and 2", kWatts, "1", "2", "3.01", "DB di GUADAGNO", std::nullopt},
        DecibelsRow{"watts 100 and 1", kWatts, "100", "1", "20.", "DB di ATTENUAZIONE", std::nullopt},
        DecibelsRow{"volts 0 and 5", kVolts, "0", "5", nullptr, nullptr, kOnlyPositive},
        DecibelsRow{"watts 0 and 5", kWatts, "0", "5", nullptr, nullptr, kOnlyPositive},
        DecibelsRow{"volts 5 and empty", kVolts, "5", "", nullptr, nullptr, kOnlyPositive},
        DecibelsRow{"watts 5 and empty", kWatts, "5", "", nullptr, nullptr, kOnlyPositive},
        DecibelsRow{"volts 5 and -1", kVolts, "5", "-1", nullptr, nullptr, kOnlyPositive},
        DecibelsRow{"watts -1 and -1, the first test", kWatts, "-1", "-1", nullptr, nullptr, kOnlyPositive},
        DecibelsRow{"volts -1 and -1, the first test", kVolts, "-1", "-1", nullptr, nullptr, kOnlyPositive},
        // Their product is 0 in double precision.
        DecibelsRow{"product underflows to 0", kVolts, "1e-200", "1e-200", nullptr, nullptr, kOnlyPositive},
        DecibelsRow{"ratio overflows", kVolts, "1e300", "1e-300", nullptr, nullptr, kNotComputable},
        DecibelsRow{"infinite entries", kWatts, "1e999", "1e999", nullptr, nullptr, kNotComputable}),
    RowName{});

// The anonymous namespace keeps this type apart from the ExampleRow in tst_radiated_power.cpp,
// which has other fields.
struct ExampleRow {
    const char *name;
    const char *symbols;
    const char *decibels; // the last successful mode 0 entry
    const char *voltage;
    const char *Label9;
    const char *Label10;
    std::optional<Warning> warning;
};

class ExampleUsesTheRatioAsDisplayed : public testing::TestWithParam<ExampleRow> {};

// The example depends on an earlier calculation: Decibels mode leaves the voltage ratio in the
// store, and CalculateExample multiplies and divides the typed voltage by it.
TEST_P(ExampleUsesTheRatioAsDisplayed, Shows)
{
    const ExampleRow &row = GetParam();
    // One set of symbols for both calls. The ratio is stored as text, so a "1,413" written with
    // the Italian symbols must also be read with them.
    const NumberSymbols s = SymbolsByName(row.symbols);
    SignalRatioStore store;
    // Stops the row if this step is refused, because the example would then run without a ratio.
    ASSERT_FALSE(CalculateSignalRatio(store, SignalMode::Decibels, row.decibels, {}, s).warning);
    const ExampleResult r = CalculateExample(store, row.voltage, s);
    EXPECT_EQ(r.warning, row.warning);
    EXPECT_EQ(r.Label9, Written(row.Label9));
    EXPECT_EQ(r.Label10, Written(row.Label10));
}

// The largest single plus half of its last place: exactly the tie between
// the largest single and infinity, which rounds to infinity.
constexpr const char *kSingleOverflowTie = "340282356779733661637539395458142568448";

// For 3 dB the stored ratio is 1.413, so 1000 gives 1000 x 1.413 = 1,413 and 1000 / 1.413 =
// 707.714. A negative voltage is accepted and gives two negative results. The voltage is kept as a
// single, so 3.5e38 is refused although a double could hold it.
INSTANTIATE_TEST_SUITE_P(
    SignalRatio, ExampleUsesTheRatioAsDisplayed,
    testing::Values(
        ExampleRow{"20 dB, 1", "plain", "20", "1", "10.", "0.1", std::nullopt},
        ExampleRow{"20 dB, -1", "plain", "20", "-1", "-10.", "-0.1", std::nullopt},
        // Not the 1,412.538 and 707.946 of the full-precision ratio.
        ExampleRow{"3 dB, 1000: rounded ratio", "plain", "3", "1000", "1,413.", "707.714", std::nullopt},
        ExampleRow{"70 dB, 1000", "plain", "70", "1000", "3,162,278.", "0.316", std::nullopt},
        ExampleRow{"3 dB, 1000, italian", "it", "3", "1000", "1.413,", "707,714", std::nullopt},
        ExampleRow{"voltage at the single overflow tie", "plain", "20", kSingleOverflowTie, nullptr, nullptr,
                   kNotComputable},
        ExampleRow{"voltage beyond a single", "plain", "20", "3.5e38", nullptr, nullptr, kNotComputable}),
    RowName{});

// An unset ratio counts as 0 in the product, and the division by it is skipped without a warning.
TEST(SignalRatio, ExampleWithoutARatioShowsZeroAndNoQuotient)
{
    SignalRatioStore store;
    const ExampleResult r = CalculateExample(store, "5", PlainSymbols());
    EXPECT_FALSE(r.warning);
    EXPECT_EQ(r.Label9, "0.");
    // The caption is written as empty text, which clears an older quotient; an unset caption would
    // leave it on screen.
    EXPECT_EQ(r.Label10, "");
    EXPECT_EQ(store.voltesempio, 5.0f);
}

// The ratios are kept as the text shown, which is what makes the example section work with rounded
// values.
TEST(SignalRatio, Mode0StoresTheRatioTexts)
{
    SignalRatioStore store;
    const NumberSymbols s = PlainSymbols();
    const SignalRatioResult r = CalculateSignalRatio(store, SignalMode::Decibels, "3", {}, s);
    EXPECT_FALSE(r.warning);
    EXPECT_TRUE(store.rapportotensione.isText());
    EXPECT_EQ(store.rapportotensione.caption(s), "1.413");
    EXPECT_EQ(store.rapportopotenza.caption(s), "1.995");
    // Later steps compute with the rounded ratio that the user sees.
    EXPECT_EQ(store.rapportotensione.number(s), 1.413);
    // The entry itself is stored as well, next to the ratios made from it.
    EXPECT_EQ(store.valore1.number(s), 3.0);
}

// The store keeps two groups of results, ratios from Decibels mode and a ratio with its decibels
// from the other modes. A refusal in any of the modes tried must leave both groups alone.
TEST(SignalRatio, RefusalsLeaveTheResultsStored)
{
    SignalRatioStore store;
    const NumberSymbols s = PlainSymbols();
    // Fills the first group with 10. and 100., and the next call fills the second. With either one
    // missing, part of the checks in the loop would compare unset values.
    CalculateSignalRatio(store, SignalMode::Decibels, "20", {}, s);
    CalculateSignalRatio(store, SignalMode::Voltages, "1", "2", s);
    const double rapporto = store.rapporto.number(s);
    const double decibels = store.dbcalcolati.number(s);

    // One refusal for each reason: above 70 dB, a negative entry, a zero entry, and a ratio that
    // overflows after the entries have passed their tests. The store is not reset between them, so
    // a change made by one also shows in the next.
    for (const auto &[mode, first, second] : {std::tuple{SignalMode::Decibels, "71", ""},
                                              std::tuple{SignalMode::Decibels, "-1", ""},
                                              std::tuple{SignalMode::Powers, "0", "3"},
                                              std::tuple{SignalMode::Powers, "1e300", "1e-300"}}) {
        // Names the pair of entries in a failure message, since all rounds share the same lines.
        SCOPED_TRACE(std::string(first) + " and " + second);
        const SignalRatioResult r = CalculateSignalRatio(store, mode, first, second, s);
        EXPECT_TRUE(r.warning);
        // lbldbesempio is left out on purpose: 71 dB is refused only after that caption has been
        // written.
        EXPECT_TRUE(!r.lblout1 && !r.lblout2 && !r.lblvariazione);
        EXPECT_EQ(store.rapportotensione.caption(s), "10.");
        EXPECT_EQ(store.rapportopotenza.caption(s), "100.");
        // Exact equality is right for doubles here, because the value must be untouched and not
        // computed again.
        EXPECT_EQ(store.rapporto.number(s), rapporto);
        EXPECT_EQ(store.dbcalcolati.number(s), decibels);
    }
}

// The sign test does not need a mode, so it runs before the mode is looked at. Valid entries then
// end with no warning and no result, while -5 still warns.
TEST(SignalRatio, NoModeSelectedComputesNothingAfterTheSignTest)
{
    SignalRatioStore store;
    const NumberSymbols s = PlainSymbols();
    SignalRatioResult r = CalculateSignalRatio(store, std::nullopt, "5", "5", s);
    EXPECT_TRUE(!r.warning && !r.lblout1 && !r.extendedGeometry);
    r = CalculateSignalRatio(store, std::nullopt, "-5", "5", s);
    EXPECT_EQ(r.warning, std::optional<Warning>(kOnlyPositive));
}

} // namespace
