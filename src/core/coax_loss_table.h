// SPDX-License-Identifier: MIT
// Typical losses of five coaxial cables in seven frequency bands: the line's
// attenuation per 100 m and the loss of one connector. Constant data with a
// single lookup; no state and no messages of its own.
#pragma once

#include <optional>

namespace quirsel {

// What a lookup finds. The connector loss is held in single precision and
// stays so: whoever multiplies it widens the single, not its decimal form.
struct CoaxLossEntry {
    double LossPer100m;
    float LossPerConnector;
};

// Cable indexes 0 to 4: "RG 58", "RG 8 - 213", "TV 6.8 mm", "RG 217", "RG 62".
inline constexpr int kCableCount = 5;
// The upper bound of the highest band; no band lies above it.
inline constexpr double kHighestBandBoundMHz = 3000;

// The entry of a cable at a frequency in MHz. Each band holds the
// frequencies up to and including its upper bound (the first one also 0 and
// below). No entry for a cable index outside 0 to 4 or above 3000 MHz.
std::optional<CoaxLossEntry> LookupLineLoss(int cable, double frequencyMHz);

} // namespace quirsel
