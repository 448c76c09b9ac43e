// SPDX-License-Identifier: MIT
// The microvolt level converter: microvolts to dBµV (20 times the decimal
// logarithm) and back. Every result goes through three forms: the double,
// its text with at most two decimals, and the single nearest to that text,
// which is what the user sees (110 dBµV shows 316227.8).
#pragma once

#include "core/general_value.h"
#include "core/layout.h"
#include "core/numbers.h"
#include "core/warning_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace quirsel {

inline constexpr Warning kNegativeValues{"NON ESISTONO VALORI NEGATIVI", kTitleError};
inline constexpr Warning kMaxDecibelMicrovolts{"dBmicroV max = 120", kTitleError};

// Option 0 converts microvolts; any other selection converts dBµV.
enum class MicrovoltDirection { Microvolts, DecibelMicrovolts };

// The calculator's stored values; they outlive its window.
struct MicrovoltLevelStore {
    GeneralValue entered;
    float lastResult = 0.0f;
};

// What one change of txtin shows. The warning comes first (the focus then
// goes to txtin); lblout is written after it when set.
struct MicrovoltLevelResult {
    std::optional<Warning> warning;
    std::optional<std::string> lblout;
};

MicrovoltLevelResult ConvertMicrovoltLevel(MicrovoltLevelStore &store, MicrovoltDirection direction,
                                           std::string_view entry, const NumberSymbols &symbols);

// The captions of lblinput and lbloutput for a direction.
struct MicrovoltCaptions {
    std::string_view lblinput;
    std::string_view lbloutput;
};

MicrovoltCaptions CaptionsFor(MicrovoltDirection direction);

// The direction the window converts in: the selected option's, and with no
// option selected yet (a change before the first show) the second one's.
MicrovoltDirection EffectiveDirection(std::optional<MicrovoltDirection> selected);

// The window frmdBmicrovolt (microvolt_level_layout.cpp); a change of option
// empties txtin first.
extern const layout::WindowLayout kMicrovoltLevelLayout;

// What selecting an option shows: the captions of CaptionsFor.
layout::View MicrovoltOptionView(MicrovoltDirection direction);

// What every change of txtin shows after its result, refused or not:
// lbloutput, hidden until the first change.
layout::View MicrovoltEntryView();

} // namespace quirsel
