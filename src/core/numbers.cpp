// SPDX-License-Identifier: MIT
#include "core/numbers.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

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

// Whether the floating-point unit rounds to nearest, as it does unless a
// program asks otherwise: fast_float gives the nearest double whatever the
// mode, and so must the shortcut below. A tiny addition and subtraction
// show the mode, a few instructions.
bool RoundsToNearest()
{
    static volatile float tiny = std::numeric_limits<float>::min();
    const float t = tiny;
    return t + 1.0f == 1.0f - t;
}

// The nearest double to mantissa times ten to the exponent, where one
// correctly rounded multiplication or division gives it: the mantissa
// (up to 2^53) and the power of ten (up to 10^22) are exact doubles, so the
// operation rounds once, to the nearest, as fast_float's full algorithm
// would (it takes the same shortcut itself). False where the shortcut does
// not hold, for the caller to read the text with fast_float. Not taken where
// the compiler computes doubles in a wider format (x87), which would round
// twice.
bool ExactProduct(std::uint64_t mantissa, long long exponent, double &value)
{
#if FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (mantissa > std::uint64_t{1} << 53 || exponent < -22 || exponent > 22 || !RoundsToNearest())
        return false;
    const double m = static_cast<double>(mantissa);
    value = exponent < 0 ? m / kPowersOfTen[-exponent] : m * kPowersOfTen[exponent];
    return true;
#else
    (void)mantissa;
    (void)exponent;
    (void)value;
    return false;
#endif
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
// The digits stay where std::to_chars wrote them, in `text`, from `first`
// on. Held in place: results are written at every keystroke.
struct Decimal {
    char text[32];
    int first = 0;
    int count = 0;
    int exponent = 0;

    char *digits() { return text + first; }
    const char *digits() const { return text + first; }
    std::string_view view() const { return {digits(), static_cast<size_t>(count)}; }
};

// Takes in the text that std::to_chars wrote into d.text in scientific form,
// "d.ddde+dd" (or "de+dd"; two or three exponent digits): the first digit is
// copied over the point, so that the digits follow each other.
[[gnu::always_inline]] inline void ReadScientific(Decimal &d, const char *end)
{
    const bool threeDigits = end[-4] == '+' || end[-4] == '-';
    const char *sign = threeDigits ? end - 4 : end - 3;
    int exponent = (sign[1] - '0') * 10 + (sign[2] - '0');
    if (threeDigits)
        exponent = exponent * 10 + (sign[3] - '0');
    d.exponent = *sign == '-' ? -exponent : exponent;
    const int e = static_cast<int>(sign - 1 - d.text);
    if (e == 1) {
        d.first = 0;
        d.count = 1;
    } else {
        d.text[1] = d.text[0];
        d.first = 1;
        d.count = e - 1;
    }
}

// |value| rounded to `significant` digits (15, or 7 for a single, which a
// double holds exactly), ties as the exact binary value decides. It comes
// from the shortest digits that read back to the double, which cost half as
// much as rounding to a given precision:
// - At most `significant` shortest digits are that rounding: two decimals of
//   15 digits lie further apart than the double's rounding interval is wide,
//   so the nearest one is the only one inside it.
// - More of them round to it on the first digit dropped, unless that digit
//   is a final 5. A half between two decimals of `significant` digits has
//   one digit more than they do. The shortest digits are the nearest to the
//   value among the shortest inside its rounding interval: a half strictly
//   between them and the value would be inside the interval, nearer, and as
//   short or shorter, and a half equal to the value would be those digits
//   themselves. So no half separates the value from its shortest digits,
//   and both round alike, except where the digits are a half themselves:
//   only then is the value rounded again from its exact binary value.
[[gnu::always_inline]] inline Decimal ToDecimal(double magnitude, int significant)
{
    Decimal d;
    const auto shortest = std::to_chars(d.text, d.text + sizeof d.text, magnitude, std::chars_format::scientific);
    ReadScientific(d, shortest.ptr);
    if (d.count <= significant)
        return d;
    char *digits = d.digits();
    if (d.count == significant + 1 && digits[significant] == '5') {
        const auto rounded =
            std::to_chars(d.text, d.text + sizeof d.text, magnitude, std::chars_format::scientific, significant - 1);
        ReadScientific(d, rounded.ptr);
        return d;
    }
    d.count = significant;
    if (digits[significant] >= '5') {
        int i = significant - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++d.exponent;
        }
    }
    return d;
}

