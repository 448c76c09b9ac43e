// SPDX-License-Identifier: MIT
// Number rules: reading entries, writing and reading back results, and the
// general text forms, with "."/"," and with the Italian symbols.
#include "core/general_value.h"
#include "core/numbers.h"
#include "support/symbol_sets.h"
#include "support/core_test.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using namespace quirsel;
using tests::RowName;
using tests::SymbolsByName;

namespace {

using tests::PrintTo;

// The value that readings above the largest double must give; the non-finite tests feed it back in
// as a value to write.
constexpr double kInf = std::numeric_limits<double>::infinity();
using tests::kNarrowNoBreakSpace;

// Patterns are built at compile time, so the tests pick them by their text.
const Pattern &PatternByText(std::string_view text)
{
    // The match is on the whole text, so a row can name a pattern only as kPatternsInUse spells
    // it: "#0.##" and "##0.##" are two different patterns.
    for (const Pattern &p : kPatternsInUse)
        if (text == p.text())
            return p;
    // A string_view need not end in a null character, so the length goes along as the precision of
    // %.*s. The abort that follows ends the whole run, because a function returning a reference
    // has nothing to return for a mistyped pattern.
    std::fprintf(stderr, "pattern not in use: %.*s\n", int(text.size()), text.data());
    std::abort();
}

// Round brackets matter here: with braces, std::string would take the count and the character as a
// list of two characters.
std::string Repeated(std::size_t count, char c) { return std::string(count, c); }

// One reading and the double it must give. ParseNumberNeverGivesNaN shares the type but looks at
// the text alone, so the zeros in its rows are fillers and not expectations.
struct ParseRow {
    const char *name;
    // Owned text instead of a pointer, because several rows join pieces with Repeated and the
    // result has to outlive the table's construction.
    std::string text;
    double expected;
};

// Each row is a test of its own, so one wrong reading does not hide the others.
class ParseNumberReadsTheLeadingNumber : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseNumberReadsTheLeadingNumber, Reads)
{
    // The comparison is exact on purpose: a reader that is off by one unit in the last place
    // fails. Infinities of the same sign compare equal, and so do 0.0 and -0.0, so the sign of a
    // zero goes unchecked.
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().expected);
}

