// SPDX-License-Identifier: MIT
#include "core/numbers.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>

namespace quirsel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

// Decimal texts are read with fast_float on every toolchain: the algorithm
// that GCC's std::from_chars is built on, and one that libc++ (the browser
// build) and MinGW compile alike, so that each text gives the same double
// everywhere. Out of range it gives an infinity or zero, with or without
// result_out_of_range depending on its version; the readers below take
// either.
fast_float::from_chars_result ReadDecimal(const char *first, const char *last, double &value)
{
    return fast_float::from_chars(first, last, value);
}

// Hexadecimal digits (the first one not zero) as the nearest double, ties to
// even, infinite beyond the range.
double HexToDouble(std::string_view hex)
{
    // A double is below 2^1024: more digits than that are infinite at once.
    if (hex.size() > 256)
        return std::numeric_limits<double>::infinity();
    // The first 16 digits exactly, whether any later digit is not zero, and
    // the power of two that the later digits stand for.
    const size_t head = std::min<size_t>(hex.size(), 16);
    std::uint64_t bits = 0;
    for (size_t i = 0; i < head; ++i)
        bits = bits << 4 | static_cast<std::uint64_t>(HexValue(hex[i]));
    bool sticky = false;
    for (size_t i = head; i < hex.size(); ++i)
        sticky = sticky || hex[i] != '0';
    int exponent = static_cast<int>(4 * (hex.size() - head));
    // Down to the 53 bits of a double's significand.
    const int length = 64 - std::countl_zero(bits);
    if (length > 53) {
        const int dropped = length - 53;
        const std::uint64_t rest = bits & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        bits >>= dropped;
        exponent += dropped;
        if (rest > half || (rest == half && (sticky || (bits & 1) != 0)))
            ++bits; // 2^53 at most, still exact
    }
    return std::ldexp(static_cast<double>(bits), exponent);
}

// A whole number written in base 16 or 8, read exactly and rounded once to
// the nearest double (infinite when it is too large).
double ReadRadix(std::string_view s, int base)
{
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
        bits.insert(0, (4 - bits.size() % 4) % 4, '0');
        static constexpr char kHex[] = "0123456789abcdef";
        for (size_t i = 0; i < bits.size(); i += 4) {
            const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2
                          + (bits[i + 3] - '0');
            hex += kHex[v];
        }
    }
    const size_t first = hex.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0;
    return HexToDouble(std::string_view(hex).substr(first));
}

// The significant digits and decimal exponent of |value|: value is
// d0.d1d2... times ten to the exponent, with `count` significant digits.
// Held in place: results are written at every keystroke.
struct Decimal {
    char digits[24];
    int count = 0;
    int exponent = 0;

    std::string_view view() const { return {digits, static_cast<size_t>(count)}; }
};

// The digits and exponent of a text std::to_chars wrote in scientific form.
Decimal ReadScientific(const char *buffer, const char *end)
{
    Decimal d;
    const char *p = buffer;
    for (; *p != 'e'; ++p)
        if (IsDigit(*p))
            d.digits[d.count++] = *p;
    ++p;
    const bool negativeExponent = *p == '-';
    ++p;
    int exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    d.exponent = negativeExponent ? -exponent : exponent;
    return d;
}

// |value| rounded to `significant` digits, ties as the exact binary value
// decides. The shortest digits that read back to a double are those very
// digits whenever there are no more of them than 15: two decimals of 15
// digits lie further apart than the double's rounding interval is wide, so
// the nearest one is the only one inside it. Finding them costs half as much
// as rounding to a given precision, which is left for the other cases.
template <typename T>
Decimal ToDecimal(T magnitude, int significant)
{
    char buffer[64];
    if constexpr (std::is_same_v<T, double>) {
        if (significant == 15) {
            const auto shortest =
                std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
            Decimal d = ReadScientific(buffer, shortest.ptr);
            if (d.count <= significant)
                return d;
        }
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, significant - 1);
    return ReadScientific(buffer, result.ptr);
}

