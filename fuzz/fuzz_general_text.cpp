// SPDX-License-Identifier: MIT
// NumberText and SingleText: well-formed general texts with at most 15 (7)
// significant digits that read back to the value.
#include "fuzz_input.h"
#include "text_grammar.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace quirsel;
using namespace quirsel::fuzz;

namespace {

template <typename T>
void Check(T value, int digits, const NumberSymbols &symbols)
{
    const std::string text = std::is_same_v<T, float> ? SingleText(float(value), symbols)
                                                      : NumberText(double(value), symbols);
    if (!std::isfinite(value)) {
        Require(text.empty(), "non-finite value has a text", text);
        return;
    }
    Require(!HasNanOrInf(text), "nan or inf in a text", text);
    Require(check::IsGeneralText(text, digits, symbols), "malformed general text", text);
    const double back = check::ValueOf(text, symbols);
    const double v = double(value);
    if (std::isinf(back)) {
        Require(std::fabs(v) >= std::numeric_limits<double>::max() * (1 - 1e-14), "reads back infinite", text);
        return;
    }
    // The text is the value rounded to `digits` significant digits: within
    // half a unit of its last digit (of the larger decade, where rounding
    // carried into the next one). Reading the text back into a double rounds
    // once more, by at most half the spacing of doubles there.
    const double magnitude = std::max(std::fabs(v), std::fabs(back));
    const double lastDigit = magnitude == 0 ? 0 : std::pow(10.0, std::floor(std::log10(magnitude)) - (digits - 1));
    const double readBack = (std::nextafter(std::fabs(back), std::numeric_limits<double>::infinity()) - std::fabs(back)) / 2;
    // Subnormal singles and doubles carry fewer digits than the text.
    const double floor = std::is_same_v<T, float> ? 1e-45 : 5e-324;
    const double allowed = lastDigit / 2 * (1 + 1e-9) + readBack + floor;
    Require(std::fabs(back - v) <= allowed, "reads back too far from the value", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const NumberSymbols symbols = SymbolsFor(in.byte());
    if (in.byte() & 1)
        Check(in.value<float>(), 7, symbols);
    else
        Check(in.value<double>(), 15, symbols);
    return 0;
}
