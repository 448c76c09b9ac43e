// SPDX-License-Identifier: MIT
// A value that a calculator keeps between events: unset, a number (double or
// single), or a result text made by FormatByPattern. Computing with a text
// reads it back, so later steps use the rounded value the user sees.
#pragma once

#include "core/numbers.h"

#include <string>
#include <variant>

namespace quirsel {

class GeneralValue {
public:
    GeneralValue() = default;

    void setNumber(double value) { value_ = value; }
    void setSingle(float value) { value_ = value; }
    void setText(std::string text) { value_ = std::move(text); }
    void clear() { value_ = std::monostate{}; }

    bool isUnset() const { return std::holds_alternative<std::monostate>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }

    // In arithmetic and comparisons: a text is read back, unset counts as 0.
    double number(const NumberSymbols &symbols) const
    {
        if (const auto *d = std::get_if<double>(&value_))
            return *d;
        if (const auto *f = std::get_if<float>(&value_))
            return *f;
        if (const auto *t = std::get_if<std::string>(&value_))
            return ReadNumberText(*t, symbols);
        return 0.0;
    }

    // Written into a caption: a text unchanged, a number in its general form,
    // unset as the empty text.
    std::string caption(const NumberSymbols &symbols) const
    {
        if (const auto *d = std::get_if<double>(&value_))
            return NumberText(*d, symbols);
        if (const auto *f = std::get_if<float>(&value_))
            return SingleText(*f, symbols);
        if (const auto *t = std::get_if<std::string>(&value_))
            return *t;
        return {};
    }

private:
    std::variant<std::monostate, double, float, std::string> value_;
};

} // namespace quirsel
