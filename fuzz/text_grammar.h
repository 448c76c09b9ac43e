// SPDX-License-Identifier: MIT
// What a well-formed number text of the program looks like, for the fuzz
// targets and the event storms: plain C++, checked character by character.
#pragma once

#include "core/numbers.h"

#include <string_view>

namespace quirsel::check {

// A text of FormatByPattern: an optional "-", the integer digits (grouped in
// threes when `grouping`), the decimal symbol, at most `decimals` digits with
// no trailing zero; "-" only in front of a value that is not zero.
bool IsPatternText(std::string_view text, bool grouping, int decimals, const NumberSymbols &symbols);
bool IsPatternText(std::string_view text, const Pattern &pattern, const NumberSymbols &symbols);

// A text of NumberText (digits = 15) or SingleText (digits = 7): no grouping,
// no trailing decimal zero, no decimal symbol for a whole number, at most
// `digits` significant digits, the scientific form d.dddE+XX.
bool IsGeneralText(std::string_view text, int digits, const NumberSymbols &symbols);

// The value of a text that passed one of the checks above; a pattern text
// beyond the range of a double (the largest doubles round up to one at 15
// digits) is infinite.
double ValueOf(std::string_view text, const NumberSymbols &symbols);

} // namespace quirsel::check
