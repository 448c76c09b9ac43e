// SPDX-License-Identifier: MIT
#pragma once

#include "table.h"

#include <string>
#include <vector>

namespace quirsel::bench {

// Start to first frame and peak resident memory of the start-up probe and
// of the start-up twin, which shows the menu that the file `twinFile`
// holds, as whole processes started `runs` times each, alternately, on the
// platform plugin `platform` ("offscreen", "xcb"). Before the timed runs
// each saves its first frame once and the two are compared; with
// `instructions`, each also runs once under callgrind. The programs are
// looked for in `folder`.
std::vector<Row> StartupRows(const std::string &folder, const std::string &platform, int runs,
                             const std::string &twinFile, bool instructions);

} // namespace quirsel::bench
