// SPDX-License-Identifier: MIT
// A refusal as the calculators report it: a fixed message under one of the
// three titles. The windows show it with ShowWarning.
#pragma once

#include <string_view>

namespace quirsel {

struct Warning {
    std::string_view message;
    std::string_view title;

    friend bool operator==(const Warning &, const Warning &) = default;
};

inline constexpr std::string_view kTitleError = "MESSAGGIO DI ERRORE";
inline constexpr std::string_view kTitleNotice = "MESSAGGIO DI AVVISO";
inline constexpr std::string_view kTitleCaution = "AVVVERTIMENTO";

// An entry or a step whose value is not a finite number, where the
// calculator's own checks do not already refuse it.
inline constexpr Warning kNotComputable{"VALORE NON CALCOLABILE", kTitleError};

} // namespace quirsel
