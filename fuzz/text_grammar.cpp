// SPDX-License-Identifier: MIT
#include "text_grammar.h"
#include "reference_reader.h"

#include <cmath>
#include <string>

namespace quirsel::check {

namespace {

// Checks number texts with a cursor that moves from left to right: Eat and Digits advance the
// index past a symbol or a run of digits, and the two grammar checks accept only if the cursor
// ends exactly at the end of the text. ValueOf uses the same Eat to turn the program's symbols
// into plain notation for the reference reader.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Eat(std::string_view text, size_t &i, std::string_view symbol)
{
    // An empty symbol must not match: it would succeed without advancing, and the loops in
    // IsPatternText and ValueOf would not end.
    if (symbol.empty() || text.substr(i, symbol.size()) != symbol)
        return false;
    i += symbol.size();
    return true;
}

size_t Digits(std::string_view text, size_t &i)
{
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i - start;
}

} // namespace

bool IsPatternText(std::string_view text, bool grouping, int decimals, const NumberSymbols &symbols)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    const size_t wholeStart = i;
    const size_t first = Digits(text, i);
    // A whole part is required and a leading zero must stand alone: "0.5" passes this test, ".5"
    // and "007" do not.
    if (first == 0 || (first > 1 && text[wholeStart] == '0'))
        return false;
    if (grouping && !symbols.grouping.empty()) {
        // With grouping by ",", "1,234." passes, but "1234." has too long a first group and
        // "12,34." too short a second one.
        if (first > 3)
            return false;
        while (Eat(text, i, symbols.grouping)) {
            if (text[wholeStart] == '0' || Digits(text, i) != 3)
                return false;
        }
    }
    const bool zeroWhole = first == 1 && text[wholeStart] == '0';
    // The decimal symbol is required even without a fraction, so a whole five is "5." and not "5".
    if (!Eat(text, i, symbols.decimal))
        return false;
    const size_t fraction = Digits(text, i);
    if (i != text.size() || fraction > size_t(decimals))
        return false;
    if (fraction > 0 && text[i - 1] == '0')
        return false;
    // A fraction that got this far ends in a nonzero digit, so only "-0." is a negative zero;
    // "-0.01" passes.
    return !(negative && zeroWhole && fraction == 0);
}

bool IsPatternText(std::string_view text, const Pattern &pattern, const NumberSymbols &symbols)
{
    return IsPatternText(text, pattern.grouping(), pattern.decimals(), symbols);
}

bool IsGeneralText(std::string_view text, int digits, const NumberSymbols &symbols)
{
    // Zero is accepted here because the test for a nonzero digit below would refuse it; "-0" is
    // refused there.
    if (text == "0")
        return true;
    size_t i = 0;
    if (!text.empty() && text[0] == '-')
        ++i;
    const size_t wholeStart = i;
    const size_t whole = Digits(text, i);
    if (whole == 0 || (whole > 1 && text[wholeStart] == '0'))
        return false;
    size_t significant = text[wholeStart] == '0' ? 0 : whole;
    bool nonZeroSeen = significant > 0;
    if (Eat(text, i, symbols.decimal)) {
        const size_t fractionStart = i;
        const size_t fraction = Digits(text, i);
        if (fraction == 0 || text[i - 1] == '0')
            return false;
        // Zeros ahead of the first nonzero digit do not count: "0.00123" has 3 significant digits,
        // "120.05" has 5.
        for (size_t k = fractionStart; k < i; ++k) {
            nonZeroSeen = nonZeroSeen || text[k] != '0';
            if (nonZeroSeen)
                ++significant;
        }
    }
    if (!nonZeroSeen || significant > size_t(digits))
        return false;
    if (i < text.size() && text[i] == 'E') {
        ++i;
        // The scientific form needs one nonzero digit in front and an explicit sign in the
        // exponent.
        if (whole != 1 || text[wholeStart] == '0' || i >= text.size() || (text[i] != '+' && text[i] != '-'))
            return false;
        ++i;
        const size_t exponentStart = i;
        // Two exponent digits at least, padded only up to two: "E+05" and "E+100" pass, "E+5" and
        // "E+005" do not.
        if (Digits(text, i) < 2 || (i - exponentStart > 2 && text[exponentStart] == '0'))
            return false;
    }
    return i == text.size();
}

double ValueOf(std::string_view text, const NumberSymbols &symbols)
{
    std::string plain;
    for (size_t i = 0; i < text.size();) {
        // With "." for grouping and "," for decimals, "1.234,5" becomes "1234.5". Digits, signs
        // and E are kept out of the grouping test so that they always reach the plain text.
        if (Eat(text, i, symbols.decimal)) {
            plain += '.';
        } else if (!IsDigit(text[i]) && text[i] != '-' && text[i] != '+' && text[i] != 'E' && Eat(text, i, symbols.grouping)) {
            continue;
        } else {
            plain += text[i++];
        }
    }
    double value = 0;
    const auto result = ReferenceFromChars(plain.data(), plain.data() + plain.size(), value);
    // The reader may leave value untouched when out of range, so the text decides: a negative
    // exponent means too small, anything else too large.
    if (result.ec == std::errc::result_out_of_range) {
        if (plain.find("E-") != std::string::npos)
            return 0.0;
        return plain[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

} // namespace quirsel::check
