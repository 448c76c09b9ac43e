// SPDX-License-Identifier: MIT
#pragma once

#include "table.h"

#include <string>
#include <vector>

namespace quirsel::bench {

// Start to first frame and peak resident memory of the start-up probe and
// of the bare program, as whole processes started `runs` times each,
// alternately, on the platform plugin `platform` ("offscreen", "xcb").
// The programs are looked for in `folder`.
std::vector<Row> StartupRows(const std::string &folder, const std::string &platform, int runs);

} // namespace quirsel::bench