// Blanks, tabs and line feeds are skipped wherever they stand, so "1 2 3" is 123 and "1e5 0" is
// 1e50, while another character that does not fit ends the number: "1,5" is 1. For the hex ties,
// &H20000000000001 is 2^53 + 1, halfway between 2^53 and 2^53 + 2, and goes down to the even one;
// &H20000000000003 is 2^53 + 3 and goes up to 2^53 + 4. The "largest double" row has 53 one bits,
// and one more makes a tie that rounds up to infinity. The digits of 9007199254.740993 form 2^53 +
// 1.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumberReadsTheLeadingNumber,
    testing::Values(
        ParseRow{"empty", "", 0.0}, ParseRow{"blanks around", "  12.5  ", 12.5},
        ParseRow{"comma ends the number", "1,5", 1.0}, ParseRow{"blanks inside", "1 2 3", 123.0},
        ParseRow{"tab and line feed", "\t7\n0", 70.0}, ParseRow{"thousands with a blank", "1 000", 1000.0},
        ParseRow{"leading point", "-.5", -0.5}, ParseRow{"plus sign", "+4", 4.0},
        ParseRow{"exponent", "2e3", 2000.0}, ParseRow{"exponent D", "1D2", 100.0},
        ParseRow{"exponent d with sign", "5d-1", 0.5}, ParseRow{"exponent E plus", "1E+2", 100.0},
        ParseRow{"blank after the exponent letter", "2e 3", 2000.0},
        ParseRow{"blank inside the exponent", "1e5 0", 1e50}, ParseRow{"blank after the sign", "- 5", -5.0},
        ParseRow{"exponent D after decimals", "1.5D2", 150.0}, ParseRow{"inf is letters", "inf", 0.0},
        ParseRow{"signed infinity is letters", "-infinity", 0.0},
        ParseRow{"exponent without digits", "2e", 2.0}, ParseRow{"exponent sign without digits", "2e-", 2.0},
        ParseRow{"second point", "1.2.3", 1.2}, ParseRow{"trailing point", "3.", 3.0},
        ParseRow{"trailing letters", "12abc", 12.0}, ParseRow{"letters only", "abc", 0.0},
        ParseRow{"lone minus", "-", 0.0}, ParseRow{"lone point", ".", 0.0},
        ParseRow{"italian decimal not recognised", "70,5", 70.0}, ParseRow{"hex", "&H1F", 31.0},
        ParseRow{"hex lower case", "&hff", 255.0}, ParseRow{"hex past 32 bits, no wrap", "&HFFFFFFFF", 4294967295.0},
        ParseRow{"hex past 64 bits", "&H10000000000000000", 18446744073709551616.0},
        ParseRow{"hex without digits", "&H", 0.0}, ParseRow{"hex stops at non-digit", "&H1G", 1.0},
        ParseRow{"octal", "&O17", 15.0}, ParseRow{"octal lower case", "&o777", 511.0},
        ParseRow{"octal stops at 8", "&O78", 7.0}, ParseRow{"octal past 16 bits", "&O177777", 65535.0},
        ParseRow{"long mantissa", "0." + Repeated(300, '3'), 1.0 / 3.0},
        ParseRow{"leading zeros", Repeated(500, '0') + "42", 42.0},
        ParseRow{"many zeros after the point", "0." + Repeated(400, '0') + "1e401", 1.0},
        ParseRow{"above double range", "1e999", kInf}, ParseRow{"negative above range", "-1e999", -kInf},
        ParseRow{"huge exponent", "1e1000000000000000", kInf}, ParseRow{"below double range", "1e-999", 0.0},
        ParseRow{"zero with huge exponent", "0e999999", 0.0},
        ParseRow{"hex too large", "&H" + Repeated(300, 'F'), kInf},
        // Whole numbers wider than a double's 53 bits round once, to nearest,
        // ties to even, every digit counting.
        ParseRow{"hex tie rounds down to even", "&H20000000000001", 0x1p53},
        ParseRow{"hex tie rounds up to even", "&H20000000000003", 0x1.0000000000002p53},
        ParseRow{"hex above the tie rounds up", "&H200000000000011", 0x1.0000000000001p57},
        ParseRow{"hex tie in the first 16 digits", "&H100000000000008000", 0x1p68},
        ParseRow{"hex digit past the 16th breaks the tie", "&H100000000000008001", 0x1.0000000000001p68},
        ParseRow{"hex largest double", "&HFFFFFFFFFFFFF8" + Repeated(242, '0'), std::numeric_limits<double>::max()},
        ParseRow{"hex rounding up past the largest double", "&HFFFFFFFFFFFFFC" + Repeated(242, '0'), kInf},
        ParseRow{"octal tie rounds down to even", "&O4" + Repeated(16, '0') + "1", 0x1p53},
        ParseRow{"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        ParseRow{"subnormal", "5e-324", std::numeric_limits<double>::denorm_min()},
        // Near the top of the range, and with exponents between the largest
        // double's and the shortcut for hopeless ones: read digit by digit.
        ParseRow{"1D308 through the exponent letter D", "1D308", 1e308},
        ParseRow{"1e308 with a trailing blank", "1e308 ", 1e308},
        ParseRow{"1e309 just beyond the range", "1e309", kInf}, ParseRow{"1e350 beyond the range", "1e350", kInf},
        ParseRow{"-1e350 beyond the range", "-1e350", -kInf}, ParseRow{"1e400 beyond the range", "1e400", kInf},
        ParseRow{"1e-350 below the range", "1e-350", 0.0}, ParseRow{"1e-400 below the range", "1e-400", 0.0},
        ParseRow{"0.1e309 within the range", "0.1e309", 1e308},
        // Short numbers take one multiplication or division by a power of
        // ten; past the limits of that shortcut the digits or the power are
        // no longer exact, and one rounding would give a neighbour.
        ParseRow{"digits beyond 2^53", "9007199254.740993", 9007199254.740993},
        ParseRow{"ten to the 23rd", "3e23", 3e23}, ParseRow{"ten to the minus 23rd", "1e-23", 1e-23},
        ParseRow{"twenty digits, past 64 bits", "18446744073709551617", 18446744073709551617.0}),
    RowName{});

