// SPDX-License-Identifier: MIT
#include "startup_rows.h"

#include "instructions.h"
#include "process.h"
#include "twin.h"

#include <QImage>
#include <QString>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace quirsel::bench {

namespace {

// Measures the start-up of two programs, the probe and its twin, by running each as a child
// process and reading the figures it prints. Both must first start once on the platform, then
// their first frames are compared, and then come the timed runs that fill a time row and a memory
// row together. The instruction counts come last and go into the time row alone. A child that
// fails after the warm-up ends the measurement with an exception, so no half-filled row is
// returned.
struct ChildRun {
    bool ok = false;
    double firstFrameMs = 0;
    double peakRssMiB = 0;
    std::string failure;
};

// Starts `program`, waits for its end and takes its figures: the moment of
// the first frame and its peak resident memory up to then, both as it
// reports them.
ChildRun RunChild(const std::string &program, const std::vector<std::string> &environment)
{
    ChildRun run;
    const Finished finished = RunProcess({program}, environment);
    long long frameNs = 0;
    long peakKiB = -1;
    // The blank in the format also matches the line break between the two printed lines. A peak of
    // -1, the probe's sign that it could not read its memory, counts as no report.
    const bool reported =
        std::sscanf(finished.output.c_str(), "first-frame %lld peak-rss %ld", &frameNs, &peakKiB) == 2 && peakKiB > 0;
    if (!finished.ok || !reported) {
        run.failure = finished.failure.empty() ? program + " ended without a frame: " + finished.errors : finished.failure;
        return run;
    }
    // Both moments are readings of the steady clock, which parent and child share, so they can be
    // subtracted: a start at 1,000,000,000 ns and a frame at 1,180,000,000 ns give 180 ms.
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(finished.start.time_since_epoch()).count();
    run.ok = true;
    run.firstFrameMs = static_cast<double>(frameNs - startNs) / 1e6;
    run.peakRssMiB = static_cast<double>(peakKiB) / 1024.0;
    return run;
}

// Each program's first frame saved once and compared.
void CheckTwin(Row &row, const std::string &probe, const std::string &twin, const std::vector<std::string> &environment,
               const std::string &platform, const std::string &twinFile)
{
    TwinApplication look;
    TwinOutline outline;
    LoadTwin(QString::fromStdString(twinFile), look, outline);
    // The process id keeps two benchmarks running at once from overwriting each other's pictures.
    const std::string folder = "/tmp/quirsel-bench-grab-" + std::to_string(getpid());
    const std::string mine = folder + "-probe.png", theirs = folder + "-twin.png";
    std::vector<std::string> withGrab = environment;
    withGrab.push_back("QUIRSEL_BENCH_GRAB=" + mine);
    ChildRun run = RunChild(probe, withGrab);
    // Replaces the entry added last, so the twin saves to its own file and not over the probe's.
    withGrab.back() = "QUIRSEL_BENCH_GRAB=" + theirs;
    if (run.ok)
        run = RunChild(twin, withGrab);
    if (!run.ok)
        throw std::runtime_error(run.failure);
    const QImage a(QString::fromStdString(mine)), b(QString::fromStdString(theirs));
    // The images are already in memory here, so the files can go before the comparison.
    std::remove(mine.c_str());
    std::remove(theirs.c_str());
    bool same = false;
    const QString compared = CompareGrabs(a, b, &outline, same);
    row.twin = "twin menu, " + platform + ": " + compared.toStdString();
    row.twinIdentical = same;
}

} // namespace

std::vector<Row> StartupRows(const std::string &folder, const std::string &platform, int runs,
                             const std::string &twinFile, bool instructions)
{
    Row time{.what = "start-up to first frame, " + platform, .unit = "ms", .target = 1.05, .quirsel = {}, .baseline = {}, .skipped = {}};
    Row memory{.what = "peak resident memory, " + platform, .unit = "MiB", .target = 1.05, .quirsel = {}, .baseline = {}, .skipped = {}};
    const std::string probe = folder + "/quirsel_startup_probe";
    const std::string twin = folder + "/twin_startup";
    const std::vector<std::string> environment =
        EnvironmentWith({"QT_QPA_PLATFORM=" + platform, "QUIRSEL_TWIN=" + twinFile});

    // The first run of each warms the file cache and the font cache; it
    // also tells whether the platform can be used here at all.
    for (const std::string &program : {probe, twin}) {
        const ChildRun warm = RunChild(program, environment);
        if (!warm.ok) {
            // The offscreen platform needs no display, so a failure there is an error of the
            // program itself; on another platform it only marks both rows as skipped.
            if (platform == "offscreen")
                throw std::runtime_error(warm.failure);
            time.skipped = memory.skipped = "no " + platform + " display reachable";
            return {time, memory};
        }
    }
    CheckTwin(time, probe, twin, environment, platform, twinFile);
    // The same twin program: its memory counts only while it shows the same.
    memory.twinIdentical = time.twinIdentical;
    for (int i = 0; i < runs; ++i) {
        // The order swaps each round: probe then twin for i = 0, twin then probe for i = 1, so
        // neither side gains from its place. Each round adds one value to each side, which lets
        // the table pair them by index.
        for (const bool ofQuirsel : {i % 2 == 0, i % 2 != 0}) {
            const ChildRun run = RunChild(ofQuirsel ? probe : twin, environment);
            if (!run.ok)
                throw std::runtime_error(run.failure);
            (ofQuirsel ? time.quirsel : time.baseline).push_back(run.firstFrameMs);
            (ofQuirsel ? memory.quirsel : memory.baseline).push_back(run.peakRssMiB);
        }
    }
    if (instructions) {
        std::string failure;
        const auto mine = CountInstructions({probe}, environment, {}, failure);
        // The twin is counted only after the probe's count succeeded, so `failure` keeps the
        // reason of the first run that went wrong. Unless both counts exist the row keeps its
        // zeros, which the table takes as not counted.
        const auto theirs = mine ? CountInstructions({twin}, environment, {}, failure) : std::nullopt;
        if (mine && theirs) {
            time.instructionsQuirsel = *mine;
            time.instructionsBaseline = *theirs;
        } else {
            time.instructionsNote = failure;
        }
    }
    return {time, memory};
}

} // namespace quirsel::bench
