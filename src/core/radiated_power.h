// SPDX-License-Identifier: MIT
// The radiated power calculator: the transmitter power, reduced by the loss
// of the coaxial line and its connectors and raised by the antenna gain.
#pragma once

#include "core/general_value.h"
#include "core/layout.h"
#include "core/numbers.h"
#include "core/warning_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace quirsel {

inline constexpr Warning kMissingData{"MANCANO DATI", kTitleError};
inline constexpr Warning kFrequencyTooHigh{"FREQUENZA ECCESSIVA", kTitleCaution};

// Above this frequency the calculator refuses; between the highest band's
// bound and this one it uses the highest band.
inline constexpr double kFrequencyLimitMHz = 3200;

// The calculator's stored values; they outlive its window. Only the current
// table entry (perdita100m, perditaConnettore) carries a value from one
// calculation into the next: every other value is written before it is read.
struct RadiatedPowerStore {
    GeneralValue frequenza;  // MHz
    GeneralValue potenza;    // W, at the transmitter
    GeneralValue lunghezza;  // m of line
    GeneralValue connettori; // how many
    GeneralValue guadagno;   // dB over the isotropic radiator

    GeneralValue perdita100m;       // dB per 100 m; unset until a lookup finds an entry
    float perditaConnettore = 0.0f; // dB per connector

    GeneralValue perditaCavo;       // dB
    GeneralValue perditaConnettori; // dB
    GeneralValue attenuazione;      // factor
    GeneralValue potenzaAntenna;    // W
    float erp = 0.0f;               // W, as shown
};

// The texts of the five entry boxes.
struct RadiatedPowerEntries {
    std::string_view frequenza;
    std::string_view potenza;
    std::string_view lunghezza;
    std::string_view connettori;
    std::string_view guadagno;
};

// What a click of CALCOLA shows. A warning (focus then to txtfrequenza)
// comes with no caption; a silent end has neither.
struct RadiatedPowerResult {
    std::optional<Warning> warning;
    std::optional<std::string> lblerp;
    std::optional<std::string> lblpt;
};

// `cable` is the index of the selected cable option, none when no option is
// selected.
RadiatedPowerResult CalculateRadiatedPower(RadiatedPowerStore &store, const RadiatedPowerEntries &entries,
                                           std::optional<int> cable, const NumberSymbols &symbols);

// The window frmERP (radiated_power_layout.cpp). "RG 217" and "RG 62"
// stand in the frame with the other cables but are reached by Tab only after
// the buttons.
extern const layout::WindowLayout kRadiatedPowerLayout;

} // namespace quirsel
