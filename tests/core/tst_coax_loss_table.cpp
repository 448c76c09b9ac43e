// SPDX-License-Identifier: MIT
// The line loss table: which band a frequency falls in, what each cable
// loses there (every cell of the table), and connector losses that stay
// single precision.
#include "core/coax_loss_table.h"
#include "support/core_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace quirsel;
using tests::RowName;

namespace {

using tests::PrintTo;

// Checks LookupLineLoss from three sides: chosen frequencies on and around the band bounds, each
// cell generated from kPublished, and inputs that must give no entry. EntryRow carries a case to
// ExpectEntry, which both suites of found entries share. A final test checks that connector losses
// keep their single precision when widened to double.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct EntryRow {
    // An owned string, because EveryCell puts its names together at run time.
    std::string name;
    // Index into the cables, in the order of kCableNames.
    int cable;
    // In megahertz, like the bounds of kPublished.
    double frequency;
    double LossPer100m;
    // Kept as float so that the comparison is between singles; 0.1 as a double would not equal
    // 0.1f.
    float LossPerConnector;
};

// Exactly the nearest double to each decimal and the nearest single to each
// connector loss: EXPECT_EQ forgives no near miss.
void ExpectEntry(const EntryRow &row)
{
    const std::optional<CoaxLossEntry> entry = LookupLineLoss(row.cable, row.frequency);
    // ASSERT leaves the function on failure, so the lines below never read an empty optional.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->LossPer100m, row.LossPer100m);
    EXPECT_EQ(entry->LossPerConnector, row.LossPerConnector);
}

class FindsTheBandAndCableEntry : public testing::TestWithParam<EntryRow> {};

TEST_P(FindsTheBandAndCableEntry, Finds) { ExpectEntry(GetParam()); }

// The first band has no lower limit: -5 and minus infinity both give the 4.59 of RG 58. The
// nextafter rows test the tightest possible step over a bound, closer than 10.0001.
INSTANTIATE_TEST_SUITE_P(
    CoaxLossTable, FindsTheBandAndCableEntry,
    testing::Values(
        // Each bound belongs to its own band; just above it the next band starts.
        EntryRow{"RG 58 at -5", 0, -5.0, 4.59, 0.1f}, EntryRow{"RG 58 at 0", 0, 0.0, 4.59, 0.1f},
        EntryRow{"RG 58 at 10", 0, 10.0, 4.59, 0.1f}, EntryRow{"RG 58 at 10.0001", 0, 10.0001, 10.8, 0.1f},
        EntryRow{"RG 58 at 50", 0, 50.0, 10.8, 0.1f}, EntryRow{"RG 58 at 50.0001", 0, 50.0001, 16.1, 0.2f},
        EntryRow{"RG 58 at 100", 0, 100.0, 16.1, 0.2f}, EntryRow{"RG 58 at 100.0001", 0, 100.0001, 24.3, 0.2f},
        EntryRow{"RG 58 at 200", 0, 200.0, 24.3, 0.2f}, EntryRow{"RG 58 at 200.0001", 0, 200.0001, 39.4, 0.3f},
        EntryRow{"RG 58 at 400", 0, 400.0, 39.4, 0.3f}, EntryRow{"RG 58 at 400.0001", 0, 400.0001, 78.7, 0.3f},
        EntryRow{"RG 58 at 1000", 0, 1000.0, 78.7, 0.3f}, EntryRow{"RG 58 at 1000.0001", 0, 1000.0001, 177.0, 0.4f},
        EntryRow{"RG 58 at 3000", 0, 3000.0, 177.0, 0.4f},
        EntryRow{"RG 58 just below 10", 0, std::nextafter(10.0, 0.0), 4.59, 0.1f},
        EntryRow{"RG 58 just above 10", 0, std::nextafter(10.0, 20.0), 10.8, 0.1f},
        EntryRow{"RG 58 at minus infinity", 0, -kInf, 4.59, 0.1f},
        EntryRow{"RG 8 - 213 at 5", 1, 5.0, 1.8, 0.1f}, EntryRow{"RG 8 - 213 at 100", 1, 100.0, 6.23, 0.2f},
        EntryRow{"RG 8 - 213 at 300", 1, 300.0, 13.5, 0.3f}, EntryRow{"RG 8 - 213 at 3000", 1, 3000.0, 52.5, 0.4f},
        EntryRow{"TV 6.8 mm at 300", 2, 300.0, 15.0, 0.3f}, EntryRow{"TV 6.8 mm at 50", 2, 50.0, 6.2, 0.1f},
        EntryRow{"RG 217 at 1000", 3, 1000.0, 18.0, 0.3f}, EntryRow{"RG 217 at 80", 3, 80.0, 4.59, 0.2f},
        EntryRow{"RG 62 at 150", 4, 150.0, 12.0, 0.2f}, EntryRow{"RG 62 at 30", 4, 30.0, 6.23, 0.1f},
        EntryRow{"RG 62 at 2000", 4, 2000.0, 60.7, 0.4f}),
    RowName{});

// The table as published, band by band: its upper bound, the connector
// loss, and the loss per 100 m of each cable in index order.
struct PublishedBand {
    // Inclusive: 10 belongs to the first band, and the next double above it to the second.
    double upperBoundMHz;
    float LossPerConnector;
    double LossPer100m[kCableCount];
};

