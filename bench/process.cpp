// SPDX-License-Identifier: MIT
#include "process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Runs one child program to its end and hands back what it printed, how it ended and when it was
// started. The caller builds the whole environment first, since the child gets that list and
// nothing else from `environ`. Standard output comes through a pipe drained while the child runs,
// standard error through a file read once it has ended. A child that cannot start or ends badly is
// told in the result, while a failing pipe throws.
extern char **environ;

namespace quirsel::bench {

namespace {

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

} // namespace

std::vector<std::string> EnvironmentWith(const std::vector<std::string> &set)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        bool replaced = false;
        // The compared length takes in the '=', so "PATH=/bin" replaces PATH but leaves a variable
        // named PATHS alone; each entry of `set` needs its '='.
        for (const std::string &s : set)
            replaced = replaced || std::strncmp(*e, s.c_str(), s.find('=') + 1) == 0;
        if (!replaced)
            env.emplace_back(*e);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

Finished RunProcess(const std::vector<std::string> &argv, const std::vector<std::string> &environment)
{
    Finished run;
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    // Standard error goes to a file, read at the end: a child that writes
    // much there cannot block on a pipe nobody reads yet.
    char errPath[] = "/tmp/quirsel-bench-XXXXXX";
    const int err = mkstemp(errPath);
    unlink(errPath);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : environment)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    run.start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed before reading, or ReadAll would never see
    // the end of the pipe.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err);
        run.failure = argv[0] + ": " + std::strerror(spawned);
        return run;
    }
    // Read before waiting: a child with more output than the pipe holds would block on it and
    // never end.
    run.output = ReadAll(out[0]);
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child wrote through the same open file and moved the shared offset, so without the
    // rewind its messages would be missed.
    lseek(err, 0, SEEK_SET);
    run.errors = ReadAll(err);
    close(err);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok)
        run.failure = argv[0] + " failed: " + run.errors;
    return run;
}

} // namespace quirsel::bench
