// SPDX-License-Identifier: MIT
#include "instructions.h"

#include "process.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace quirsel::bench {

// Finds valgrind by walking PATH in order, and counts a program's instructions by running it as a
// child of valgrind and reading the figure from the file callgrind writes. The count looks the
// path up itself, so callers need not ask for it first. A failed run and a file without a figure
// both give an empty result with the reason in `failure`.
std::string ValgrindPath()
{
    const char *path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/valgrind";
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::optional<double> CountInstructions(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                                        const std::vector<std::string> &options, std::string &failure)
{
    const std::string valgrind = ValgrindPath();
    if (valgrind.empty()) {
        failure = "valgrind is not installed";
        return std::nullopt;
    }
    char outPath[] = "/tmp/quirsel-callgrind-XXXXXX";
    const int fd = mkstemp(outPath);
    if (fd < 0) {
        failure = "no temporary file";
        return std::nullopt;
    }
    close(fd);
    // Valgrind reads its own options up to the program's path, so `options` has to come before
    // argv.
    std::vector<std::string> command{valgrind, "--tool=callgrind", std::string("--callgrind-out-file=") + outPath};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), argv.begin(), argv.end());
    const Finished run = RunProcess(command, environment);
    std::optional<double> counted;
    std::ifstream out(outPath);
    std::string line;
    // The first matching line wins, and strtod stops at the first space after the number:
    // "summary: 1200 30" gives 1200.
    while (std::getline(out, line)) {
        // "summary:" in callgrind's own files, "totals:" where it is missing.
        for (const char *key : {"summary: ", "totals: "})
            if (line.rfind(key, 0) == 0 && !counted)
                counted = std::strtod(line.c_str() + std::string(key).size(), nullptr);
    }
    // Removed ahead of the checks below, so a failed run leaves no file behind either.
    std::remove(outPath);
    if (!run.ok) {
        failure = run.failure;
        return std::nullopt;
    }
    if (!counted)
        failure = "callgrind wrote no count";
    return counted;
}

} // namespace quirsel::bench
