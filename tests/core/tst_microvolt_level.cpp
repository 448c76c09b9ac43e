// SPDX-License-Identifier: MIT
// The microvolt level conversions apart from the window: every worked
// example of both directions, their refusals, and what they store.
#include "core/microvolt_level.h"
#include "support/core_test.h"
#include "support/symbol_sets.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace quirsel;
using tests::RowName;
using tests::SymbolsByName;
using tests::Written;

namespace {

using tests::PrintTo;

// The direction names the unit typed in: kUV takes microvolts and yields decibels, kDB takes
// decibels and yields microvolts.
constexpr auto kUV = MicrovoltDirection::Microvolts;
constexpr auto kDB = MicrovoltDirection::DecibelMicrovolts;

// One entry typed into a fresh window and what must come back. The symbols field names a set of
// number symbols: with "it" the result is written with a decimal comma, with "plain" a point.
struct ConversionRow {
    const char *name;
    MicrovoltDirection direction;
    const char *symbols;
    const char *entry;
    const char *lblout; // null: left as it was
    std::optional<Warning> warning;
};

class EachDirectionShows : public testing::TestWithParam<ConversionRow> {};

TEST_P(EachDirectionShows, ItsResult)
{
    const ConversionRow &row = GetParam();
    // Each row starts with its own store, so no result depends on the rows before it.
    MicrovoltLevelStore store;
    const MicrovoltLevelResult r = ConvertMicrovoltLevel(store, row.direction, row.entry, SymbolsByName(row.symbols));
    EXPECT_EQ(r.warning, row.warning);
    // An empty result is a statement of its own: it tells the caller to leave the label unchanged,
    // which is different from showing an empty text or 0.
    EXPECT_EQ(r.lblout, Written(row.lblout));
}

// Default-constructed and therefore empty: the entry is converted without a warning.
const std::optional<Warning> kAccepted;

// The level is 20 times the decimal logarithm of the microvolts, to two decimals without trailing
// zeros: 2 gives 6.0206, shown as 6.02. Empty, zero and unreadable entries count as 1 and give 0.
// A negative entry warns but still yields that 0, whereas 1e999, too large for a double, warns and
// yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Microvolts, EachDirectionShows,
    testing::Values(ConversionRow{"empty box", kUV, "plain", "", "0", kAccepted},
                    ConversionRow{"0 counts as 1", kUV, "plain", "0", "0", kAccepted},
                    ConversionRow{"1", kUV, "plain", "1", "0", kAccepted},
                    ConversionRow{"2", kUV, "plain", "2", "6.02", kAccepted},
                    ConversionRow{"10", kUV, "plain", "10", "20", kAccepted},
                    ConversionRow{"60", kUV, "plain", "60", "35.56", kAccepted},
                    ConversionRow{"1000", kUV, "plain", "1000", "60", kAccepted},
                    ConversionRow{"1000000", kUV, "plain", "1000000", "120", kAccepted},
                    ConversionRow{"1e12, no upper limit", kUV, "plain", "1e12", "240", kAccepted},
                    ConversionRow{"1e99", kUV, "plain", "1e99", "1980", kAccepted},
                    ConversionRow{"0.5", kUV, "plain", "0.5", "-6.02", kAccepted},
                    ConversionRow{"0.001", kUV, "plain", "0.001", "-60", kAccepted},
                    // Just above and below one microvolt: the first digit kept
                    // lies one place below the last decimal and rounds up.
                    ConversionRow{"1.0006", kUV, "plain", "1.0006", "0.01", kAccepted},
                    ConversionRow{"0.9994", kUV, "plain", "0.9994", "-0.01", kAccepted},
                    ConversionRow{"1,5 reads as 1", kUV, "plain", "1,5", "0", kAccepted},
                    ConversionRow{"letters only", kUV, "plain", "abc", "0", kAccepted},
                    ConversionRow{"-5 counts as 1 after the warning", kUV, "plain", "-5", "0", kNegativeValues},
                    ConversionRow{"-1e999 counts as 1 after the warning", kUV, "plain", "-1e999", "0",
                                  kNegativeValues},
                    ConversionRow{"1e999 has no level", kUV, "plain", "1e999", nullptr, kNotComputable},
                    ConversionRow{"2, italian", kUV, "it", "2", "6,02", kAccepted},
                    ConversionRow{"0.5, italian", kUV, "it", "0.5", "-6,02", kAccepted},
                    ConversionRow{"1000000, italian", kUV, "it", "1000000", "120", kAccepted}),
    RowName{});

