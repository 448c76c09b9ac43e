// SPDX-License-Identifier: MIT
#include "numeric/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace quirsel {

namespace {

// Converts numbers to text and back. ParseNumber and ReadNumberText gather the digits of a text
// into a plain form and leave the rounding to std::from_chars. In the other direction ToDecimal
// splits a magnitude into digits and an exponent, at 15 significant digits for a double and 7 for
// a float; FormatDecimal then lays them out under a pattern and GeneralText in a free form. No
// state is kept between calls, and the sign travels apart from the digits until the end.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Zero is a valid digit value, so -1 marks a character outside the base; ReadRadix ends its digit
// run there.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A whole number written in base 16 or 8, read exactly and rounded once to
// the nearest double (infinite when it is too large).
double ReadRadix(std::string_view s, int base)
{
    // Both bases end up as hexadecimal digits because from_chars can round those correctly in one
    // step. Reading stops at the first character that is not a digit of the base, and what follows
    // is ignored.
    std::string hex;
    size_t n = 0;
    if (base == 16) {
        while (n < s.size() && HexValue(s[n]) >= 0)
            ++n;
        hex.assign(s.substr(0, n));
    } else {
        while (n < s.size() && s[n] >= '0' && s[n] <= '7')
            ++n;
        // Octal digits to bits, then bits to hexadecimal digits.
        std::string bits;
        bits.reserve(n * 3 + 3);
        for (size_t i = 0; i < n; ++i) {
            const int d = s[i] - '0';
            bits += char('0' + ((d >> 2) & 1));
            bits += char('0' + ((d >> 1) & 1));
            bits += char('0' + (d & 1));
        }
        // Pads on the left to whole groups of four bits, which leaves the value unchanged. Octal
        // 17 gives 001111, padded to 00001111, so the digits are "0f" and the result is 15.
        bits.insert(0, (4 - bits.size() % 4) % 4, '0');
        static constexpr char kHex[] = "0123456789abcdef";
        for (size_t i = 0; i < bits.size(); i += 4) {
            const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2
                          + (bits[i + 3] - '0');
            hex += kHex[v];
        }
    }
    // Covers a prefix without digits as well as a run of zeros: both give 0.
    const size_t first = hex.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0;
    hex.erase(0, first);
    double value = 0.0;
    const auto result = std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
    // from_chars leaves the value untouched when it is out of range, so without this test a huge
    // entry would come back as 0.
    if (result.ec == std::errc::result_out_of_range)
        return std::numeric_limits<double>::infinity();
    return value;
}

// The significant digits and decimal exponent of |value|: value is
// d0.d1d2... times ten to the exponent, with `digits` significant digits.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Expects a finite magnitude without a sign: the text of an infinity has no 'e' to split at.
// 1234.5 at 7 digits is written "1.234500e+03", which gives the digits "1234500" and the exponent
// 3.
template <typename T>
Decimal ToDecimal(T magnitude, int significant)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    Decimal d;
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (IsDigit(text[i]))
            d.digits += text[i];
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    d.exponent = exponent;
    return d;
}

// Takes bare whole digits and puts the symbol wherever a multiple of three digits remains:
// "1234567" becomes "1.234.567" with a point. The first position is excluded, or "123456" would
// begin with a symbol.
std::string Group(const std::string &digits, const std::string &grouping)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * grouping.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += grouping;
        out += digits[i];
    }
    return out;
}

