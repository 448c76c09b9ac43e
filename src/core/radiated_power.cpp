// SPDX-License-Identifier: MIT
#include "core/radiated_power.h"

#include "core/coax_loss_table.h"

#include <algorithm>
#include <cmath>

namespace quirsel {

namespace {

double ReadAndStore(std::string_view text, GeneralValue &stored)
{
    const double value = ParseNumber(text);
    stored.setNumber(value);
    return value;
}

} // namespace

RadiatedPowerResult CalculateRadiatedPower(RadiatedPowerStore &store, const RadiatedPowerEntries &entries,
                                           std::optional<int> cable, const NumberSymbols &symbols)
{
    RadiatedPowerResult result;
    const double f = ReadAndStore(entries.frequenza, store.frequenza);
    const double p = ReadAndStore(entries.potenza, store.potenza);
    const double l = ReadAndStore(entries.lunghezza, store.lunghezza);
    const double n = ReadAndStore(entries.connettori, store.connettori);
    const double g = ReadAndStore(entries.guadagno, store.guadagno);

    // The tests look at the product, not at the entries: a zero anywhere is
    // missing data, an odd number of negative entries ends without a word.
    const double product = f * p * l * n * g;
    if (product == 0) {
        result.warning = kMissingData;
        return result;
    }
    if (!(product > 0))
        return result;

    // No band lies above the table's last bound, and no cable at all can
    // give an entry there. Results from an earlier calculation's entry would
    // be plainly wrong, so the calculation ends there; up to the limit the
    // highest band stands in.
    if (f > kFrequencyLimitMHz) {
        result.warning = kFrequencyTooHigh;
        return result;
    }
    const std::optional<CoaxLossEntry> entry =
        LookupLineLoss(cable.value_or(-1), std::min(f, kHighestBandBoundMHz));
    if (!entry)
        return result;
    store.perdita100m.setNumber(entry->LossPer100m);
    store.perditaConnettore = entry->LossPerConnector;

    const double cableLoss = l * store.perdita100m.number(symbols) / 100;
    const double connectorLoss = n * static_cast<double>(store.perditaConnettore);
    const double totalLoss = cableLoss + connectorLoss;
    const double attenuation = std::pow(10.0, totalLoss / 10);
    const double antennaPower = p / attenuation;
    const double gain = std::pow(10.0, g / 10);
    const double radiated = antennaPower * gain;
    // Shown as the user reads it: rounded to two decimals, then to a single.
    const float shown = ToSingle(ReadNumberText(FormatByPattern(radiated, "##0.##", symbols), symbols));

    // An infinite attenuation would show a radiated power of 0 as if it were
    // a result. One of 0 needs no test of its own: the power is not 0 here,
    // so dividing by it leaves the radiated power infinite or NaN.
    if (!std::isfinite(attenuation) || !std::isfinite(radiated) || !std::isfinite(shown)) {
        result.warning = kNotComputable;
        return result;
    }

    store.perditaCavo.setNumber(cableLoss);
    store.perditaConnettori.setNumber(connectorLoss);
    store.attenuazione.setNumber(attenuation);
    store.potenzaAntenna.setNumber(antennaPower);
    store.erp = shown;
    result.lblerp = "POTENZA IRRADIATA  " + SingleText(store.erp, symbols) + " Watt";
    result.lblpt = "PERDITA TOT. DELLA LINEA  " + FormatByPattern(totalLoss, "#0.##", symbols) + " dB";
    return result;
}

} // namespace quirsel
