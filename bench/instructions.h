// SPDX-License-Identifier: MIT
// Instruction counts under callgrind, the noise-free measure beside the
// wall clock: the same from run to run, whatever else the machine does.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quirsel::bench {

// valgrind's path, or empty where it is not installed.
std::string ValgrindPath();

// Runs argv under callgrind with `options` before the program and returns
// the instructions it counted (all of them, or those that --toggle-collect
// selects); none, with `failure` set, when the run failed.
std::optional<double> CountInstructions(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                                        const std::vector<std::string> &options, std::string &failure);

} // namespace quirsel::bench
