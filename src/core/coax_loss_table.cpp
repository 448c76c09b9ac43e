// SPDX-License-Identifier: MIT
#include "core/coax_loss_table.h"

namespace quirsel {

namespace {

struct Band {
    double upperBoundMHz;
    float LossPerConnector;
    double LossPer100m[kCableCount];
};

// Bands in ascending order: the first bound that is not exceeded wins.
constexpr Band kBands[] = {
    //  MHz     conn.   RG 58  RG 8-213  TV 6.8  RG 217  RG 62
    {10, 0.1f, {4.59, 1.8, 2.2, 1.35, 2.8}},
    {50, 0.1f, {10.8, 4.27, 6.2, 3.28, 6.23}},
    {100, 0.2f, {16.1, 6.23, 6.9, 4.59, 9.68}},
    {200, 0.2f, {24.3, 8.86, 10.2, 6.56, 12}},
    {400, 0.3f, {39.4, 13.5, 15, 10.17, 17.4}},
    {1000, 0.3f, {78.7, 26.3, 23.3, 18, 28.5}},
    {kHighestBandBoundMHz, 0.4f, {177, 52.5, 52.5, 40.7, 60.7}},
};

} // namespace

std::optional<CoaxLossEntry> LookupLineLoss(int cable, double frequencyMHz)
{
    if (cable < 0 || cable >= kCableCount)
        return std::nullopt;
    for (const Band &band : kBands) {
        if (frequencyMHz <= band.upperBoundMHz)
            return CoaxLossEntry{band.LossPer100m[cable], band.LossPerConnector};
    }
    return std::nullopt;
}

} // namespace quirsel
