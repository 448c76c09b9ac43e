// SPDX-License-Identifier: MIT
// The radiated power calculation apart from the window: every worked
// example, what it stores, and what each refusal leaves as it was.
#include "core/radiated_power.h"
#include "support/core_test.h"
#include "support/symbol_sets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace quirsel;
using tests::RowName;
using tests::SymbolsByName;

namespace {

using tests::PrintTo;

// The first worked example: RG 58 at 145 MHz, 100 W, 20 m, 2 connectors, 6 dB.
constexpr RadiatedPowerEntries kExample{"145", "100", "20", "2", "6"};
// These numbers are passed as the cable argument of CalculateRadiatedPower and choose the loss
// figures. At 145 MHz, kRG58 reads 24.3 dB per 100 m and kRG62 reads 12.0.
constexpr int kRG58 = 0;
constexpr int kRG8 = 1;
constexpr int kTV68 = 2;
constexpr int kRG217 = 3;
constexpr int kRG62 = 4;

const NumberSymbols kPlain = PlainSymbols();

// Compares the double itself and not its displayed text, so the checks below can demand an exact
// value such as 4.86.
double Stored(const GeneralValue &value) { return value.number(kPlain); }

// The entries are text as typed, and the expected numbers are text as shown. A row therefore
// covers parsing, calculation and formatting together.
struct ExampleRow {
    const char *name;
    const char *symbols;
    int cable;
    RadiatedPowerEntries entries;
    const char *erp;  // the number in lblerp
    const char *loss; // the number in lblpt
};

class ComputesTheWorkedExamples : public testing::TestWithParam<ExampleRow> {};

// The line loss is the cable loss plus the connector loss. For the first example, 24.3 x 20 / 100
// = 4.86 dB of cable and 2 x 0.2 = 0.4 dB of connectors give 5.26 dB. With 6 dB of gain, 100 W
// becomes 100 x 10^((6 - 5.26) / 10) = 118.58 W.
TEST_P(ComputesTheWorkedExamples, Shows)
{
    const ExampleRow &row = GetParam();
    // A new store for each row, so no result can come from an earlier calculation.
    RadiatedPowerStore store;
    const RadiatedPowerResult r = CalculateRadiatedPower(store, row.entries, row.cable, SymbolsByName(row.symbols));
    EXPECT_FALSE(r.warning);
    EXPECT_EQ(r.lblerp, "POTENZA IRRADIATA  " + std::string(row.erp) + " Watt");
    EXPECT_EQ(r.lblpt, "PERDITA TOT. DELLA LINEA  " + std::string(row.loss) + " dB");
}

// A band includes its upper bound: 10 MHz gives 1.12 dB, while 10.0001 MHz with the same line
// gives 2.36 dB. The two captions are formatted differently: a whole loss keeps its decimal symbol
// ("30."), a whole power drops it ("10"). The power has seven significant digits and turns
// scientific at 10 MW. Two negative entries have a positive product and are computed: -100 W with
// a gain of -3 dB gives -14.93 W.
INSTANTIATE_TEST_SUITE_P(
    RadiatedPower, ComputesTheWorkedExamples,
    testing::Values(
        ExampleRow{"RG 58 145 MHz", "plain", kRG58, kExample, "118.58", "5.26"},
        ExampleRow{"RG 58 145 MHz, italian", "it", kRG58, kExample, "118,58", "5,26"},
        ExampleRow{"RG 58 10 MHz", "plain", kRG58, {"10", "10", "20", "2", "3"}, "15.42", "1.12"},
        ExampleRow{"RG 58 10.0001 MHz", "plain", kRG58, {"10.0001", "10", "20", "2", "3"}, "11.59", "2.36"},
        ExampleRow{"RG 58 3000 MHz", "plain", kRG58, {"3000", "100", "10", "1", "10"}, "15.49", "18.1"},
        ExampleRow{"RG 58 1000 m: below 0.005 W", "plain", kRG58, {"3000", "1", "1000", "2", "1"}, "0", "1770.8"},
        ExampleRow{"RG 58 1000 m, italian: no grouping", "it", kRG58, {"3000", "1", "1000", "2", "1"}, "0",
                   "1770,8"},
        ExampleRow{"RG 58 3200 MHz in the highest band", "plain", kRG58, {"3200", "100", "20", "2", "6"}, "0.1",
                   "36.2"},
        ExampleRow{"RG 8 - 213 300 MHz: no trailing symbol in the power", "plain", kRG8,
                   {"300", "100", "200", "10", "20"}, "10", "30."},
        ExampleRow{"RG 8 - 213 300 MHz, italian", "it", kRG8, {"300", "100", "200", "10", "20"}, "10", "30,"},
        ExampleRow{"RG 8 - 213 100 kW: 7 digits", "plain", kRG8, {"5", "100000", "1", "1", "10"}, "973195.3",
                   "0.12"},
        ExampleRow{"RG 8 - 213 10 MW: scientific", "plain", kRG8, {"5", "10000000", "1", "1", "10"},
                   "9.731953E+07", "0.12"},
        ExampleRow{"RG 8 - 213 10 MW, italian", "it", kRG8, {"5", "10000000", "1", "1", "10"}, "9,731953E+07",
                   "0,12"},
        ExampleRow{"TV 6.8 mm 400 MHz", "plain", kTV68, {"400", "10", "25", "2", "10"}, "36.73", "4.35"},
        ExampleRow{"RG 217 1000 MHz", "plain", kRG217, {"1000", "400", "30", "4", "12"}, "1386.95", "6.6"},
        // 10.17 dB per 100 m, read through the calculation.
        ExampleRow{"RG 217 300 MHz, 100 m", "plain", kRG217, {"300", "100", "100", "2", "0.001"}, "8.38", "10.77"},
        ExampleRow{"RG 62 150 MHz", "plain", kRG62, {"150", "25", "12", "2", "5"}, "51.75", "1.84"},
        ExampleRow{"two negative entries", "plain", kRG58, {"145", "-100", "20", "2", "-3"}, "-14.93", "5.26"}),
    RowName{});

// Follows one calculation through its intermediate values, which the captions alone would not pin
// down.
TEST(RadiatedPower, StoresEntriesTableEntryAndResults)
{
    RadiatedPowerStore store;
    // Before the first calculation the table entry is unset, which is a different state from
    // holding 0.
    EXPECT_TRUE(store.perdita100m.isUnset());
    const RadiatedPowerResult r = CalculateRadiatedPower(store, kExample, kRG58, kPlain);
    EXPECT_FALSE(r.warning);
    EXPECT_EQ(r.lblerp, "POTENZA IRRADIATA  118.58 Watt");
    EXPECT_EQ(r.lblpt, "PERDITA TOT. DELLA LINEA  5.26 dB");

    EXPECT_EQ(Stored(store.frequenza), 145.0);
    EXPECT_EQ(Stored(store.potenza), 100.0);
    EXPECT_EQ(Stored(store.lunghezza), 20.0);
    EXPECT_EQ(Stored(store.connettori), 2.0);
    EXPECT_EQ(Stored(store.guadagno), 6.0);
    // From the table, not typed: the loss in dB per 100 m that RG 58 has at 145 MHz.
    EXPECT_EQ(Stored(store.perdita100m), 24.3);
    EXPECT_EQ(store.perditaConnettore, 0.2f);
    // Product first, then the division by 100: 24.3 x (20 / 100) would give 4.859999999999999.
    EXPECT_EQ(Stored(store.perditaCavo), 4.86);
    // The single 0.2 widened, not the decimal.
    EXPECT_EQ(Stored(store.perditaConnettori), 0.40000000596046448);
    // Raising 10 to a power may differ in the last digits between math libraries, so this value
    // and the next get a tolerance. The factor is 10^(5.26 / 10) = 3.357, and 100 W divided by it
    // leaves 29.785 W at the antenna.
    EXPECT_LT(std::fabs(Stored(store.attenuazione) - 3.35737614703737), 1e-13);
    EXPECT_LT(std::fabs(Stored(store.potenzaAntenna) - 29.7851642534133), 1e-12);
    // 29.785 W times 10^(6 / 10) is about 118.577, kept as a single already rounded to two
    // decimals.
    EXPECT_EQ(store.erp, 118.58f);
}

// An empty choice, as when no cable option is selected.
constexpr std::optional<int> kNoCable;
// An empty warning expected together with empty captions: the calculation stops and says nothing.
const std::optional<Warning> kSilentEnd;

// The rows also fix the order of the tests. The product of the entries comes first, then the
// frequency limit, then the cable: 3200.5 MHz without a cable still warns about the frequency,
// while 1000 MHz without one ends silently.
struct RefusalRow {
    const char *name;
    RadiatedPowerEntries entries;
    std::optional<int> cable;
    std::optional<Warning> warning;
    double tableEntry; // after the first example at RG 58: 24.3 unless this lookup found another
};

class RefusalsKeepResultsAndSayWhy : public testing::TestWithParam<RefusalRow> {};

// A successful calculation fills the store, then the refused one runs on the same store. Without
// the first step, results left alone could not be told from results that were never there.
TEST_P(RefusalsKeepResultsAndSayWhy, Keep)
{
    const RefusalRow &row = GetParam();
    RadiatedPowerStore store;
    CalculateRadiatedPower(store, kExample, kRG58, kPlain);
    // A full copy, because the next call writes into the same store.
    const RadiatedPowerStore before = store;

    const RadiatedPowerResult r = CalculateRadiatedPower(store, row.entries, row.cable, kPlain);
    EXPECT_TRUE(!r.lblerp && !r.lblpt);
    EXPECT_EQ(r.warning, row.warning);

    // The entries are stored whatever follows.
    EXPECT_EQ(store.frequenza.caption(kPlain), NumberText(ParseNumber(row.entries.frequenza), kPlain));
    // The expected text is made from the parsed number, since entries such as "abc" or an empty
    // box are not stored as typed.
    EXPECT_EQ(store.guadagno.caption(kPlain), NumberText(ParseNumber(row.entries.guadagno), kPlain));
    // The one looked-up value that a refusal may change: the lookup comes before the powers of 10
    // that can fail.
    EXPECT_EQ(Stored(store.perdita100m), row.tableEntry);
    // From here on nothing may have moved, even when the failure comes late in the calculation.
    // Results are therefore stored only once the whole calculation has succeeded.
    EXPECT_EQ(Stored(store.perditaCavo), Stored(before.perditaCavo));
    EXPECT_EQ(Stored(store.perditaConnettori), Stored(before.perditaConnettori));
    EXPECT_EQ(Stored(store.attenuazione), Stored(before.attenuazione));
    EXPECT_EQ(Stored(store.potenzaAntenna), Stored(before.potenzaAntenna));
    EXPECT_EQ(store.erp, before.erp);
}

// A product of 0 means missing data, also when it only underflows: 1e-200 x 1e-200 is 0 in a
// double. One or three negative entries make it negative, and infinity times 0 is not a number;
// both end silently. Later failures are overflows or a division by 0. A loss of 78.7 x 4000 / 100
// = 3148 dB needs 10^314.8, beyond a double. A length of -1e6 m makes the loss about -120000 dB,
// whose factor underflows to 0. A power of 1e39 W fits a double but not a single.
INSTANTIATE_TEST_SUITE_P(
    RadiatedPower, RefusalsKeepResultsAndSayWhy,
    testing::Values(
        RefusalRow{"gain 0", {"145", "100", "20", "2", "0"}, kRG58, kMissingData, 24.3},
        RefusalRow{"no connectors typed", {"145", "100", "20", "", "6"}, kRG58, kMissingData, 24.3},
        RefusalRow{"letters for the power", {"145", "abc", "20", "2", "6"}, kRG58, kMissingData, 24.3},
        RefusalRow{"product underflows to 0", {"1e-200", "1e-200", "20", "2", "6"}, kRG58, kMissingData, 24.3},
        RefusalRow{"one negative entry", {"145", "100", "20", "2", "-3"}, kRG58, kSilentEnd, 24.3},
        RefusalRow{"three negative entries", {"-145", "-100", "20", "2", "-3"}, kRG58, kSilentEnd, 24.3},
        RefusalRow{"three negative entries, another three", {"145", "-100", "-20", "2", "-3"}, kRG58, kSilentEnd,
                   24.3},
        RefusalRow{"infinite power, no connectors", {"145", "1e999", "20", "0", "6"}, kRG58, kSilentEnd, 24.3},
        RefusalRow{"no cable selected", {"1000", "100", "20", "2", "6"}, kNoCable, kSilentEnd, 24.3},
        RefusalRow{"3200.5 MHz", {"3200.5", "100", "20", "2", "6"}, kRG58, kFrequencyTooHigh, 24.3},
        RefusalRow{"3200.5 MHz, no cable", {"3200.5", "100", "20", "2", "6"}, kNoCable, kFrequencyTooHigh, 24.3},
        RefusalRow{"infinite frequency", {"1e999", "100", "20", "2", "6"}, kRG58, kFrequencyTooHigh, 24.3},
        // The lookup itself succeeded in these: its entry is current from now on.
        RefusalRow{"line loss beyond a double", {"1000", "100", "4000", "2", "6"}, kRG58, kNotComputable, 78.7},
        RefusalRow{"line loss beyond a double at 145 MHz", {"145", "100", "20000", "2", "6"}, kRG58, kNotComputable,
                   24.3},
        RefusalRow{"gain beyond a double", {"145", "100", "20", "2", "4000"}, kRG58, kNotComputable, 24.3},
        RefusalRow{"attenuation factor of 0", {"145", "100", "-1e6", "-2", "6"}, kRG62, kNotComputable, 12.0},
        RefusalRow{"power beyond a single", {"145", "1e39", "20", "2", "6"}, kRG58, kNotComputable, 24.3},
        RefusalRow{"infinite power", {"145", "1e999", "20", "2", "6"}, kRG58, kNotComputable, 24.3}),
    RowName{});

struct HighestBandRow {
    const char *name;
    int cable;
    const char *frequency;
    double LossPer100m;
};

class HighestBandServesUpTo3200MHz : public testing::TestWithParam<HighestBandRow> {};

// Frequencies above 3000 and up to 3200 MHz use the figures of the band that ends at 3000, with no
// warning.
TEST_P(HighestBandServesUpTo3200MHz, AsAtItsOwnBound)
{
    const HighestBandRow &row = GetParam();
    RadiatedPowerStore store;
    // Leaves 24.3 and 0.2 in the store, so the checks below fail if the next call does not replace
    // them.
    CalculateRadiatedPower(store, kExample, kRG58, kPlain);
    const RadiatedPowerResult above = CalculateRadiatedPower(store, {row.frequency, "100", "20", "2", "6"},
                                                             row.cable, kPlain);
    EXPECT_FALSE(above.warning);
    EXPECT_EQ(Stored(store.perdita100m), row.LossPer100m);
    // The connector loss depends on the band too: 0.4 dB here against 0.2 dB at 145 MHz.
    EXPECT_EQ(store.perditaConnettore, 0.4f);

    // The same as at the band's own bound.
    RadiatedPowerStore fresh;
    // Uses its own store, so the two calculations cannot share a leftover value.
    const RadiatedPowerResult at3000 =
        CalculateRadiatedPower(fresh, {"3000", "100", "20", "2", "6"}, row.cable, kPlain);
    // Two captions that are both absent would also compare equal below, so their presence is
    // tested first.
    EXPECT_TRUE(above.lblerp && above.lblpt);
    EXPECT_EQ(above.lblerp, at3000.lblerp);
    EXPECT_EQ(above.lblpt, at3000.lblpt);
}

// 3000.0001 is just past the bound and 3200 is the last frequency accepted; the refusal rows take
// over at 3200.5.
INSTANTIATE_TEST_SUITE_P(RadiatedPower, HighestBandServesUpTo3200MHz,
                         testing::Values(HighestBandRow{"RG 58 at 3000.0001", kRG58, "3000.0001", 177.0},
                                         HighestBandRow{"RG 58 at 3200", kRG58, "3200", 177.0},
                                         HighestBandRow{"RG 62 at 3100", kRG62, "3100", 60.7},
                                         HighestBandRow{"RG 217 at 3200", kRG217, "3200", 40.7}),
                         RowName{});

} // namespace