std::string FormatDecimal(const Decimal &d, bool negative, const Pattern &pattern,
                          const NumberSymbols &symbols)
{
    // Lay the digits out around the decimal point.
    std::string whole;
    std::string fraction;
    if (d.exponent >= 0) {
        // Exponent 2 means three whole digits. If the exponent asks for more digits than there
        // are, zeros fill the gap.
        const size_t wholeLength = static_cast<size_t>(d.exponent) + 1;
        if (d.digits.size() >= wholeLength) {
            whole = d.digits.substr(0, wholeLength);
            fraction = d.digits.substr(wholeLength);
        } else {
            whole = d.digits + std::string(wholeLength - d.digits.size(), '0');
        }
    } else {
        // The whole part stays empty here and becomes "0" further down. 0.05 has exponent -2, so
        // one zero goes before its digits.
        fraction = std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }

    // Round to the pattern's decimals, halves away from zero, on the digits.
    const size_t places = static_cast<size_t>(pattern.decimals());
    // The digits were already rounded to 15 or 7 places, which hides binary residue: the double
    // 2.675 lies just below that value, yet its digits read 2.67500000000000 and it gives 2.68 at
    // two places.
    const bool roundUp = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(std::min(fraction.size(), places), '0');
    // The fraction must be exactly `places` long, because the split after a carry counts that many
    // digits from the right.
    fraction.resize(places, '0');
    if (roundUp) {
        // Whole and fraction are joined so a carry can cross the point. 9.96 at one place starts
        // as "99", turns to "00", gains a leading 1 as "100", and splits into "10" and "0".
        std::string all = whole + fraction;
        size_t i = all.size();
        while (i > 0) {
            --i;
            if (all[i] == '9') {
                all[i] = '0';
            } else {
                ++all[i];
                break;
            }
            if (i == 0)
                all.insert(all.begin(), '1');
        }
        whole = all.substr(0, all.size() - places);
        fraction = all.substr(all.size() - places);
    }

    const size_t firstWhole = whole.find_first_not_of('0');
    whole = firstWhole == std::string::npos ? "0" : whole.substr(firstWhole);
    // Trailing zeros are dropped, so the pattern's decimals are a maximum and not a fixed width.
    const size_t lastFraction = fraction.find_last_not_of('0');
    fraction.resize(lastFraction == std::string::npos ? 0 : lastFraction + 1);

    std::string out;
    // The sign is decided after rounding, so -0.001 at two places does not show a minus before a
    // zero.
    if (negative && (whole != "0" || !fraction.empty()))
        out += '-';
    out += pattern.grouping() ? Group(whole, symbols.grouping) : whole;
    // The decimal symbol is written even when no fraction is left: 5 becomes "5," with the Italian
    // symbols.
    out += symbols.decimal;
    out += fraction;
    return out;
}

// Writes scientific form from exponent `scientificFrom` upwards and below -4, plain form between.
// 0.0001 stays plain, while 0.00001 becomes "1E-05".
std::string GeneralText(const Decimal &d, bool negative, int scientificFrom,
                        const NumberSymbols &symbols)
{
    std::string digits = d.digits;
    // A zero has no other digit, so it returns here before a sign or exponent can be added.
    const size_t last = digits.find_last_not_of('0');
    if (last == std::string::npos)
        return "0";
    digits.resize(last + 1);

    std::string out = negative ? "-" : "";
    if (d.exponent >= scientificFrom || d.exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += symbols.decimal;
            out.append(digits, 1);
        }
        const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
        out += d.exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits.
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (d.exponent >= 0) {
        const size_t wholeLength = static_cast<size_t>(d.exponent) + 1;
        if (digits.size() > wholeLength) {
            out.append(digits, 0, wholeLength);
            out += symbols.decimal;
            out.append(digits, wholeLength);
        } else {
            out += digits;
            // Restores the whole zeros trimmed above: 1200 has digits "12" and exponent 3, so two
            // zeros follow.
            out.append(wholeLength - digits.size(), '0');
        }
    } else {
        out += '0';
        out += symbols.decimal;
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out += digits;
    }
    return out;
}

// An empty symbol never matches, so a locale without one cannot insert a stray point. `at` may
// equal the text's length but not exceed it, since substr would throw.
bool StartsWith(std::string_view text, size_t at, std::string_view prefix)
{
    return !prefix.empty() && text.substr(at, prefix.size()) == prefix;
}

} // namespace

NumberSymbols PlainSymbols() { return {".", ","}; }

NumberSymbols ItalianSymbols() { return {",", "."}; }