// Rows must stay in ascending order, since EveryCell takes the bound of the previous row as the
// lower end of the next.
constexpr PublishedBand kPublished[] = {
    {10, 0.1f, {4.59, 1.8, 2.2, 1.35, 2.8}},
    {50, 0.1f, {10.8, 4.27, 6.2, 3.28, 6.23}},
    {100, 0.2f, {16.1, 6.23, 6.9, 4.59, 9.68}},
    {200, 0.2f, {24.3, 8.86, 10.2, 6.56, 12}},
    {400, 0.3f, {39.4, 13.5, 15, 10.17, 17.4}},
    {1000, 0.3f, {78.7, 26.3, 23.3, 18, 28.5}},
    {3000, 0.4f, {177, 52.5, 52.5, 40.7, 60.7}},
};

// Used only to build case names; the order must match the columns of LossPer100m.
constexpr const char *kCableNames[kCableCount] = {"RG 58", "RG 8 - 213", "TV 6.8 mm", "RG 217", "RG 62"};

// Every cell twice: at the band's upper bound and just above the bound
// below it (for the first band, just above 0).
std::vector<EntryRow> EveryCell()
{
    // Seven bands, five cables and two frequencies give 70 rows.
    std::vector<EntryRow> rows;
    double lowerBound = 0;
    for (const PublishedBand &band : kPublished) {
        // The bounds are whole numbers, so the cast loses nothing and the name reads "10" rather
        // than "10.000000".
        const std::string upTo = std::to_string(int(band.upperBoundMHz));
        for (int cable = 0; cable < kCableCount; ++cable) {
            const std::string cell = std::string(kCableNames[cable]) + " up to " + upTo + " MHz";
            rows.push_back({cell + ", at the bound", cable, band.upperBoundMHz, band.LossPer100m[cable],
                            band.LossPerConnector});
            // Steps from the lower bound towards the upper one, giving the smallest double inside
            // the band: for the band up to 50, the first value above 10.
            rows.push_back({cell + ", just above the band below", cable,
                            std::nextafter(lowerBound, band.upperBoundMHz), band.LossPer100m[cable],
                            band.LossPerConnector});
        }
        // Moves on only after all cables of the band are done, as they share the same lower end.
        lowerBound = band.upperBoundMHz;
    }
    return rows;
}

class EveryCellOfTheTable : public testing::TestWithParam<EntryRow> {};

TEST_P(EveryCellOfTheTable, IsFound) { ExpectEntry(GetParam()); }

// ValuesIn copies the generated rows, so the temporary vector need not live on.
INSTANTIATE_TEST_SUITE_P(CoaxLossTable, EveryCellOfTheTable, testing::ValuesIn(EveryCell()), RowName{});

// A case with no expected losses; its names are literals, so a pointer is enough.
struct NoEntryRow {
    const char *name;
    int cable;
    double frequency;
};

class GivesNoEntry : public testing::TestWithParam<NoEntryRow> {};

TEST_P(GivesNoEntry, Gives) { EXPECT_FALSE(LookupLineLoss(GetParam().cable, GetParam().frequency)); }

// Covers both ways to miss: a frequency above 3000, even by one step, and a cable outside 0 to 4.
// The row with cable -1 at 5000 misses on both, and the extreme integers test the index check at
// the limits of int.
INSTANTIATE_TEST_SUITE_P(
    CoaxLossTable, GivesNoEntry,
    testing::Values(NoEntryRow{"RG 58 at 3000.0001", 0, 3000.0001},
                    NoEntryRow{"RG 58 just above 3000", 0, std::nextafter(3000.0, 4000.0)},
                    NoEntryRow{"RG 58 at 3200", 0, 3200.0}, NoEntryRow{"RG 62 at 3000.0001", 4, 3000.0001},
                    NoEntryRow{"RG 58 at infinity", 0, kInf}, NoEntryRow{"cable 5 at 100", 5, 100.0},
                    NoEntryRow{"cable -1 at 100", -1, 100.0}, NoEntryRow{"cable 5 at 0", 5, 0.0},
                    NoEntryRow{"cable -1 at 3000", -1, 3000.0}, NoEntryRow{"cable -1 at 5000", -1, 5000.0},
                    NoEntryRow{"largest cable index", std::numeric_limits<int>::max(), 10.0},
                    NoEntryRow{"smallest cable index", std::numeric_limits<int>::min(), 10.0}),
    RowName{});

TEST(CoaxLossTable, ConnectorLossWidensAsASingle)
{
    // 0.1f widens to about 0.10000000149, so doubling it gives 0.20000000298023224. A loss stored
    // as a double would give exactly 0.2 and fail both checks.
    const double two = 2 * static_cast<double>(LookupLineLoss(0, 10)->LossPerConnector);
    EXPECT_EQ(two, 0.20000000298023224);
    EXPECT_NE(two, 0.2);
    // Just above 200 is the band up to 400, where the loss is 0.3f; the next line does the same
    // for 0.4f at the top bound.
    EXPECT_EQ(static_cast<double>(LookupLineLoss(2, 200.0001)->LossPerConnector), 0.30000001192092896);
    EXPECT_EQ(static_cast<double>(LookupLineLoss(3, 3000)->LossPerConnector), 0.40000000596046448);
}

} // namespace
