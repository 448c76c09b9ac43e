// SPDX-License-Identifier: MIT
// The reference the fuzz checks read plain decimal numbers with: the
// standard library's std::from_chars where it has one for double, otherwise
// (libc++ of the browser build) fast_float, which it is built on in GCC.
// Out of range either gives an infinity or zero, or result_out_of_range.
#pragma once

#include <charconv>
#include <system_error>

#if !defined(__cpp_lib_to_chars) && !defined(__GLIBCXX__)
#include <fast_float/fast_float.h>
#endif

namespace quirsel::check {

struct ReferenceResult {
    const char *ptr;
    std::errc ec;
};

inline ReferenceResult ReferenceFromChars(const char *first, const char *last, double &value)
{
#if !defined(__cpp_lib_to_chars) && !defined(__GLIBCXX__)
    const auto result = fast_float::from_chars(first, last, value);
#else
    const auto result = std::from_chars(first, last, value);
#endif
    return {result.ptr, result.ec};
}

} // namespace quirsel::check
