// SPDX-License-Identifier: MIT
// Reading a fuzzer's bytes as the choices and texts a user could make.
#pragma once

#include "core/numbers.h"
#include "support/symbol_sets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace quirsel::fuzz {

class Input {
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    uint8_t byte()
    {
        if (at_ >= size_)
            return 0;
        return data_[at_++];
    }

    template <typename T>
    T value()
    {
        T v{};
        unsigned char bytes[sizeof(T)] = {};
        for (auto &b : bytes)
            b = byte();
        std::memcpy(&v, bytes, sizeof(T));
        return v;
    }

    // A text up to the next 0xFF byte (or the end).
    std::string text()
    {
        std::string out;
        while (at_ < size_ && data_[at_] != 0xFF)
            out += char(data_[at_++]);
        if (at_ < size_)
            ++at_;
        return out;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

// "."/",", the Italian symbols, and a grouping symbol of three bytes.
inline NumberSymbols SymbolsFor(uint8_t choice)
{
    return tests::SymbolsByName(tests::kSymbolSetNames[choice % tests::kSymbolSetNames.size()]);
}

[[noreturn]] inline void Fail(const char *what, std::string_view detail)
{
    std::fprintf(stderr, "property failed: %s: [%.*s]\n", what, int(detail.size()), detail.data());
    std::abort();
}

inline void Require(bool condition, const char *what, std::string_view detail = {})
{
    if (!condition)
        Fail(what, detail);
}

inline bool HasNanOrInf(std::string_view text)
{
    for (std::string_view bad : {"nan", "NaN", "inf", "Inf", "NAN", "INF"})
        if (text.find(bad) != std::string_view::npos)
            return true;
    return false;
}

} // namespace quirsel::fuzz
