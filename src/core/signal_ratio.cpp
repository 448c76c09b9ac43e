// SPDX-License-Identifier: MIT
#include "core/signal_ratio.h"

#include <cmath>

namespace quirsel {

// Converts decibels to ratios or a pair of values to decibels, and applies the last voltage ratio
// to an example voltage. The two functions meet in the store: the decibel mode writes
// rapportotensione, and CalculateExample reads it back, so a decibel calculation has to come first
// for the example to have a quotient. Entries are stored before they are tested, whereas computed
// values are stored after the tests.
SignalRatioResult CalculateSignalRatio(SignalRatioStore &store, std::optional<SignalMode> mode,
                                       std::string_view input1, std::string_view input2,
                                       const NumberSymbols &symbols)
{
    SignalRatioResult result;
    const double valore1 = ParseNumber(input1);
    store.valore1.setNumber(valore1);
    if (valore1 < 0) {
        result.warning = kOnlyPositive;
        return result;
    }
    if (!mode)
        return result;

    if (*mode == SignalMode::Decibels) {
        if (valore1 > 70) {
            result.warning = kMaxDecibels;
        } else {
            // For 6 dB the voltage ratio is 10^0.3, shown as 1.995, and the power ratio is its
            // square, 3.981, taken before any rounding.
            const double voltage = std::pow(10.0, valore1 / 20);
            const double power = voltage * voltage;
            store.rapportotensione.setText(FormatByPattern(voltage, "#,##0.###", symbols));
            store.rapportopotenza.setText(FormatByPattern(power, "#,##0.###", symbols));
            result.lblout1 = store.rapportotensione.caption(symbols);
            result.lblout2 = store.rapportopotenza.caption(symbols);
        }
        result.extendedGeometry = true;
        // An infinite entry has no text: the label is emptied.
        result.lbldbesempio = store.valore1.caption(symbols);
        return result;
    }

    const double valore2 = ParseNumber(input2);
    store.valore2.setNumber(valore2);
    // valore1 is not negative here, so this refuses a zero in either entry and a negative second
    // one; the division and the logarithm below need both positive.
    if (valore1 * valore2 <= 0) {
        result.warning = kOnlyPositive;
        return result;
    }
    const double k = *mode == SignalMode::Voltages ? 20 : 10;
    // The larger value is divided by the smaller, so the decibels are not negative and the label
    // tells the direction. Voltages 2 and 20 give 20 dB of gain, 20 and 2 give 20 dB of
    // attenuation; equal values count as a gain of 0.
    const bool gain = valore1 <= valore2;
    const double rapporto = gain ? valore2 / valore1 : valore1 / valore2;
    const double decibels = (std::log(rapporto) / std::log(10.0)) * k;
    if (!std::isfinite(decibels)) {
        result.warning = kNotComputable;
        return result;
    }
    store.rapporto.setNumber(rapporto);
    store.dbcalcolati.setNumber(decibels);
    result.lblvariazione = gain ? "DB di GUADAGNO" : "DB di ATTENUAZIONE";
    result.lblout1 = FormatByPattern(decibels, "#0.##", symbols);
    return result;
}

ExampleResult CalculateExample(SignalRatioStore &store, std::string_view voltage, const NumberSymbols &symbols)
{
    ExampleResult result;
    const float volts = ToSingle(ParseNumber(voltage));
    if (!std::isfinite(volts)) {
        result.warning = kNotComputable;
        return result;
    }
    const double ratio = store.rapportotensione.number(symbols);
    const double gained = ratio * volts;
    if (ratio == 0) {
        // No ratio calculated yet: the gain shows 0 and the quotient has no value.
        store.voltesempio = volts;
        result.Label9 = FormatByPattern(gained, "#,##0.###", symbols);
        result.Label10 = std::string();
        return result;
    }
    const double attenuated = volts / ratio;
    // Tested before voltesempio is stored, so a refused voltage leaves the previous one in place.
    if (!std::isfinite(gained) || !std::isfinite(attenuated)) {
        result.warning = kNotComputable;
        return result;
    }
    store.voltesempio = volts;
    result.Label9 = FormatByPattern(gained, "#,##0.###", symbols);
    result.Label10 = FormatByPattern(attenuated, "#,##0.###", symbols);
    return result;
}

} // namespace quirsel
