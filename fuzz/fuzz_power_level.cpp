// SPDX-License-Identifier: MIT
// The power level conversions fed arbitrary entries: each refuses with one
// of its warnings, empties the results (a zero watt entry), or writes four
// well-formed results with units that belong together.
#include "core/power_level.h"
#include "fuzz_input.h"
#include "text_grammar.h"

using namespace quirsel;
using namespace quirsel::fuzz;

// Runs four conversions on one store, so a later step starts from whatever the earlier ones left
// there. Each step takes an option byte and an entry from the input, then sorts the outcome: a
// warning, no option, emptied results, or full results. The first three end the step early, so the
// pattern checks at the bottom can dereference the four results.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const NumberSymbols symbols = SymbolsFor(in.byte());
    PowerLevelStore store;
    for (int step = 0; step < 4; ++step) {
        const uint8_t choice = in.byte() % 4;
        // The remainders 0 to 2 are cast straight to the enum, and 3 stands for no option chosen.
        const std::optional<PowerConversion> conversion =
            choice == 3 ? std::nullopt : std::optional<PowerConversion>(static_cast<PowerConversion>(choice));
        // The entry ends at a 0xFF byte, which is consumed. Once the input runs out, the remaining
        // steps get option 0 and an empty entry.
        const std::string entry = in.text();
        const PowerLevelResult r = ConvertPowerLevel(store, conversion, entry, symbols);
        if (r.warning) {
            Require(*r.warning == kDbwRange || *r.warning == kDbmRange || *r.warning == kNegativeWatts
                        || *r.warning == kExcessiveWatts,
                    "unknown warning", r.warning->message);
            // A refusal must leave all six captions unset, not merely empty.
            Require(!r.lblout1 && !r.lblout2 && !r.lbl50 && !r.lbl75 && !r.lbloutput2 && !r.loadCaptions,
                    "captions after a warning", entry);
            continue;
        }
        if (!conversion) {
            Require(!r.lblout1 && !r.lbl50, "converted with no option", entry);
            continue;
        }
        Require(r.lblout1 && r.lblout2 && r.lbl50 && r.lbl75, "a result is missing", entry);
        // Present but empty is a different outcome from unset: it is accepted for the watt
        // conversion alone, and then the four results must be empty together.
        if (r.lblout1->empty()) {
            Require(*conversion == PowerConversion::Watt && r.lblout2->empty() && r.lbl50->empty() && r.lbl75->empty(),
                    "emptied only in part", entry);
            continue;
        }
        const bool dbm = *conversion == PowerConversion::Dbm;
        const bool dbw = *conversion == PowerConversion::Dbw;
        Require(check::IsPatternText(*r.lblout1, dbw ? Pattern("##0.###") : Pattern("##0.##"), symbols), "lblout1",
                *r.lblout1);
        Require(check::IsPatternText(*r.lblout2, dbm ? Pattern("##,##0.######") : dbw ? Pattern("#0.###") : Pattern("##0.##"),
                                     symbols),
                "lblout2", *r.lblout2);
        // Pointers avoid copying the two strings; both are known to be present from the check
        // above.
        for (const std::string *volts : {&*r.lbl50, &*r.lbl75})
            Require(check::IsPatternText(*volts, dbm ? Pattern("##0.#####") : Pattern("##0.##"), symbols), "volts",
                    *volts);
        if (dbm) {
            Require(r.lbloutput2 && r.loadCaptions, "dBm units", entry);
            // Each comparison is an equivalence, so it fails both ways: microWatt without the
            // millivolt captions, or those captions beside another unit. A unit that is neither
            // microWatt nor Watt must come with neither of the two caption sets.
            Require((*r.lbloutput2 == "microWatt") == (*r.loadCaptions == kMillivoltCaptions)
                        && (*r.lbloutput2 == "Watt") == (*r.loadCaptions == kVoltCaptions),
                    "units that do not belong together", entry);
        }
    }
    return 0;
}
