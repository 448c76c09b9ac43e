// SPDX-License-Identifier: MIT
#include "startup_rows.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the probe and the bare program as separate processes and collects time to first frame and
// peak memory for each. StartupRows builds one environment for the platform, warms both programs
// up once, then alternates them through RunChild. RunChild reads the child's output to its end,
// reaps it and turns the reported moment into a duration. A failed child comes back as a ChildRun
// with a reason, and StartupRows decides whether that skips the rows or throws.
extern char **environ;

namespace quirsel::bench {

namespace {

// The two figures count only when ok is true; otherwise failure holds the reason and they stay 0.
struct ChildRun {
    bool ok = false;
    double firstFrameMs = 0;
    double peakRssMiB = 0;
    std::string failure;
};

// Reads until end of file. An interrupted read is retried; another error ends the loop and returns
// what has arrived so far.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return text;
}

// The environment of this process with the platform plugin replaced.
std::vector<std::string> ChildEnvironment(const std::string &platform)
{
    std::vector<std::string> env;
    // 16 is the length of the prefix including the equals sign. Dropping the old entry leaves the
    // child with a single value for the variable.
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=" + platform);
    return env;
}

// Starts `program`, waits for its end and takes its figures: the moment of
// the first frame that it reports, and its peak resident memory from the
// resource usage that the kernel keeps for the child.
ChildRun RunChild(const std::string &program, const std::vector<std::string> &environment)
{
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    char errPath[] = "/tmp/quirsel-bench-XXXXXX";
    const int err = mkstemp(errPath);
    // The unlinked file lives on through its descriptor and disappears with the last close. Being
    // a file and not a pipe, it cannot fill up and block the child while only standard output is
    // being read.
    unlink(errPath);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    // argv and envp borrow the characters of program and environment, so both must outlive the
    // spawn call. Each array ends with a null pointer.
    std::vector<char *> argv{const_cast<char *>(program.c_str()), nullptr};
    std::vector<char *> envp;
    for (const std::string &e : environment)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    // Taken before the spawn, so creating and loading the process is part of the measured time.
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process holds the write end open, ReadAll would never see the end of the output.
    close(out[1]);
    // posix_spawn returns the error number itself and does not report it through errno.
    if (spawned != 0) {
        close(out[0]);
        close(err);
        run.failure = program + ": " + std::strerror(spawned);
        return run;
    }
    // Reading comes before waiting: a child blocked on a full pipe would never exit.
    const std::string output = ReadAll(out[0]);
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }

    long long frameNs = 0;
    const bool reported = std::sscanf(output.c_str(), "first-frame %lld", &frameNs) == 1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !reported) {
        // The child wrote through the same file offset, which now stands at the end, so it must be
        // rewound before reading.
        lseek(err, 0, SEEK_SET);
        run.failure = program + " ended without a frame: " + ReadAll(err);
        close(err);
        return run;
    }
    close(err);
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    run.ok = true;
    // With a start at 5,000,000,000 ns and a frame at 5,120,000,000 ns this gives 120 ms.
    run.firstFrameMs = static_cast<double>(frameNs - startNs) / 1e6;
    run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return run;
}

} // namespace

std::vector<Row> StartupRows(const std::string &folder, const std::string &platform, int runs)
{
    Row time{.what = "start-up to first frame, " + platform, .unit = "ms", .target = 1.05, .quirsel = {}, .baseline = {}, .skipped = {}};
    Row memory{.what = "peak resident memory, " + platform, .unit = "MiB", .target = 1.05, .quirsel = {}, .baseline = {}, .skipped = {}};
    const std::string probe = folder + "/quirsel_startup_probe";
    const std::string bare = folder + "/bare_startup";
    const std::vector<std::string> environment = ChildEnvironment(platform);

    // The first run of each warms the file cache and the font cache; it
    // also tells whether the platform can be used here at all.
    for (const std::string &program : {probe, bare}) {
        const ChildRun warm = RunChild(program, environment);
        if (!warm.ok) {
            // Offscreen needs no display, so a failure there is an error. On another platform it
            // marks both rows as skipped.
            if (platform == "offscreen")
                throw std::runtime_error(warm.failure);
            time.skipped = memory.skipped = "no " + platform + " display reachable";
            return {time, memory};
        }
    }
    for (int i = 0; i < runs; ++i) {
        // Even rounds start with the probe, odd rounds with the bare program.
        for (const bool ofQuirsel : {i % 2 == 0, i % 2 != 0}) {
            const ChildRun run = RunChild(ofQuirsel ? probe : bare, environment);
            if (!run.ok)
                throw std::runtime_error(run.failure);
            (ofQuirsel ? time.quirsel : time.baseline).push_back(run.firstFrameMs);
            (ofQuirsel ? memory.quirsel : memory.baseline).push_back(run.peakRssMiB);
        }
    }
    return {time, memory};
}

} // namespace quirsel::bench
