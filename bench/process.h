// SPDX-License-Identifier: MIT
// Starting the benchmark's child programs and waiting for their end.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace quirsel::bench {

struct Finished {
    bool ok = false; // exited with 0
    std::string output;
    std::string errors;
    std::chrono::steady_clock::time_point start;
    std::string failure; // why it did not start or end well
};

// Runs argv[0] (a path) with exactly `environment`, its standard output and
// error read in full.
Finished RunProcess(const std::vector<std::string> &argv, const std::vector<std::string> &environment);

// This process's environment with the variables named in `set` ("NAME=value")
// replaced or added.
std::vector<std::string> EnvironmentWith(const std::vector<std::string> &set);

} // namespace quirsel::bench
