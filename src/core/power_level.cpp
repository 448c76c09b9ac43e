// SPDX-License-Identifier: MIT
#include "core/power_level.h"

#include <cmath>

namespace quirsel {

namespace {

constexpr std::string_view kWatt = "Watt";
constexpr std::string_view kMicrowatt = "microWatt";

// The voltage across 50 and 75 ohm: the square root of power times resistance.
void SetVoltages(PowerLevelResult &result, double power, const Pattern &pattern, const NumberSymbols &symbols)
{
    result.lbl50 = FormatByPattern(std::sqrt(power * 50), pattern, symbols);
    result.lbl75 = FormatByPattern(std::sqrt(power * 75), pattern, symbols);
}

PowerLevelResult FromDbw(PowerLevelStore &store, float x, const NumberSymbols &symbols)
{
    PowerLevelResult result;
    if (x < -30 || x > 50) {
        result.warning = kDbwRange;
        return result;
    }
    // Formatted from the single sum: 7 significant digits, as the user sees them.
    store.dbm.setText(FormatByPattern(x + 30.0f, "##0.###", symbols));
    store.watt.setText(FormatByPattern(std::pow(10.0, double(x) / 10), "#0.###", symbols));
    result.lblout1 = store.dbm.caption(symbols);
    result.lblout2 = store.watt.caption(symbols);
    SetVoltages(result, store.watt.number(symbols), "##0.##", symbols);
    return result;
}

PowerLevelResult FromDbm(PowerLevelStore &store, float x, const NumberSymbols &symbols)
{
    PowerLevelResult result;
    if (x < -90 || x > 80) {
        result.warning = kDbmRange;
        return result;
    }
    store.dbw.setText(FormatByPattern(x - 30.0f, "##0.##", symbols));
    double p = std::pow(10.0, store.dbw.number(symbols) / 10);
    // One microwatt itself is still written in watts.
    if (p < 0.000001) {
        p *= 1e6;
        result.lbloutput2 = kMicrowatt;
        result.loadCaptions = kMillivoltCaptions;
    } else {
        result.lbloutput2 = kWatt;
        result.loadCaptions = kVoltCaptions;
    }
    store.watt.setText(FormatByPattern(p, "##,##0.######", symbols));
    result.lblout1 = store.dbw.caption(symbols);
    result.lblout2 = store.watt.caption(symbols);
    // In microwatts the same formula gives millivolts.
    SetVoltages(result, store.watt.number(symbols), "##0.#####", symbols);
    return result;
}

PowerLevelResult FromWatt(PowerLevelStore &store, float x, const NumberSymbols &symbols)
{
    PowerLevelResult result;
    if (x == 0) {
        // Nothing to convert yet: an empty box, a lone sign, or a power too
        // small for a single.
        result.lblout1 = result.lblout2 = result.lbl50 = result.lbl75 = std::string();
        return result;
    }
    if (x < 0) {
        result.warning = kNegativeWatts;
        return result;
    }
    if (x > 100000) {
        result.warning = kExcessiveWatts;
        return result;
    }
    store.dbw.setText(FormatByPattern((std::log(double(x)) / std::log(10.0)) * 10, "##0.##", symbols));
    store.dbm.setText(FormatByPattern(store.dbw.number(symbols) + 30, "##0.##", symbols));
    result.lblout1 = store.dbw.caption(symbols);
    result.lblout2 = store.dbm.caption(symbols);
    // The voltages come from the entered power, not from a displayed result.
    SetVoltages(result, x, "##0.##", symbols);
    return result;
}

} // namespace

PowerLevelResult ConvertPowerLevel(PowerLevelStore &store, std::optional<PowerConversion> conversion,
                                   std::string_view entry, const NumberSymbols &symbols)
{
    // Too large for a single means infinite, which every range test refuses.
    store.entered = ToSingle(ParseNumber(entry));
    if (!conversion)
        return {};
    switch (*conversion) {
    case PowerConversion::Dbw:
        return FromDbw(store, store.entered, symbols);
    case PowerConversion::Dbm:
        return FromDbm(store, store.entered, symbols);
    case PowerConversion::Watt:
        return FromWatt(store, store.entered, symbols);
    }
    return {};
}

PowerUnitCaptions SelectPowerConversion(PowerConversion conversion, const LoadCaptions &shown)
{
    PowerUnitCaptions captions;
    switch (conversion) {
    case PowerConversion::Dbw:
        captions = {"dBW", "dBm", kWatt, false, std::nullopt};
        break;
    case PowerConversion::Dbm:
        captions = {"dBm", "dBW", kWatt, true, std::nullopt};
        break;
    case PowerConversion::Watt:
        captions = {"Watt", "dBW", "dBm", false, std::nullopt};
        break;
    }
    if (conversion != PowerConversion::Dbm && shown == kMillivoltCaptions)
        captions.loadCaptions = kVoltCaptions;
    return captions;
}

} // namespace quirsel