// Kept apart from the exact readings because NaN is unequal to everything, itself included. These
// entries spell special values, break off early or have exponents far too long for an integer
// type.
class ParseNumberNeverGivesNaN : public testing::TestWithParam<ParseRow> {};

// Only the absence of NaN is asserted, so a zero, a finite number or an infinity passes.
TEST_P(ParseNumberNeverGivesNaN, IsANumber) { EXPECT_FALSE(std::isnan(ParseNumber(GetParam().text))); }

// A million nines overflow any integer the exponent could be counted in. The positive and the
// negative exponent are both listed, since a wrapped count could turn one into the other.
INSTANTIATE_TEST_SUITE_P(Numbers, ParseNumberNeverGivesNaN,
                         testing::Values(ParseRow{"inf", "inf", 0}, ParseRow{"nan", "nan", 0},
                                         ParseRow{"hex float", "0x1p3", 0}, ParseRow{"ampersand alone", "&", 0},
                                         ParseRow{"minus hex", "-&H10", 0},
                                         ParseRow{"exponent of a million digits", "9e" + Repeated(1000000, '9'), 0},
                                         ParseRow{"negative exponent of a million digits",
                                                  "9e-" + Repeated(1000000, '9'), 0}),
                         RowName{});

// The number type is a parameter so that a single reaches FormatByPattern as a single. Widened to
// double first, it would bring along digits past its seventh.
template <typename Number>
struct FormatRow {
    const char *name;
    Number value;
    // Has to be the text of a pattern in use, or PatternByText stops the run.
    const char *pattern;
    // The short name that SymbolsByName looks up, such as "plain", "it" or "fr".
    const char *symbols;
    // A std::string, since the largest double needs 294 zeros from Repeated and the "fr" row joins
    // in a grouping symbol of several bytes.
    std::string expected;
};

using DoubleFormatRow = FormatRow<double>;
using SingleFormatRow = FormatRow<float>;

// FormatByPattern of a double or, for a single, of the single itself.
template <typename Number>
void ExpectPatternText(const FormatRow<Number> &row)
{
    // The type of row.value picks the overload, so the same line checks fifteen-digit rounding for
    // doubles and seven-digit rounding for singles.
    EXPECT_EQ(FormatByPattern(row.value, PatternByText(row.pattern), SymbolsByName(row.symbols)), row.expected);
}

// Rows here are doubles and round in two steps: first to fifteen significant digits, then to the
// decimals of the pattern.
class FormatByPatternDouble : public testing::TestWithParam<DoubleFormatRow> {};

TEST_P(FormatByPatternDouble, Writes) { ExpectPatternText(GetParam()); }