// Copies a symbol of any length at `out`, moving it on.
void Append(char *&out, const std::string &symbol)
{
    for (char c : symbol)
        *out++ = c;
}

// The text of FormatByPattern, written once into its string. The digits of
// `d` are rounded in place.
[[gnu::always_inline]] inline std::string FormatDecimal(Decimal &d, bool negative, const Pattern &pattern,
                                                        const NumberSymbols &symbols)
{
    // Rounded half away from zero on the decimal digits: `kept` digits stand
    // at or above the last decimal place, the next one decides.
    const int places = pattern.decimals();
    char *digits = d.digits();
    int count = d.count;
    int exponent = d.exponent;
    const int kept = exponent + places + 1;
    bool roundedUp = false;
    if (kept < count) {
        roundedUp = kept >= 0 && digits[kept] >= '5';
        count = std::max(kept, 0);
        if (roundedUp) {
            while (count > 0 && digits[count - 1] == '9')
                --count;
            if (count == 0) {
                digits[0] = '1';
                count = 1;
                ++exponent;
            } else {
                ++digits[count - 1];
            }
        }
    }
    if (!roundedUp)
        while (count > 0 && digits[count - 1] == '0')
            --count;
    if (count == 0)
        exponent = 0; // the value rounds to zero: "0" and the point

    // Digit k stands for ten to the (exponent - k); the places below the
    // digits and above the point are zeros, and so are those between the
    // point and the first digit.
    const int whole = exponent >= 0 ? exponent + 1 : 0;
    const int fraction = std::max(count - 1 - exponent, 0);
    const int groups = pattern.grouping() && whole > 3 ? (whole - 1) / 3 : 0;
    const bool minus = negative && count > 0;
    const size_t length = static_cast<size_t>(minus) + static_cast<size_t>(std::max(whole, 1))
        + static_cast<size_t>(groups) * symbols.grouping.size() + symbols.decimal.size()
        + static_cast<size_t>(fraction);
    std::string text(length, '0');
    char *out = text.data();
    if (minus)
        *out++ = '-';
    if (whole == 0) {
        ++out;
    } else {
        int beforeGroup = groups > 0 ? (whole - 1) % 3 + 1 : whole;
        for (int k = 0; k < whole; ++k) {
            if (beforeGroup == 0) {
                Append(out, symbols.grouping);
                beforeGroup = 3;
            }
            --beforeGroup;
            if (k < count)
                *out = digits[k];
            ++out;
        }
    }
    Append(out, symbols.decimal);
    if (whole == 0)
        out += -exponent - 1;
    for (int k = whole; k < count; ++k)
        *out++ = digits[k];
    return text;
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

} // namespace

NumberSymbols PlainSymbols() { return {".", ","}; }

NumberSymbols ItalianSymbols() { return {",", "."}; }

