// SPDX-License-Identifier: MIT
#include "core/microvolt_level.h"

#include <cmath>

namespace quirsel {

namespace {

// The shown value keeps the text's two decimals and then a single's seven
// significant digits; the grouping and trailing decimal symbol go.
std::string Show(MicrovoltLevelStore &store, double value, const NumberSymbols &symbols)
{
    const std::string text = FormatByPattern(value, "#,##0.##", symbols);
    store.lastResult = ToSingle(ReadNumberText(text, symbols));
    return SingleText(store.lastResult, symbols);
}

} // namespace

MicrovoltLevelResult ConvertMicrovoltLevel(MicrovoltLevelStore &store, MicrovoltDirection direction,
                                           std::string_view entry, const NumberSymbols &symbols)
{
    MicrovoltLevelResult result;
    double v = ParseNumber(entry);
    store.entered.setNumber(v);

    if (direction == MicrovoltDirection::Microvolts) {
        // Nothing at or below zero has a level: it counts as one microvolt,
        // the negative one after a warning.
        if (v < 0)
            result.warning = kNegativeValues;
        if (v <= 0) {
            v = 1;
            store.entered.setNumber(v);
        }
        const double level = std::log(v) / std::log(10.0) * 20;
        if (!std::isfinite(level)) {
            result.warning = kNotComputable;
            return result;
        }
        result.lblout = Show(store, level, symbols);
        return result;
    }

    if (v > 120) {
        result.warning = kMaxDecibelMicrovolts;
        return result;
    }
    if (v < 0) {
        result.warning = kNegativeValues;
        return result;
    }
    result.lblout = Show(store, std::pow(10.0, v / 20), symbols);
    return result;
}

MicrovoltCaptions CaptionsFor(MicrovoltDirection direction)
{
    if (direction == MicrovoltDirection::Microvolts)
        return {"DIGITARE I microvolt", "CORRISPONDE A dBmicrovolt : "};
    return {"DIGITARE I dBmicrovolt", "CORRISPONDE A microvolt"};
}

} // namespace quirsel
