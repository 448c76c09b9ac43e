// SPDX-License-Identifier: MIT
// The radiated power calculation fed arbitrary entries and cables, several
// times over one store: it refuses with one of its warnings, ends silently,
// or writes both captions well formed.
#include "core/radiated_power.h"
#include "fuzz_input.h"
#include "text_grammar.h"

using namespace quirsel;
using namespace quirsel::fuzz;

namespace {

// Drives the calculation three times over one store, with five text entries and a cable choice
// read for each step. Framed strips the fixed words from a caption and hands back the number
// between them, which then goes to the grammar check that suits it: general text for the power, a
// pattern for the loss.
bool Framed(std::string_view caption, std::string_view prefix, std::string_view suffix, std::string_view &number)
{
    // The length test comes first so that prefix and suffix cannot overlap in a short caption.
    if (caption.size() < prefix.size() + suffix.size() || caption.substr(0, prefix.size()) != prefix
        || caption.substr(caption.size() - suffix.size()) != suffix)
        return false;
    // A view into the caption, valid only while the result that owns the string lives.
    number = caption.substr(prefix.size(), caption.size() - prefix.size() - suffix.size());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const NumberSymbols symbols = SymbolsFor(in.byte());
    RadiatedPowerStore store;
    for (int step = 0; step < 3; ++step) {
        const uint8_t choice = in.byte();
        // Remainder 0 gives cable -1, 1 to 5 give 0 to 4, and 6 gives no cable, so a negative
        // index is tried as well.
        const std::optional<int> cable = choice % 7 == 6 ? std::nullopt : std::optional<int>(choice % 7 - 1);
        // Declarators are evaluated from left to right, so the entries take their bytes in this
        // fixed order.
        const std::string f = in.text(), p = in.text(), l = in.text(), n = in.text(), g = in.text();
        const RadiatedPowerResult r = CalculateRadiatedPower(store, {f, p, l, n, g}, cable, symbols);
        if (r.warning) {
            Require(*r.warning == kMissingData || *r.warning == kFrequencyTooHigh || *r.warning == kNotComputable,
                    "unknown warning", r.warning->message);
            Require(!r.lblerp && !r.lblpt, "captions after a warning");
            continue;
        }
        Require(r.lblerp.has_value() == r.lblpt.has_value(), "one caption without the other");
        // Neither a warning nor captions: the silent ending, which is accepted.
        if (!r.lblerp)
            continue;
        std::string_view number;
        // Framed must run first, since it sets number; && keeps that order.
        Require(Framed(*r.lblerp, "POTENZA IRRADIATA  ", " Watt", number) && check::IsGeneralText(number, 7, symbols),
                "lblerp", *r.lblerp);
        Require(Framed(*r.lblpt, "PERDITA TOT. DELLA LINEA  ", " dB", number)
                    && check::IsPatternText(number, "#0.##", symbols),
                "lblpt", *r.lblpt);
    }
    return 0;
}