std::string FormatDecimal(const Decimal &d, bool negative, const Pattern &pattern,
                          const NumberSymbols &symbols)
{
    // The value times ten to the pattern's decimals, rounded half away from
    // zero on the decimal digits, as a string of digits: the digits that
    // stand above the last decimal place, then the carry of the first digit
    // below it. A double reaches 10^308, hence the room.
    const int places = pattern.decimals();
    const int kept = d.exponent + places + 1;
    char scaled[340];
    int length = 0;
    for (int k = 0; k < kept; ++k)
        scaled[length++] = k < d.count ? d.digits[k] : '0';
    const bool roundUp = kept >= 0 && kept < d.count && d.digits[kept] >= '5';
    if (roundUp) {
        int i = length - 1;
        while (i >= 0 && scaled[i] == '9')
            scaled[i--] = '0';
        if (i >= 0) {
            ++scaled[i];
        } else {
            std::memmove(scaled + 1, scaled, static_cast<size_t>(length));
            scaled[0] = '1';
            ++length;
        }
    }

    // Split into whole and decimal digits, leading and trailing zeros dropped.
    const std::string_view all(scaled, static_cast<size_t>(length));
    const size_t split = length > places ? static_cast<size_t>(length - places) : 0;
    std::string_view whole = all.substr(0, split);
    whole.remove_prefix(std::min(whole.size(), whole.find_first_not_of('0')));
    const std::string_view lower = all.substr(split);
    const size_t leadingZeros = static_cast<size_t>(places) - lower.size();
    const size_t lastNonZero = lower.find_last_not_of('0');
    const std::string_view fraction = lastNonZero == std::string_view::npos ? std::string_view()
                                                                            : lower.substr(0, lastNonZero + 1);

    std::string out;
    const bool grouping = pattern.grouping() && whole.size() > 3;
    out.reserve(1 + whole.size() + (grouping ? whole.size() / 3 * symbols.grouping.size() : 0)
                + symbols.decimal.size() + static_cast<size_t>(places));
    if (negative && (!whole.empty() || !fraction.empty()))
        out += '-';
    if (whole.empty()) {
        out += '0';
    } else if (grouping) {
        for (size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0)
                out += symbols.grouping;
            out += whole[i];
        }
    } else {
        out += whole;
    }
    out += symbols.decimal;
    if (!fraction.empty()) {
        out.append(leadingZeros, '0');
        out += fraction;
    }
    return out;
}

std::string GeneralText(const Decimal &d, bool negative, int scientificFrom,
                        const NumberSymbols &symbols)
{
    std::string_view digits = d.view();
    const size_t last = digits.find_last_not_of('0');
    if (last == std::string_view::npos)
        return "0";
    digits = digits.substr(0, last + 1);

    std::string out = negative ? "-" : "";
    if (d.exponent >= scientificFrom || d.exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += symbols.decimal;
            out += digits.substr(1);
        }
        const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
        out += d.exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (d.exponent >= 0) {
        const size_t wholeLength = static_cast<size_t>(d.exponent) + 1;
        if (digits.size() > wholeLength) {
            out += digits.substr(0, wholeLength);
            out += symbols.decimal;
            out += digits.substr(wholeLength);
        } else {
            out += digits;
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

bool StartsWith(std::string_view text, size_t at, std::string_view prefix)
{
    return !prefix.empty() && text.substr(at, prefix.size()) == prefix;
}

} // namespace

NumberSymbols PlainSymbols() { return {".", ","}; }

NumberSymbols ItalianSymbols() { return {",", "."}; }

namespace {

// Most entries are a plain decimal number with nothing to drop, which the
// standard reader takes as it stands. Anything it would read otherwise
// gives no value here: blanks that may join further digits, an exponent it
// stops at (a "D", or "E" with a blank), words such as "inf", a range error.
std::optional<double> ReadPlainNumber(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const bool startsNumber =
        i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1])));
    if (!startsNumber)
        return std::nullopt;
    double value = 0.0;
    const char *end = text.data() + text.size();
    const auto result = ReadDecimal(text.data() + i, end, value);
    if (result.ec != std::errc())
        return std::nullopt;
    if (result.ptr != end && std::string_view(" \t\nEeDd").find(*result.ptr) != std::string_view::npos)
        return std::nullopt;
    return negative ? -value : value;
}

// Everything ReadPlainNumber leaves: blanks, "&H" and "&O", exponents with
// "D", values out of range. Kept out of line, so that the plain number, the
// usual entry, pays nothing for this path's strings.
[[gnu::noinline]] double ParseGeneralNumber(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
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
    const long long scale = exponent + pointAt - static_cast<long long>(last) - 1;
    const long long order = scale + static_cast<long long>(significant.size()); // value < 10^order
    const double infinity = negative ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    if (order > 400)
        return infinity;
    if (order < -400)
        return zero;

    const std::string normal = significant + "e" + std::to_string(scale);
    double value = 0.0;
    const auto result = ReadDecimal(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return order > 0 ? infinity : zero;
    return negative ? -value : value;
}

} // namespace

double ParseNumber(std::string_view text)
{
    if (const std::optional<double> plain = ReadPlainNumber(text))
        return *plain;
    return ParseGeneralNumber(text);
}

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

double ReadNumberText(std::string_view text, const NumberSymbols &symbols)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // The digits and the point, without the grouping: never longer than the text.
    char onStack[64];
    std::string onHeap;
    char *number = onStack;
    if (text.size() > sizeof onStack) {
        onHeap.resize(text.size());
        number = onHeap.data();
    }
    size_t length = 0;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            number[length++] = text[i++];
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
        number[length++] = '.';
        while (i < text.size() && IsDigit(text[i]))
            number[length++] = text[i++];
    }
    double value = 0.0;
    const auto result = ReadDecimal(number, number + length, value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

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
    if (std::fabs(value) > kMax)
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

} // namespace quirsel
