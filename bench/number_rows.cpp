// SPDX-License-Identifier: MIT
#include "number_rows.h"

#include "core/numbers.h"

#include <charconv>
#include <chrono>
#include <string>

namespace quirsel::bench {

namespace {

// Entries as technicians type them, with the values the calculators meet.
const char *const kEntries[] = {
    "3",     "12.5",  "-0.25", "1000",        "3.16227766", "47",   "0.001",          "2e3",
    "60",    "-29.9", "0.5",   "1234567.891", "75",         "1.5",  "316.2277660168", "20",
};
// The vectors filled in NumberRows all get this length, so an index handed out by NsPerCall is
// valid in each of them.
constexpr size_t kMix = std::size(kEntries);

// Keeps the compiler from dropping work whose result is otherwise unused.
volatile double gSink = 0;

using Clock = std::chrono::steady_clock;

// Calls `once(i)` for i over the mix until some milliseconds have passed;
// nanoseconds per call.
template <typename Once>
double NsPerCall(const Once &once)
{
    constexpr auto kSlice = std::chrono::milliseconds(20);
    long long calls = 0;
    double sum = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration spent{};
    do {
        // The clock is read once per batch of 64 rounds, which is 1024 calls for 16 entries, so
        // its own cost hardly shows in the figure. The last batch is finished even when it runs
        // past the slice.
        for (int round = 0; round < 64; ++round)
            for (size_t i = 0; i < kMix; ++i)
                sum += once(i);
        calls += 64 * static_cast<long long>(kMix);
        spent = Clock::now() - start;
    } while (spent < kSlice);
    // Stored after the last clock reading, so the volatile write is not timed.
    gSink = sum;
    return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(calls);
}

// Times both sides in alternation, so that a drift in machine speed falls on both alike. Each gets
// `runs` samples in its own vector.
template <typename Rule, typename Standard>
Row Compare(std::string what, double target, int runs, const Rule &rule, const Standard &standard)
{
    Row row{.what = std::move(what), .unit = "ns", .target = target, .quirsel = {}, .baseline = {}, .skipped = {}};
    // These two results are discarded: they warm caches and branch prediction before the first
    // sample counts.
    NsPerCall(rule);
    NsPerCall(standard);
    for (int i = 0; i < runs; ++i) {
        // Swapping the order on odd runs keeps either side from always going second.
        if (i % 2 == 0) {
            row.quirsel.push_back(NsPerCall(rule));
            row.baseline.push_back(NsPerCall(standard));
        } else {
            row.baseline.push_back(NsPerCall(standard));
            row.quirsel.push_back(NsPerCall(rule));
        }
    }
    return row;
}

// Text that does not parse leaves value at 0, since the error code is not looked at.
double FromChars(const std::string &text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// T selects the float or the double overload of to_chars. The result mixes length and first
// character so that it depends on the text written: 12.5 with two decimals gives "12.50", hence 5
// + 49 = 54.
template <typename T>
double ToCharsFixed(T value, int decimals)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return static_cast<double>(result.ptr - text) + text[0];
}

} // namespace

// Prepares all inputs before any timing, so the measured lambdas only index into vectors. They
// capture by reference, which holds because Compare finishes with them before this function
// returns.
std::vector<Row> NumberRows(int runs)
{
    const NumberSymbols symbols = ItalianSymbols();
    std::vector<std::string> entries;
    std::vector<double> values;
    std::vector<float> singles;
    std::vector<Pattern> patterns;
    std::vector<std::string> results;      // as FormatByPattern writes them, Italian symbols
    std::vector<std::string> plainResults; // the same numbers as std::to_chars writes them
    for (size_t i = 0; i < kMix; ++i) {
        entries.emplace_back(kEntries[i]);
        values.push_back(FromChars(entries.back()));
        singles.push_back(static_cast<float>(values.back()));
        // The patterns are dealt out in turn and start again when there are fewer of them than
        // entries.
        patterns.push_back(kPatternsInUse[i % std::size(kPatternsInUse)]);
        results.push_back(FormatByPattern(values.back(), patterns.back(), symbols));
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, values.back(), std::chars_format::fixed,
                                       patterns.back().decimals());
        plainResults.emplace_back(text, end.ptr);
    }

    // A braced list is evaluated left to right, so the four comparisons run one after another and
    // never overlap.
    return {
        Compare("ParseNumber vs from_chars", 1.10, runs, [&](size_t i) { return ParseNumber(entries[i]); },
                [&](size_t i) { return FromChars(entries[i]); }),
        Compare("FormatByPattern double vs to_chars", 1.5, runs,
                [&](size_t i) {
                    // The string is created inside the timed call, so its construction counts
                    // towards the rule. The sum has the same form as in ToCharsFixed.
                    const std::string text = FormatByPattern(values[i], patterns[i], symbols);
                    return static_cast<double>(text.size()) + text[0];
                },
                [&](size_t i) { return ToCharsFixed(values[i], patterns[i].decimals()); }),
        Compare("FormatByPattern single vs to_chars", 1.5, runs,
                [&](size_t i) {
                    const std::string text = FormatByPattern(singles[i], patterns[i], symbols);
                    return static_cast<double>(text.size()) + text[0];
                },
                [&](size_t i) { return ToCharsFixed(singles[i], patterns[i].decimals()); }),
        Compare("ReadNumberText vs from_chars", 1.5, runs, [&](size_t i) { return ReadNumberText(results[i], symbols); },
                [&](size_t i) { return FromChars(plainResults[i]); }),
    };
}

} // namespace quirsel::bench
