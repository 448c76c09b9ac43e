// SPDX-License-Identifier: MIT
// The one table the benchmark prints: each row a measure of Quirsel and of
// its bare baseline taken side by side, median, min and max of each, the
// ratio of the medians and whether it stays within its target.
#pragma once

#include <string>
#include <vector>

namespace quirsel::bench {

struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

Spread SpreadOf(std::vector<double> values);

struct Row {
    std::string what;
    std::string unit;      // of the values: "ms", "MiB", "µs", "ns"
    double target = 1;     // the largest ratio that meets it
    std::vector<double> quirsel;
    std::vector<double> baseline;
    std::string skipped;   // why the row has no figures, when it has none
};

// Prints the table to standard output; returns how many measured rows miss
// their target.
int PrintTable(const std::vector<Row> &rows);

} // namespace quirsel::bench
