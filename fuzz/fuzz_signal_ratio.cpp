// SPDX-License-Identifier: MIT
// The signal ratio computations fed arbitrary entries: each step either
// refuses with one of its warnings or writes well-formed results.
#include "core/signal_ratio.h"
#include "fuzz_input.h"
#include "text_grammar.h"

using namespace quirsel;
using namespace quirsel::fuzz;

// Mixes two computations over one store for four steps: the action byte picks either the example
// or one of three signal modes, so each can meet state left by the other. The example branch
// finishes its own checks and moves on, while the ratio branch checks every result that is present
// against the text form it should have.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const NumberSymbols symbols = SymbolsFor(in.byte());
    SignalRatioStore store;
    for (int step = 0; step < 4; ++step) {
        const uint8_t action = in.byte();
        // Both entries are read before the action is looked at, so a step has the same byte layout
        // either way; the example uses only the first.
        const std::string first = in.text();
        const std::string second = in.text();
        if (action % 4 == 3) {
            const ExampleResult r = CalculateExample(store, first, symbols);
            if (r.warning) {
                Require(*r.warning == kNotComputable, "unknown example warning", r.warning->message);
                Require(!r.Label9 && !r.Label10, "example wrote after a warning");
                continue;
            }
            Require(r.Label9 && check::IsPatternText(*r.Label9, "#,##0.###", symbols), "Label9", r.Label9.value_or(""));
            // Label10 must be set but may be empty, whereas an empty Label9 fails the pattern.
            Require(r.Label10 && (r.Label10->empty() || check::IsPatternText(*r.Label10, "#,##0.###", symbols)),
                    "Label10", r.Label10.value_or(""));
            continue;
        }
        const auto mode = static_cast<SignalMode>(action % 4);
        const SignalRatioResult r = CalculateSignalRatio(store, mode, first, second, symbols);
        // There is no continue here: lbldbesempio is not among the results a refusal must leave
        // unset, so if it is written beside a warning it still gets its check below.
        if (r.warning) {
            Require(*r.warning == kOnlyPositive || *r.warning == kMaxDecibels || *r.warning == kNotComputable,
                    "unknown warning", r.warning->message);
            Require(!r.lblout1 && !r.lblout2 && !r.lblvariazione, "results written after a refusal");
        }
        const Pattern ratio = "#,##0.###";
        // lblout1 follows the mode, with three decimals and grouping for decibels and two decimals
        // without grouping otherwise.
        if (r.lblout1)
            Require(check::IsPatternText(*r.lblout1, mode == SignalMode::Decibels ? ratio : Pattern("#0.##"), symbols),
                    "lblout1", *r.lblout1);
        if (r.lblout2)
            Require(check::IsPatternText(*r.lblout2, ratio, symbols), "lblout2", *r.lblout2);
        // An empty text is accepted here; anything else must be a general text of at most 15
        // digits.
        if (r.lbldbesempio)
            Require(r.lbldbesempio->empty() || check::IsGeneralText(*r.lbldbesempio, 15, symbols), "lbldbesempio",
                    *r.lbldbesempio);
        if (r.lblvariazione)
            Require(*r.lblvariazione == "DB di GUADAGNO" || *r.lblvariazione == "DB di ATTENUAZIONE",
                    "lblvariazione", *r.lblvariazione);
    }
    return 0;
}