// The way back is 10 to the power of the entry divided by 20: 6 gives 1.99526, which rounds to
// 2.00 and is shown as 2. Entries from 0 to 120 inclusive are converted. Outside that range there
// is a warning and no result, so a negative entry is treated differently from the microvolt
// direction. Empty or unreadable entries count as 0 and give 1.
INSTANTIATE_TEST_SUITE_P(
    DecibelMicrovolts, EachDirectionShows,
    testing::Values(ConversionRow{"empty box", kDB, "plain", "", "1", kAccepted},
                    ConversionRow{"0", kDB, "plain", "0", "1", kAccepted},
                    ConversionRow{"1", kDB, "plain", "1", "1.12", kAccepted},
                    ConversionRow{"3", kDB, "plain", "3", "1.41", kAccepted},
                    ConversionRow{"6", kDB, "plain", "6", "2", kAccepted},
                    ConversionRow{"12", kDB, "plain", "12", "3.98", kAccepted},
                    ConversionRow{"50", kDB, "plain", "50", "316.23", kAccepted},
                    ConversionRow{"60: no grouping, no decimal symbol", kDB, "plain", "60", "1000", kAccepted},
                    ConversionRow{"66", kDB, "plain", "66", "1995.26", kAccepted},
                    ConversionRow{"90", kDB, "plain", "90", "31622.78", kAccepted},
                    ConversionRow{"110: seven digits of a single", kDB, "plain", "110", "316227.8", kAccepted},
                    ConversionRow{"119.99", kDB, "plain", "119.99", "998849.4", kAccepted},
                    ConversionRow{"120", kDB, "plain", "120", "1000000", kAccepted},
                    ConversionRow{"letters only", kDB, "plain", "abc", "1", kAccepted},
                    ConversionRow{"120.01", kDB, "plain", "120.01", nullptr, kMaxDecibelMicrovolts},
                    ConversionRow{"1e999", kDB, "plain", "1e999", nullptr, kMaxDecibelMicrovolts},
                    ConversionRow{"-1", kDB, "plain", "-1", nullptr, kNegativeValues},
                    ConversionRow{"-1e999", kDB, "plain", "-1e999", nullptr, kNegativeValues},
                    ConversionRow{"3, italian", kDB, "it", "3", "1,41", kAccepted},
                    ConversionRow{"90, italian", kDB, "it", "90", "31622,78", kAccepted},
                    ConversionRow{"110, italian", kDB, "it", "110", "316227,8", kAccepted}),
    RowName{});

// The trace can be longer than the keys, because a keystroke that warns adds two elements: the
// message with the text it appears over, then the text shown afterwards.
struct KeystrokeRow {
    const char *name;
    MicrovoltDirection direction;
    const char *keys;
    std::vector<std::string> trace; // each change's result, a warning as "message over result"
};

class TheResultFollowsEachKeystroke : public testing::TestWithParam<KeystrokeRow> {};

TEST_P(TheResultFollowsEachKeystroke, Traces)
{
    const KeystrokeRow &row = GetParam();
    const NumberSymbols s = PlainSymbols();
    // One store serves all keystrokes of a row, as in a window that stays open, so each conversion
    // runs on what the previous one left behind.
    MicrovoltLevelStore store;
    std::string shown;
    std::vector<std::string> seen;
    const std::string keys = row.keys;
    // Converts every prefix of the keys in turn, starting with the first character; the empty box
    // is not part of the trace.
    for (size_t typed = 1; typed <= keys.size(); ++typed) {
        const MicrovoltLevelResult r = ConvertMicrovoltLevel(store, row.direction, keys.substr(0, typed), s);
        // The warning is recorded before shown is updated, so "over" quotes the text still on
        // display when the message appears. Moving this below the next step would quote the new
        // result instead.
        if (r.warning)
            seen.push_back(std::string(r.warning->message) + " over " + shown);
        if (r.lblout)
            shown = *r.lblout;
        seen.push_back(shown);
    }
    EXPECT_EQ(seen, row.trace);
}