// Optional decimals that are zero vanish but the decimal symbol stays, so 1000 gives "1,000." and
// 5 gives "5.". The minus goes when nothing but zeros is left: -0.001 with two decimals is "0.",
// yet -0.005 is "-0.01". A carry can add a digit and a group, as 999999.999 becomes "1,000,000.".
// For 1.23456789012345678e20 the fifteen digits are 123456789012346, and six zeros fill the rest.
// The value 0.1449999999999995 lies below its half, so fifteen digits give 0.144999999999999 and
// then 0.14; rounding the sixteen-digit text instead would give 0.145 and then 0.15.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatByPatternDouble,
    testing::Values(
        DoubleFormatRow{"ratio", 3.16227766, "#,##0.###", "plain", "3.162"},
        DoubleFormatRow{"ratio, italian", 3.16227766, "#,##0.###", "it", "3,162"},
        DoubleFormatRow{"thousand", 1000.0, "#,##0.###", "plain", "1,000."},
        DoubleFormatRow{"thousand, italian", 1000.0, "#,##0.###", "it", "1.000,"},
        DoubleFormatRow{"whole", 5.0, "#0.##", "plain", "5."}, DoubleFormatRow{"half", 0.5, "#0.##", "plain", "0.5"},
        DoubleFormatRow{"negative", -29.9, "##0.##", "plain", "-29.9"},
        DoubleFormatRow{"below the decimals", 0.0001, "#0.###", "plain", "0."},
        DoubleFormatRow{"grouped millions", 1234567.891, "#,##0.##", "plain", "1,234,567.89"},
        DoubleFormatRow{"five decimals", 316.2277660168, "##0.#####", "plain", "316.22777"},
        DoubleFormatRow{"one", 1.0, "#,##0.###", "plain", "1."}, DoubleFormatRow{"zero", 0.0, "#0.##", "plain", "0."},
        DoubleFormatRow{"minus zero", -0.0, "#0.##", "plain", "0."},
        DoubleFormatRow{"negative rounding to zero", -0.001, "#0.##", "plain", "0."},
        DoubleFormatRow{"half up", 0.125, "#0.##", "plain", "0.13"},
        DoubleFormatRow{"negative half away from zero", -0.125, "#0.##", "plain", "-0.13"},
        DoubleFormatRow{"million grouped", 1000000.0, "#,##0.##", "plain", "1,000,000."},
        DoubleFormatRow{"million ungrouped", 1000000.0, "##0.#####", "plain", "1000000."},
        DoubleFormatRow{"carry into a new digit", 999.9996, "##0.###", "plain", "1000."},
        DoubleFormatRow{"carry through grouping", 999999.999, "#,##0.##", "plain", "1,000,000."},
        DoubleFormatRow{"digits past the fifteenth are zeros", 1.23456789012345678e20, "#,##0.##", "plain",
                        "123,456,789,012,346,000,000."},
        DoubleFormatRow{"six decimals grouped", 99770.006382, "##,##0.######", "plain", "99,770.006382"},
        DoubleFormatRow{"six decimals, smallest", 0.000001, "##,##0.######", "plain", "0.000001"},
        DoubleFormatRow{"six decimals, italian", 100000.0, "##,##0.######", "it", "100.000,"},
        DoubleFormatRow{"multi-byte grouping", 1234567.891, "#,##0.##", "fr",
                        std::string("1") + kNarrowNoBreakSpace + "234" + kNarrowNoBreakSpace + "567,89"},
        DoubleFormatRow{"largest double", std::numeric_limits<double>::max(), "#0.##", "plain",
                        "179769313486232" + Repeated(294, '0') + "."},
        DoubleFormatRow{"tiny", 5e-324, "##0.#####", "plain", "0."},
        // The first digit kept lies one place below the last decimal: the
        // half rounds it up into a decimal of its own.
        DoubleFormatRow{"0.0005 rounds up to the third decimal", 0.0005, "#0.###", "plain", "0.001"},
        DoubleFormatRow{"0.005 rounds up to the second decimal", 0.005, "#0.##", "plain", "0.01"},
        DoubleFormatRow{"-0.005 rounds away from zero", -0.005, "#0.##", "plain", "-0.01"},
        DoubleFormatRow{"0.0000005 rounds up to the sixth decimal", 0.0000005, "##,##0.######", "plain", "0.000001"},
        DoubleFormatRow{"0.0004999 stays below the half", 0.0004999, "#0.###", "plain", "0."},
        // Sixteen digits ending in 5 read back to the value, which lies
        // below or above that half of the fifteenth digit.
        DoubleFormatRow{"a sixteenth digit 5, the value below it", 0.1449999999999995, "#0.##", "plain", "0.14"},
        DoubleFormatRow{"a sixteenth digit 5, the value above it", 0.1249999999999995, "#0.##", "plain", "0.13"}),
    RowName{});

// The single-precision counterpart, with seven significant digits in place of fifteen before the
// pattern's decimals apply.
class FormatByPatternSingle : public testing::TestWithParam<SingleFormatRow> {};

