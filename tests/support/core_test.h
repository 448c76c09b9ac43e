// SPDX-License-Identifier: MIT
// What the core's GoogleTest suites share: tables of cases whose rows carry
// a name that says what each shows, captions that a result may leave
// unwritten, and warnings printed as the user reads them.
#pragma once

#include "core/warning_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace quirsel {

inline void PrintTo(const Warning &warning, std::ostream *out)
{
    *out << '"' << warning.message << "\" (" << warning.title << ')';
}

} // namespace quirsel

namespace quirsel::tests {

// Names a parameterised test after its row's `name`. GoogleTest takes only
// letters, digits and underscores there, so every other byte becomes "_";
// two rows whose names then coincide stop the suite before it runs.
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row> &info) const
    {
        std::string name;
        for (const char c : std::string_view(info.param.name)) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            name += plain ? c : '_';
        }
        return name;
    }
};

// A failing row is printed by its name: `using tests::PrintTo;` beside the
// row's type lets GoogleTest find this.
template <typename Row>
    requires requires(const Row &row) { std::string_view(row.name); }
void PrintTo(const Row &row, std::ostream *out)
{
    *out << '"' << std::string_view(row.name) << '"';
}

// A caption as a table gives it: null for one that the result leaves as it
// was, else the text written (the empty text empties the label).
inline std::optional<std::string> Written(const char *caption)
{
    return caption ? std::optional<std::string>(caption) : std::nullopt;
}

} // namespace quirsel::tests
