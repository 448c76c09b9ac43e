// SPDX-License-Identifier: MIT
#pragma once

#include "table.h"

#include <vector>

namespace quirsel::bench {

struct WindowRuns {
    int openings = 40;       // per side
    int keystrokeRuns = 7;  // per side
    int keystrokes = 10'000; // per run
};

// Opening each calculator and typing into its entry boxes, in this process,
// through the real main menu; the application must exist with the
// program's look.
std::vector<Row> WindowRows(const WindowRuns &runs);

} // namespace quirsel::bench
