// SPDX-License-Identifier: MIT
#pragma once

#include "table.h"

#include <string>
#include <vector>

namespace quirsel::bench {

struct WindowRuns {
    int openings = 40;       // per side
    int keystrokeRuns = 7;   // per side
    int keystrokes = 10'000; // per run
    // For a count of instructions: the one window whose openings run, and
    // the one side (quirsel or twin) whose openings are timed; the others
    // are left out. Empty: all.
    std::string window;
    std::string side;
};

// Opening each calculator and typing into its entry boxes, in this process,
// through the real main menu, each against its twin opened from the twin of
// the menu; the application must exist with the program's look.
std::vector<Row> WindowRows(const WindowRuns &runs);

// The names of the windows of the opening rows, in their order.
std::vector<std::string> OpeningWindows();

} // namespace quirsel::bench
