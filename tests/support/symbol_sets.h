// SPDX-License-Identifier: MIT
// The three sets of symbols that the tests, the storms and the fuzz targets
// write results with. Plain C++, so that the core's suites and the fuzz
// targets take it without Qt.
#pragma once

#include "core/numbers.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace quirsel::tests {

// "," and a narrow no-break space: a grouping symbol of three bytes.
inline constexpr const char *kNarrowNoBreakSpace = "\u202F";

// The names the tables use, in the order the fuzz targets pick them.
inline constexpr std::array<std::string_view, 3> kSymbolSetNames = {"plain", "it", "fr"};

// "it" for the Italian symbols, "fr" for the three-byte grouping, "plain" for
// "." and ","; any other name is a mistake in a table and stops the run.
inline NumberSymbols SymbolsByName(std::string_view name)
{
    if (name == "plain")
        return PlainSymbols();
    if (name == "it")
        return ItalianSymbols();
    if (name == "fr")
        return {",", kNarrowNoBreakSpace};
    std::abort();
}

} // namespace quirsel::tests
