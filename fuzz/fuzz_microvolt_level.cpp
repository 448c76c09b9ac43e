// SPDX-License-Identifier: MIT
// The microvolt level conversions fed arbitrary entries, in both
// directions: a known warning, a well-formed result, or both in that order
// (a negative voltage counts as 1 microvolt after its warning).
#include "core/microvolt_level.h"
#include "fuzz_input.h"
#include "text_grammar.h"

using namespace quirsel;
using namespace quirsel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const NumberSymbols symbols = SymbolsFor(in.byte());
    MicrovoltLevelStore store;
    for (int step = 0; step < 4; ++step) {
        const auto direction = in.byte() & 1 ? MicrovoltDirection::DecibelMicrovolts : MicrovoltDirection::Microvolts;
        const std::string entry = in.text();
        const float before = store.lastResult;
        const MicrovoltLevelResult r = ConvertMicrovoltLevel(store, direction, entry, symbols);
        if (r.warning) {
            const bool known = *r.warning == kNegativeValues || *r.warning == kNotComputable
                               || (direction == MicrovoltDirection::DecibelMicrovolts && *r.warning == kMaxDecibelMicrovolts);
            Require(known, "unknown warning", r.warning->message);
            // Only negative microvolts go on to a result, that of 1 microvolt.
            if (direction == MicrovoltDirection::Microvolts && *r.warning == kNegativeValues) {
                Require(r.lblout && *r.lblout == "0", "negative microvolts", entry);
            } else {
                Require(!r.lblout && store.lastResult == before, "result changed after a refusal", entry);
            }
            continue;
        }
        Require(r.lblout && check::IsGeneralText(*r.lblout, 7, symbols), "lblout", r.lblout.value_or(""));
        if (direction == MicrovoltDirection::DecibelMicrovolts)
            Require(store.lastResult >= 1.0f && store.lastResult <= 1e6f, "dBµV result out of its range", entry);
    }
    return 0;
}
