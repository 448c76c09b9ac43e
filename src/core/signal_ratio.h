// SPDX-License-Identifier: MIT
// The signal ratio calculator: dB to voltage and power ratios (mode 0), and
// pairs of voltages (mode 1) or powers (mode 2) to dB, with a worked example
// that computes with the voltage ratio as displayed.
#pragma once

#include "core/general_value.h"
#include "core/layout.h"
#include "core/numbers.h"
#include "core/warning_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace quirsel {

inline constexpr Warning kOnlyPositive{"SOLO VALORI POSITIVI", kTitleError};
inline constexpr Warning kMaxDecibels{"MASSIMO DB CALCOLABILE = 70", kTitleError};

enum class SignalMode { Decibels = 0, Voltages = 1, Powers = 2 };

// The calculator's stored values; they outlive its window.
struct SignalRatioStore {
    GeneralValue dbcalcolati;
    GeneralValue valore1;
    GeneralValue valore2;
    GeneralValue rapportotensione;
    GeneralValue rapportopotenza;
    GeneralValue rapporto;
    float voltesempio = 0.0f;
};

// What a click of CALCOLA shows. A warning comes first (the focus then goes
// to txtinput1); the captions that are set are written after it.
struct SignalRatioResult {
    std::optional<Warning> warning;
    bool extendedGeometry = false;
    std::optional<std::string> lblout1;
    std::optional<std::string> lblout2;
    std::optional<std::string> lbldbesempio;
    std::optional<std::string> lblvariazione; // also made visible when set
};

SignalRatioResult CalculateSignalRatio(SignalRatioStore &store, std::optional<SignalMode> mode,
                                       std::string_view input1, std::string_view input2,
                                       const NumberSymbols &symbols);

// What the example shows for a voltage typed into txtvoltesempio. A warning
// (focus then to txtvoltesempio) leaves both captions as they were.
struct ExampleResult {
    std::optional<Warning> warning;
    std::optional<std::string> Label9;
    std::optional<std::string> Label10;
};

ExampleResult CalculateExample(SignalRatioStore &store, std::string_view voltage, const NumberSymbols &symbols);

// The window frmdB (signal_ratio_layout.cpp); it takes the outer geometry
// "compact", and "extended" when a calculation asks for it.
extern const layout::WindowLayout kSignalRatioLayout;

// What selecting an option shows: the compact window, the second entry and
// its label only for a pair of values, the second result only for dB, the
// variation hidden, and the captions of the mode.
layout::View SignalModeView(SignalMode mode);

} // namespace quirsel