// Reads the longest leading number and ignores the rest. The decimal point is '.' whatever the
// locale, so "1,5" gives 1.
double ParseNumber(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    // Blanks are removed wherever they stand, so "1 234" reads as 1234.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            s += c;

    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return ReadRadix(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o')
            return ReadRadix(std::string_view(s).substr(2), 8);
    }

    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string digits;
    const size_t start = i;
    while (i < s.size() && IsDigit(s[i]))
        digits += s[i++];
    // The number of digits before the point, kept because `digits` runs on across it.
    const long long pointAt = static_cast<long long>(i - start);
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            digits += s[i++];
    }
    if (digits.empty())
        return 0.0;

    // The exponent saturates: past a billion the value is out of range anyway.
    long long exponent = 0;
    // D is accepted as an exponent letter like E. A letter with no digits after it leaves the
    // exponent at 0, so "5E" is 5.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        bool exponentNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponentNegative = s[j] == '-';
            ++j;
        }
        while (j < s.size() && IsDigit(s[j])) {
            exponent = std::min(exponent * 10 + (s[j] - '0'), 1'000'000'000LL);
            ++j;
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    const double zero = negative ? -0.0 : 0.0;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return zero;
    const size_t last = digits.find_last_not_of('0');
    // value = significant digits times ten to `scale`
    const std::string significant = digits.substr(first, last - first + 1);
    // "0012.50E3" gives the digits "001250" with the point after 4 of them. The significant part
    // "125" ends at index 4, so scale is 3 + 4 - 4 - 1 = 2, and 125e2 is 12500.
    const long long scale = exponent + pointAt - static_cast<long long>(last) - 1;
    const long long order = scale + static_cast<long long>(significant.size()); // value < 10^order
    const double infinity = negative ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    // The limits lie well outside a double's range, so clear cases end here and from_chars decides
    // those near the edge.
    if (order > 400)
        return infinity;
    if (order < -400)
        return zero;

    const std::string normal = significant + "e" + std::to_string(scale);
    double value = 0.0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // Overflow and underflow share one error code; the sign of `order` tells them apart.
    if (result.ec == std::errc::result_out_of_range)
        return order > 0 ? infinity : zero;
    return negative ? -value : value;
}

// A value that is not finite gives an empty text.
std::string FormatByPattern(double value, const Pattern &pattern, const NumberSymbols &symbols)
{
    if (!std::isfinite(value))
        return {};
    return FormatDecimal(ToDecimal(std::fabs(value), 15), std::signbit(value), pattern, symbols);
}

std::string FormatByPattern(float value, const Pattern &pattern, const NumberSymbols &symbols)
{
    if (!std::isfinite(value))
        return {};
    return FormatDecimal(ToDecimal(std::fabs(value), 7), std::signbit(value), pattern, symbols);
}

// Reads back text written with the given symbols: "1.234,5" with the Italian ones is 1234.5.
double ReadNumberText(std::string_view text, const NumberSymbols &symbols)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    std::string number;
    // A grouping symbol is skipped only when a digit follows, and group lengths are not checked.
    // If both symbols are the same, it counts as the decimal one.
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            number += text[i++];
        } else if (symbols.grouping != symbols.decimal && StartsWith(text, i, symbols.grouping)
                   && i + symbols.grouping.size() < text.size()
                   && IsDigit(text[i + symbols.grouping.size()])) {
            i += symbols.grouping.size();
        } else {
            break;
        }
    }
    if (StartsWith(text, i, symbols.decimal)) {
        i += symbols.decimal.size();
        // from_chars knows only '.', whatever symbol the text used.
        number += '.';
        while (i < text.size() && IsDigit(text[i]))
            number += text[i++];
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

// The digit count is also the scientific threshold, so plain form never pads a whole number with
// zeros beyond the 15 digits known.
std::string NumberText(double value, const NumberSymbols &symbols)
{
    if (!std::isfinite(value))
        return {};
    return GeneralText(ToDecimal(std::fabs(value), 15), value < 0, 15, symbols);
}

std::string SingleText(float value, const NumberSymbols &symbols)
{
    if (!std::isfinite(value))
        return {};
    return GeneralText(ToDecimal(std::fabs(value), 7), value < 0, 7, symbols);
}

float ToSingle(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // Halfway between the largest single and the next power of two: from here
    // on IEEE rounding gives infinity (the tie goes to the even infinity).
    constexpr double kOverflow = kMax + 0x1p103;
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(value) >= kOverflow)
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    // These values are nearer to the largest single than to the overflow point. They are settled
    // here because the cast alone does not guarantee that choice.
    if (std::fabs(value) > kMax)
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

} // namespace quirsel
