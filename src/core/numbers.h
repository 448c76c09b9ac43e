// SPDX-License-Identifier: MIT
// Quirsel: number reading and writing shared by every calculator.
//
// How the parts fit: entries are read with ParseNumber (always "." as the
// decimal point); results are written with FormatByPattern in the user's
// symbols and read back with ReadNumberText when a later step computes with
// the value as displayed; NumberText and SingleText write plain numbers.
// Everything here is standard C++ with no toolkit: the windows pass the
// locale's symbols in.
#pragma once

#include <string>
#include <string_view>

namespace quirsel {

// Decimal and grouping symbols of a locale, UTF-8 encoded; either may be
// longer than one byte (a narrow no-break space groups in some locales).
struct NumberSymbols {
    std::string decimal = ".";
    std::string grouping = ",";
};

// The symbols of the tables in the manual: "." and ","; also the C
// locale's (Qt's QLocale::c()), which the page uses for a browser language
// that names no locale.
NumberSymbols PlainSymbols();
// Italian symbols: "," and ".".
NumberSymbols ItalianSymbols();

// A digit pattern such as "#,##0.###": an integer section of "#" with at
// most one "," and a final "0", then ".", then d "#" (1 <= d <= 9).
// Built at compile time from a literal, so a malformed pattern does not build.
class Pattern {
public:
    consteval Pattern(const char *text) : text_(text)
    {
        int i = 0;
        int commas = 0;
        while (text[i] == '#' || text[i] == ',') {
            if (text[i] == ',')
                ++commas;
            ++i;
        }
        if (text[i] != '0' || text[i + 1] != '.' || commas > 1)
            throw "malformed digit pattern";
        i += 2;
        int decimals = 0;
        while (text[i] == '#') {
            ++decimals;
            ++i;
        }
        if (text[i] != '\0' || decimals < 1 || decimals > 9)
            throw "malformed digit pattern";
        grouping_ = commas == 1;
        decimals_ = decimals;
    }

    constexpr bool grouping() const { return grouping_; }
    constexpr int decimals() const { return decimals_; }
    constexpr const char *text() const { return text_; }

private:
    const char *text_;
    bool grouping_ = false;
    int decimals_ = 0;
};

// Every pattern the calculators use.
inline constexpr Pattern kPatternsInUse[] = {
    "#,##0.###", "#,##0.##", "#0.##", "#0.###",
    "##0.##", "##0.###", "##0.#####", "##,##0.######",
};

// The value of an entry box's text. Blanks, tabs and line feeds are dropped,
// then the longest leading number is read ("12abc" is 12, "1,5" is 1);
// "&H" and "&O" introduce hexadecimal and octal whole numbers. Text without a
// leading number is 0. Beyond the range of a double the result is an
// infinity of the number's sign; below it, zero. Never NaN.
double ParseNumber(std::string_view text);

// A result text: the value taken as a 15-digit decimal (7 digits for a
// single), rounded to the pattern's decimals with halves away from zero,
// the decimal symbol always written, trailing decimal zeros dropped.
// A value that rounds to zero has no sign. The value must be finite: a
// non-finite value gives the empty text.
std::string FormatByPattern(double value, const Pattern &pattern, const NumberSymbols &symbols);
std::string FormatByPattern(float value, const Pattern &pattern, const NumberSymbols &symbols);

// The number a result text of FormatByPattern stands for. Reading stops at
// the first character that does not belong to such a text.
double ReadNumberText(std::string_view text, const NumberSymbols &symbols);

// The general text form of a double: at most 15 significant digits, no
// grouping, no trailing decimal zeros, scientific (1E+15, 2.5E-07) from
// 1E+15 up and below 1E-04. Minus zero is "0"; a non-finite value gives the
// empty text.
std::string NumberText(double value, const NumberSymbols &symbols);

// The same for a single with at most 7 significant digits, scientific from
// 1E+07 up and below 1E-04.
std::string SingleText(float value, const NumberSymbols &symbols);

// The single nearest to a double, rounding to nearest as IEEE 754 does:
// infinite beyond the range of a single.
float ToSingle(double value);

} // namespace quirsel