namespace {

// Everything ParseNumber does not read as a plain number: blanks, "&H" and
// "&O", exponents with "D", values out of range. Kept out of line, so that
// the plain number, the usual entry, pays nothing for this path's strings.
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
    // Most entries are a plain decimal number with nothing to drop, read
    // here as the standard reader reads it, in one pass: a sign, digits with
    // at most one point, an exponent "e" or "E" with digits. Anything it would
    // read otherwise goes to the general reader: blanks that may join further
    // digits, an exponent it stops at (a "D", or "E" with a blank), words
    // such as "inf", a range error.
    const char *p = text.data();
    const char *const end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char *const start = p;
    std::uint64_t mantissa = 0; // the first 19 digits are exact
    while (p != end && IsDigit(*p))
        mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    size_t digits = static_cast<size_t>(p - start);
    long long exponent = 0;
    if (p != end && *p == '.') {
        const char *const point = ++p;
        while (p != end && IsDigit(*p))
            mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        digits += static_cast<size_t>(p - point);
        exponent = point - p;
    }
    if (digits == 0)
        return ParseGeneralNumber(text);
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        const bool exponentNegative = q != end && *q == '-';
        if (q != end && (*q == '+' || *q == '-'))
            ++q;
        if (q == end || !IsDigit(*q))
            return ParseGeneralNumber(text);
        long long written = 0; // saturates: far beyond any double's
        for (; q != end && IsDigit(*q); ++q)
            if (written < 100'000'000)
                written = written * 10 + (*q - '0');
        exponent += exponentNegative ? -written : written;
        p = q;
    }
    if (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == 'E' || *p == 'e' || *p == 'D' || *p == 'd'))
        return ParseGeneralNumber(text);
    double value = 0.0;
    if (digits > 19 || !ExactProduct(mantissa, exponent, value)) {
        const auto result = ReadDecimal(start, end, value);
        if (result.ec != std::errc())
            return ParseGeneralNumber(text);
    }
    return negative ? -value : value;
}

std::string FormatByPattern(double value, const Pattern &pattern, const NumberSymbols &symbols)
{
    if (!std::isfinite(value))
        return {};
    Decimal d = ToDecimal(std::fabs(value), 15);
    return FormatDecimal(d, std::signbit(value), pattern, symbols);
}

std::string FormatByPattern(float value, const Pattern &pattern, const NumberSymbols &symbols)
{
    if (!std::isfinite(value))
        return {};
    Decimal d = ToDecimal(std::fabs(static_cast<double>(value)), 7);
    return FormatDecimal(d, std::signbit(value), pattern, symbols);
}

double ReadNumberText(std::string_view text, const NumberSymbols &symbols)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    // The digits and the point, without the grouping, for fast_float: never
    // longer than the text. The same digits as a whole number, exact up to
    // 19 of them, for the shortcut, which most results take.
    char onStack[64];
    std::string onHeap;
    char *number = onStack;
    if (text.size() > sizeof onStack) {
        onHeap.resize(text.size());
        number = onHeap.data();
    }
    size_t length = 0;
    std::uint64_t mantissa = 0;
    const std::string &grouping = symbols.grouping;
    const std::string &decimal = symbols.decimal;
    const bool grouped = !grouping.empty() && grouping != decimal;
    const auto startsWith = [&](const std::string &symbol) {
        return static_cast<size_t>(end - p) >= symbol.size() && *p == symbol[0]
            && std::memcmp(p, symbol.data(), symbol.size()) == 0;
    };
    while (p != end) {
        if (IsDigit(*p)) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            number[length++] = *p++;
        } else if (grouped && startsWith(grouping) && static_cast<size_t>(end - p) > grouping.size()
                   && IsDigit(p[grouping.size()])) {
            p += grouping.size();
        } else {
            break;
        }
    }
    const size_t wholeDigits = length;
    size_t decimals = 0;
    const bool point = !decimal.empty() && p != end && startsWith(decimal);
    if (point) {
        p += decimal.size();
        number[length++] = '.';
        for (; p != end && IsDigit(*p); ++p, ++decimals) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            number[length++] = *p;
        }
    }
    double value = 0.0;
    if (wholeDigits + decimals > 19 || !ExactProduct(mantissa, -static_cast<long long>(decimals), value)) {
        const auto result = ReadDecimal(number, number + length, value);
        if (result.ec == std::errc::result_out_of_range)
            value = std::numeric_limits<double>::infinity();
    }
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
    return GeneralText(ToDecimal(std::fabs(static_cast<double>(value)), 7), value < 0, 7, symbols);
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
