// SPDX-License-Identifier: MIT
// The one table the benchmark prints: each row a measure of Quirsel and of
// its baseline (the twin of its window, or a standard call) taken side by
// side, median, min and max of each, the ratio of the medians with the
// spread of the ratios of the runs taken side by side, the ratio of the
// instructions counted under callgrind where the row has one, and whether it
// stays within its targets.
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
    // Instructions of each side under callgrind; zero when not counted.
    double instructionsQuirsel = 0;
    double instructionsBaseline = 0;
    double instructionsTarget = 0; // zero: no target of its own, `target` holds
    std::string instructionsNote = {}; // why they were not counted
    // The twin's check: the pixels compared. A row whose twin shows other
    // pixels fails whatever its figures.
    std::string twin = {};
    bool twinIdentical = true;
};

// Prints the table to standard output; returns how many measured rows miss
// their target.
int PrintTable(const std::vector<Row> &rows);

} // namespace quirsel::bench
