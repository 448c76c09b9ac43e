// SPDX-License-Identifier: MIT
// FormatByPattern and ReadNumberText for every pattern, for doubles and
// singles, with three sets of symbols: the text follows the pattern's
// grammar and reads back to the value rounded to the pattern's decimals.
#include "fuzz_input.h"
#include "text_grammar.h"

#include <cmath>
#include <limits>

using namespace quirsel;
using namespace quirsel::fuzz;

namespace {

template <typename T>
void Check(T value, const Pattern &pattern, const NumberSymbols &symbols, double relative)
{
    const std::string text = FormatByPattern(value, pattern, symbols);
    if (!std::isfinite(value)) {
        Require(text.empty(), "non-finite value has a text", text);
        return;
    }
    Require(!HasNanOrInf(text), "nan or inf in a text", text);
    Require(check::IsPatternText(text, pattern, symbols), "text breaks the pattern", text);
    const double back = ReadNumberText(text, symbols);
    Require(back == check::ValueOf(text, symbols), "reads back unlike its digits", text);
    // Rounding to d decimals moves the value by at most half a unit of the
    // last place; the 15 (or 7) digit step adds a relative error.
    const double v = double(value);
    if (std::isinf(back)) {
        Require(std::fabs(v) >= std::numeric_limits<double>::max() * (1 - 1e-14), "reads back infinite", text);
        return;
    }
    const double half = 0.5 * std::pow(10.0, -pattern.decimals());
    const double allowed = half * (1 + 1e-9) + std::fabs(v) * relative;
    Require(std::fabs(back - v) <= allowed, "reads back too far from the value", text);
    Require((text[0] == '-') == (v < 0 && back != 0), "sign", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const Pattern &pattern = kPatternsInUse[in.byte() % std::size(kPatternsInUse)];
    const NumberSymbols symbols = SymbolsFor(in.byte());
    if (in.byte() & 1)
        Check(in.value<float>(), pattern, symbols, 6e-7);
    else
        Check(in.value<double>(), pattern, symbols, 6e-15);
    return 0;
}