TEST_P(FormatByPatternSingle, Writes) { ExpectPatternText(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatByPatternSingle,
    testing::Values(
        // The single nearest 30.0005 is 30.000499725...; as a 7-digit decimal it is 30.00050.
        SingleFormatRow{"seven digits first", 30.0005f, "##0.###", "plain", "30.001"},
        SingleFormatRow{"dBm of 3 dBW", 33.0f, "##0.###", "plain", "33."},
        SingleFormatRow{"a tenth", 0.1f, "#0.##", "plain", "0.1"},
        SingleFormatRow{"digits past the seventh are zeros", 16777217.0f, "##0.###", "plain", "16777220."},
        SingleFormatRow{"negative", -60.01f, "##0.##", "it", "-60,01"},
        SingleFormatRow{"grouped", 1234567.0f, "#,##0.##", "it", "1.234.567,"},
        // As a double, 0.3f is 0.30000001192...: seven digits keep it at 0.3.
        SingleFormatRow{"no double noise", 0.3f, "##0.#####", "plain", "0.3"},
        SingleFormatRow{"0.0005 rounds up to the third decimal", 0.0005f, "#0.###", "plain", "0.001"},
        // Singles that are exactly a half of the seventh digit: to the even digit.
        SingleFormatRow{"on the half of the seventh digit, down to even", 12345.125f, "##0.###", "plain", "12345.12"},
        SingleFormatRow{"on the half of the seventh digit, up to even", 12345.375f, "##0.###", "plain", "12345.38"}),
    RowName{});

// These inputs are decimal halves that binary cannot hold exactly, so they tell rounding by way of
// fifteen digits apart from rounding the held value directly.
TEST(FormatByPattern, RoundsHalvesAfterFifteenDigits)
{
    // 2.675 is held as 2.67499999999999982...; binary rounding would give 2.67.
    EXPECT_EQ(FormatByPattern(2.675, "#0.##", PlainSymbols()), "2.68");
    // 1.0005 is held as 1.000499999999999945...
    EXPECT_EQ(FormatByPattern(1.0005, "#0.###", PlainSymbols()), "1.001");
    // Seventeen digits would see ...0049999; fifteen see a clean half.
    EXPECT_EQ(FormatByPattern(0.285, "#0.##", PlainSymbols()), "0.29");
    // Below the half after fifteen digits stays below.
    EXPECT_EQ(FormatByPattern(0.12499999999999, "#0.##", PlainSymbols()), "0.12");
}

// One written text with the symbol set it was written in, and the double that must come back.
struct ReadRow {
    const char *name;
    // Owned, because the "fr" row is joined at run time around its multi-byte grouping symbol.
    std::string text;
    // The same text means different numbers in different sets: "3,162" is 3.162 in "it", where the
    // comma is the decimal symbol.
    const char *symbols;
    double expected;
};

// ReadNumberText differs from ParseNumber in that it knows the symbols: grouping is passed over,
// where ParseNumber stops at a comma.
class ReadNumberTextReads : public testing::TestWithParam<ReadRow> {};

TEST_P(ReadNumberTextReads, Reads)
{
    // Exact equality again, so the reader may not lose even the last bit of the nearest double.
    EXPECT_EQ(ReadNumberText(GetParam().text, SymbolsByName(GetParam().symbols)), GetParam().expected);
}

// The bare decimal symbol at the end, which FormatByPattern leaves on whole numbers, must be
// accepted: "1.000," in Italian is 1000. In "90.071.992.547.409,93" the digits taken together are
// 2^53 + 1, too many for a double to hold exactly before the decimals are scaled.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadNumberTextReads,
    testing::Values(ReadRow{"trailing decimal symbol", "1,000.", "plain", 1000.0},
                    ReadRow{"trailing decimal symbol, italian", "1.000,", "it", 1000.0},
                    ReadRow{"decimals", "3.162", "plain", 3.162}, ReadRow{"decimals, italian", "3,162", "it", 3.162},
                    ReadRow{"negative", "-29.9", "plain", -29.9},
                    ReadRow{"grouped with decimals", "1,234,567.89", "plain", 1234567.89},
                    ReadRow{"multi-byte grouping", std::string("1") + kNarrowNoBreakSpace + "234,5", "fr", 1234.5},
                    ReadRow{"empty", "", "plain", 0.0}, ReadRow{"zero", "0.", "plain", 0.0},
                    ReadRow{"digits beyond 2^53", "90.071.992.547.409,93", "it", 90071992547409.93},
                    ReadRow{"twenty digits, past 64 bits", "18.446.744.073.709.551.617,", "it",
                            18446744073709551617.0}),
    RowName{});

