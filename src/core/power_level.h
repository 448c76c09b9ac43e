// SPDX-License-Identifier: MIT
// The power level converter: dBW to dBm and watts, dBm to dBW and watts (or
// microwatts below one microwatt), watts to dBW and dBm, each with the
// voltage that the power develops across 50 and 75 ohm.
//
// The entry is held as a single: every range test and the whole watt
// conversion use that value, so 50.000001 dBW is accepted as 50. Later steps
// compute with the results as displayed, read back from their texts.
#pragma once

#include "core/general_value.h"
#include "core/layout.h"
#include "core/numbers.h"
#include "core/warning_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace quirsel {

inline constexpr Warning kDbwRange{"VALORI da:  - 30 a + 50", kTitleNotice};
inline constexpr Warning kDbmRange{"VALORI DA: - 90 a + 80", kTitleNotice};
inline constexpr Warning kNegativeWatts{"NON ESISTONO WATT NEGATIVI", kTitleError};
inline constexpr Warning kExcessiveWatts{"VALORE ECCESSIVO", kTitleNotice};

// The options of the window, by index.
enum class PowerConversion { Dbw = 0, Dbm = 1, Watt = 2 };

// The captions over the two voltages (Label5, Label6).
struct LoadCaptions {
    std::string_view Label5;
    std::string_view Label6;

    friend bool operator==(const LoadCaptions &, const LoadCaptions &) = default;
};

inline constexpr LoadCaptions kDesignLoadCaptions{"VOLT SU   50  OHM", "VOLT SU    75  OHM"};
inline constexpr LoadCaptions kVoltCaptions{"Volt su   50 ohm", "Volt su   75 ohm"};
inline constexpr LoadCaptions kMillivoltCaptions{"milliVolt su 50 ohm", "milliVolt su 75 ohm"};

// The calculator's stored values; they outlive its window.
struct PowerLevelStore {
    float entered = 0.0f;
    GeneralValue dbw;
    GeneralValue dbm;
    GeneralValue watt;
};

// What one change of the entry shows. A warning (the focus then goes to
// txtinput) comes alone: every caption stays as it was.
struct PowerLevelResult {
    std::optional<Warning> warning;
    std::optional<std::string> lblout1;
    std::optional<std::string> lblout2;
    std::optional<std::string> lbl50;
    std::optional<std::string> lbl75;
    std::optional<std::string_view> lbloutput2;
    std::optional<LoadCaptions> loadCaptions;
};

// The change of txtinput; with no option selected only the entry is stored.
PowerLevelResult ConvertPowerLevel(PowerLevelStore &store, std::optional<PowerConversion> conversion,
                                   std::string_view entry, const NumberSymbols &symbols);

// The unit captions that selecting an option writes, after the entry has
// been emptied. Millivolt captions give way to the volt captions outside
// the dBm conversion; any other captions of Label5 and Label6 stay.
struct PowerUnitCaptions {
    std::string_view lblinput;
    std::string_view lbloutput1;
    std::string_view lbloutput2;
    bool showLabel2 = false;
    std::optional<LoadCaptions> loadCaptions;
};

PowerUnitCaptions SelectPowerConversion(PowerConversion conversion, const LoadCaptions &shown);

// The window frmdBW (power_level_layout.cpp); a change of option empties
// txtinput first.
extern const layout::WindowLayout kPowerLevelLayout;

// SelectPowerConversion as the window shows it: the unit captions, Label2
// shown or hidden, and the captions of Label5 and Label6 when they change.
layout::View PowerConversionView(PowerConversion conversion, const LoadCaptions &shown);

} // namespace quirsel