// For 120.5 the prefixes 1, 12, 120 and "120." give four results, and the last key passes the
// limit: the message appears over 1000000, which then stays. For -5 the lone minus sign counts as
// 1 and gives 0, and the 5 brings the warning, followed by 0 again.
INSTANTIATE_TEST_SUITE_P(
    MicrovoltLevel, TheResultFollowsEachKeystroke,
    testing::Values(KeystrokeRow{"120.5 in dBµV",
                                 kDB,
                                 "120.5",
                                 {"1.12", "3.98", "1000000", "1000000", "dBmicroV max = 120 over 1000000", "1000000"}},
                    KeystrokeRow{"-5 in µV", kUV, "-5", {"0", "NON ESISTONO VALORI NEGATIVI over 0", "0"}}),
    RowName{});

TEST(MicrovoltLevel, EachDirectionHasItsCaptions)
{
    EXPECT_EQ(CaptionsFor(kUV).lblinput, "DIGITARE I microvolt");
    EXPECT_EQ(CaptionsFor(kUV).lbloutput, "CORRISPONDE A dBmicrovolt : ");
    EXPECT_EQ(CaptionsFor(kDB).lblinput, "DIGITARE I dBmicrovolt");
    EXPECT_EQ(CaptionsFor(kDB).lbloutput, "CORRISPONDE A microvolt");
}

// What the store held before: a refusal leaves it there.
constexpr float kEarlierResult = 42.0f;

// The entry is kept as a double and the result as a float, so expected results are float literals
// and are compared exactly.
struct StoreRow {
    const char *name;
    MicrovoltDirection direction;
    const char *entry;
    double entered;
    float lastResult;
};

class StoresTheEntryAndTheSingleShown : public testing::TestWithParam<StoreRow> {};

TEST_P(StoresTheEntryAndTheSingleShown, Stores)
{
    const StoreRow &row = GetParam();
    MicrovoltLevelStore store;
    // Seeds the store with a value that no accepted row produces. Finding it afterwards means the
    // conversion did not write a result.
    store.lastResult = kEarlierResult;
    const NumberSymbols s = PlainSymbols();
    const MicrovoltLevelResult result = ConvertMicrovoltLevel(store, row.direction, row.entry, s);
    EXPECT_EQ(store.entered.number(s), row.entered);
    EXPECT_EQ(store.lastResult, row.lastResult);
    // Ties the two outputs together: a text is returned exactly when lastResult was replaced. This
    // works only while no accepted row expects 42.
    EXPECT_EQ(result.lblout.has_value(), row.lastResult != kEarlierResult);
}

// In microvolts the replacement 1 is stored instead of 0 or -5, while refused entries stay as
// typed, infinity included. The stored result is already rounded to two decimals, 6.02 rather than
// 6.0206. For 110 it is the single nearest 316227.77, although the label shows only seven digits,
// 316227.8.
INSTANTIATE_TEST_SUITE_P(
    MicrovoltLevel, StoresTheEntryAndTheSingleShown,
    testing::Values(StoreRow{"µV 2", kUV, "2", 2.0, 6.02f}, StoreRow{"µV 0 becomes 1", kUV, "0", 1.0, 0.0f},
                    StoreRow{"µV -5 becomes 1", kUV, "-5", 1.0, 0.0f},
                    StoreRow{"µV 1e999 refused", kUV, "1e999", std::numeric_limits<double>::infinity(),
                             kEarlierResult},
                    StoreRow{"dBµV 110: single of 316227.77", kDB, "110", 110.0, 316227.77f},
                    StoreRow{"dBµV -1 kept as typed, refused", kDB, "-1", -1.0, kEarlierResult},
                    StoreRow{"dBµV 120.01 refused", kDB, "120.01", 120.01, kEarlierResult}),
    RowName{});

} // namespace