// Runs once for each symbol set and goes through patterns and values inside the test, so writer
// and reader are checked as a pair and not against fixed texts.
class ReadNumberTextReadsBackEveryPattern : public testing::TestWithParam<std::string_view> {};

TEST_P(ReadNumberTextReadsBackEveryPattern, RoundedToThePatternsDecimals)
{
    const NumberSymbols s = SymbolsByName(GetParam());
    // Chosen to cover zero, both signs, a decimal half, grouping and more decimals than some
    // patterns keep.
    const double values[] = {0, 1, -1, 0.5, 2.675, 1234.5678, -98765.4321, 1e6, 316227.766, 123456789.987654};
    for (const Pattern &pattern : kPatternsInUse) {
        for (double value : values) {
            const std::string text = FormatByPattern(value, pattern, s);
            // Ten to the number of decimals moves the last kept decimal to the units place, where
            // std::round can act on it.
            const double scale = std::pow(10.0, pattern.decimals());
            // std::round takes halves away from zero, as the patterns do. With two decimals 2.675
            // * 100 comes out as 267.5, which rounds to 268 and gives 2.68.
            const double expected = std::round(value * scale) / scale;
            // The expected value went through a multiplication and a division, so a relative error
            // of 1e-15 is allowed. For an expected zero the allowance is zero too, and the text
            // must read back as exactly 0.
            EXPECT_LE(std::fabs(ReadNumberText(text, s) - expected), std::fabs(expected) * 1e-15)
                << pattern.text() << " " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, ReadNumberTextReadsBackEveryPattern, testing::ValuesIn(tests::kSymbolSetNames),
                         [](const testing::TestParamInfo<std::string_view> &info) {
                             // GoogleTest wants a std::string as the name, and string_view does
                             // not convert to one by itself. The set names must therefore be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param);
                         });

// A general text row: a double for NumberText, a single for SingleText.
template <typename Number>
struct TextRow {
    const char *name;
    // Held in the type under test, so a single is already rounded to single precision before it is
    // written.
    Number value;
    const char *symbols;
    // Plain literals suffice here, as no row of either table builds its text from pieces.
    const char *expected;
};

using NumberTextRow = TextRow<double>;
using SingleTextRow = TextRow<float>;

// The general form uses no pattern: up to fifteen significant digits, no grouping and no trailing
// decimal symbol.
class NumberTextWrites : public testing::TestWithParam<NumberTextRow> {};

TEST_P(NumberTextWrites, Writes)
{
    EXPECT_EQ(NumberText(GetParam().value, SymbolsByName(GetParam().symbols)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTextWrites,
    testing::Values(NumberTextRow{"whole", 20.0, "plain", "20"}, NumberTextRow{"decimal", 3.5, "plain", "3.5"},
                    NumberTextRow{"decimal, italian", 3.5, "it", "3,5"},
                    NumberTextRow{"negative", -0.25, "plain", "-0.25"},
                    NumberTextRow{"minus zero", -0.0, "plain", "0"}, NumberTextRow{"entry", 70.01, "plain", "70.01"},
                    NumberTextRow{"fifteen digits", 0.1 + 0.2, "plain", "0.3"},
                    NumberTextRow{"no grouping", 123456789.123456789, "plain", "123456789.123457"},
                    NumberTextRow{"largest fixed", 999999999999999.0, "plain", "999999999999999"},
                    NumberTextRow{"rounds up to scientific", 999999999999999.9, "plain", "1E+15"},
                    NumberTextRow{"scientific", 1e15, "plain", "1E+15"},
                    NumberTextRow{"scientific mantissa", 2.5e20, "it", "2,5E+20"},
                    NumberTextRow{"three exponent digits", -1.5e300, "plain", "-1.5E+300"},
                    NumberTextRow{"small fixed", 0.0001, "plain", "0.0001"},
                    NumberTextRow{"small scientific", 0.00001, "plain", "1E-05"},
                    NumberTextRow{"a sixteenth digit 5, the value below it", 2.000000000000005, "plain", "2"},
                    NumberTextRow{"a sixteenth digit 5, the value above it", 1.000000000000005, "plain",
                                  "1.00000000000001"}),
    RowName{});

// The same form at single precision, where seven digits decide both the rounding and the change to
// scientific notation.
class SingleTextWrites : public testing::TestWithParam<SingleTextRow> {};

TEST_P(SingleTextWrites, Writes)
{
    EXPECT_EQ(SingleText(GetParam().value, SymbolsByName(GetParam().symbols)), GetParam().expected);
}

// 9999999 still fits seven digits and stays fixed, while 10000000 needs eight and becomes "1E+07".
// The single 123456.78 has six whole digits, which leaves one decimal: "123456.8".
INSTANTIATE_TEST_SUITE_P(
    Numbers, SingleTextWrites,
    testing::Values(SingleTextRow{"scientific", 12345678.9f, "plain", "1.234568E+07"},
                    SingleTextRow{"hundredth", 0.01f, "plain", "0.01"},
                    SingleTextRow{"hundred", 100.0f, "plain", "100"},
                    SingleTextRow{"seven digits", 123456.78f, "plain", "123456.8"},
                    SingleTextRow{"pattern decimals kept", 1234.57f, "it", "1234,57"},
                    SingleTextRow{"largest fixed", 9999999.0f, "plain", "9999999"},
                    SingleTextRow{"ten million", 10000000.0f, "plain", "1E+07"},
                    SingleTextRow{"negative", -14.93f, "plain", "-14.93"},
                    SingleTextRow{"radiated power", 97319530.0f, "plain", "9.731953E+07"}),
    RowName{});

// The readers give the nearest double even where a program has set another
// rounding mode (where the platform has one: not in the browser).
TEST(NumberReaders, GiveTheNearestDoubleInEveryRoundingMode)
{
    const NumberSymbols it = ItalianSymbols();
    // To-nearest stands last and outside the guards, so the list is never empty and the ordinary
    // mode is checked as well.
    const int modes[] = {
#ifdef FE_UPWARD
        FE_UPWARD,
#endif
#ifdef FE_DOWNWARD
        FE_DOWNWARD,
#endif
#ifdef FE_TOWARDZERO
        FE_TOWARDZERO,
#endif
        FE_TONEAREST};
    for (int mode : modes) {
        // A nonzero result means the mode could not be set. The mode then stays as it was, and a
        // run of the readers would prove nothing about the requested one.
        if (std::fesetround(mode) != 0)
            continue;
        // All four readings are taken before the mode is put back. The signs matter: rounding
        // upward enlarges 0.1 but shrinks -0.3, so a reader that depends on the mode is caught in
        // either direction.
        const double read[] = {ParseNumber("0.1"), ParseNumber("-0.3"), ReadNumberText("0,1", it),
                               ReadNumberText("-0,3", it)};
        // Restored before the expectations, so that neither GoogleTest's own number output nor a
        // later test runs in an altered mode.
        std::fesetround(FE_TONEAREST);
        // The mode goes into the message because the loop repeats the same four checks.
        EXPECT_EQ(read[0], 0.1) << mode;
        EXPECT_EQ(read[1], -0.3) << mode;
        EXPECT_EQ(read[2], 0.1) << mode;
        EXPECT_EQ(read[3], -0.3) << mode;
    }
}

TEST(NonFiniteValues, HaveNoText)
{
    const NumberSymbols s = PlainSymbols();
    // Both infinities and NaN are tried, since a comparison with a limit would catch the
    // infinities but is false for NaN.
    for (double value : {kInf, -kInf, std::nan("")}) {
        EXPECT_EQ(NumberText(value, s), "");
        // The conversion to float keeps an infinity infinite and a NaN a NaN, so the
        // single-precision writer meets the same three cases.
        EXPECT_EQ(SingleText(float(value), s), "");
        for (const Pattern &pattern : kPatternsInUse) {
            EXPECT_EQ(FormatByPattern(value, pattern, s), "") << pattern.text();
            // The cast selects the overload for singles; the line before it covers the one for
            // doubles.
            EXPECT_EQ(FormatByPattern(float(value), pattern, s), "") << pattern.text();
        }
    }
}

// The power level tests rest on this conversion: whether an entry just past a limit is refused
// depends on the single it rounds to.
TEST(ToSingle, RoundsToNearestAndOverflowsToInfinity)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    // Singles near 50 are 2^-18 apart, about 0.0000038. An excess of 0.000001 is less than half of
    // that and falls back to 50, while 0.000002 is more than half and reaches the next single.
    EXPECT_EQ(ToSingle(50.000001), 50.0f);
    EXPECT_GT(ToSingle(50.000002), 50.0f);
    EXPECT_EQ(ToSingle(3.4e38), 3.4e38f);
    // Widening the largest single to double is exact, so coming back must return the very same
    // value.
    EXPECT_EQ(ToSingle(double(kMax)), kMax);
    // Singles just below the top are 2^104 apart, so half a step is 2^103, and 2^102 is only a
    // quarter.
    EXPECT_EQ(ToSingle(double(kMax) + 0x1p102), kMax); // below the halfway point
    // Exactly halfway between the largest single and the next power of two:
    // the tie goes to the even neighbour, which lies beyond the range.
    EXPECT_TRUE(std::isinf(ToSingle(double(kMax) + 0x1p103)));
    EXPECT_TRUE(std::isinf(ToSingle(-(double(kMax) + 0x1p103))));
    // std::isinf does not tell the sign, so a separate check makes sure the overflow went to minus
    // infinity.
    EXPECT_LT(ToSingle(-(double(kMax) + 0x1p103)), 0);
    EXPECT_TRUE(std::isinf(ToSingle(3.5e38)));
    EXPECT_LT(ToSingle(-1e300), 0);
    EXPECT_TRUE(std::isinf(ToSingle(-1e300)));
    // The smallest single above zero is about 1.4e-45; 1e-50 is far less than half of it and
    // becomes 0.
    EXPECT_EQ(ToSingle(1e-50), 0.0f);
}

TEST(GeneralValue, ReadsTextsBackAndUnsetAsZero)
{
    const NumberSymbols it = ItalianSymbols();
    GeneralValue value;
    // A fresh value counts as unset, reads as 0 and shows an empty caption. The order of the steps
    // matters, since each set call below replaces what the value held before.
    EXPECT_TRUE(value.isUnset());
    EXPECT_EQ(value.number(it), 0.0);
    EXPECT_EQ(value.caption(it), "");
    value.setText(FormatByPattern(1412.538, "#,##0.###", it));
    // The caption of a text is the text as it was set, grouping included, where a number's caption
    // would have none.
    EXPECT_EQ(value.caption(it), "1.412,538");
    // Reading the number back takes the symbols the text was written with: in "1.412,538" the
    // point groups and the comma starts the decimals.
    EXPECT_EQ(value.number(it), 1412.538);
    value.setNumber(2.5);
    EXPECT_EQ(value.caption(it), "2,5");
    // A value set as a single keeps seven digits in its caption. Held as the double 12345679, it
    // would be written in full.
    value.setSingle(12345678.9f);
    EXPECT_EQ(value.caption(it), "1,234568E+07");
}

} // namespace
