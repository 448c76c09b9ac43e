// SPDX-License-Identifier: MIT
#pragma once

#include "table.h"

#include <vector>

namespace quirsel::bench {

// Nanoseconds per call of each number rule on a fixed mix of inputs,
// against the standard conversion that does the same job on the same
// numbers: std::from_chars for the readers, std::to_chars for the writers.
std::vector<Row> NumberRows(int runs);

} // namespace quirsel::bench
