// SPDX-License-Identifier: MIT
// ParseNumber on arbitrary bytes: never NaN, blanks never matter, and a
// plain decimal number reads as the standard conversion reads it.
#include "fuzz_input.h"
#include "reference_reader.h"

#include <cmath>

using namespace quirsel;
using namespace quirsel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const double value = ParseNumber(text);
    Require(!std::isnan(value), "ParseNumber gave NaN", text);

    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            compact += c;
    const double again = ParseNumber(compact);
    Require(again == value || (std::isnan(again) && std::isnan(value)), "blanks changed the value", text);

    // Where the whole text is a plain number, the correctly rounded
    // conversion must agree (with infinities and zero beyond the range).
    const char *begin = compact.data();
    const char *end = begin + compact.size();
    bool plain = !compact.empty() && compact.size() < 400;
    for (char c : compact)
        plain = plain && ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e');
    if (plain) {
        double reference = 0;
        const char *start = begin + (*begin == '-' ? 1 : 0);
        const auto r = check::ReferenceFromChars(start, end, reference);
        if (r.ec == std::errc() && r.ptr == end && start != end && *start != '-') {
            if (*begin == '-')
                reference = -reference;
            Require(reference == value, "differs from from_chars", compact);
        }
    }
    return 0;
}
