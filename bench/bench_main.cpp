// SPDX-License-Identifier: MIT
// make bench: start-up, opening, keystrokes and number rules of Quirsel,
// each against a bare baseline measured side by side in the same run.
//
//   quirsel_bench [--runs N] [--only startup|openings|keystrokes|numbers]
//     --runs N   start-up runs of each program, at least 20
//     --only     one group of rows, to profile it alone
#include "number_rows.h"
#include "shell/look.h"
#include "startup_rows.h"
#include "table.h"
#include "window_rows.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <filesystem>
#include <thread>

using namespace quirsel::bench;

namespace {

void Append(std::vector<Row> &rows, std::vector<Row> more)
{
    for (Row &row : more)
        rows.push_back(std::move(row));
}

// The offscreen plugin says once per window that it cannot do what a desktop
// does; that is known and would only bury the table.
QtMessageHandler gPreviousHandler = nullptr;

void QuietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 25;
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(20, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
    }
    const auto wanted = [&](const char *group) { return only.empty() || only == group; };

    try {
        const std::string folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
        std::vector<Row> rows;
        if (wanted("startup")) {
            std::fprintf(stderr, "start-up, %d runs of each program...\n", runs);
            Append(rows, StartupRows(folder, "offscreen", runs));
            if (const char *display = std::getenv("DISPLAY"); display && *display)
                Append(rows, StartupRows(folder, "xcb", runs));
            else
                Append(rows, {Row{.what = "start-up to first frame, xcb", .unit = {}, .target = 1.05, .quirsel = {},
                                  .baseline = {}, .skipped = "no X server (DISPLAY unset)"}});
        }

        // The in-process rows run headless whatever the desktop, with the program's look.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        gPreviousHandler = qInstallMessageHandler(QuietPlatformNotes);
        QApplication app(argc, argv);
        quirsel::ui::ApplyClassicLook(app);
        if (wanted("openings") || wanted("keystrokes")) {
            std::fprintf(stderr, "opening and keystrokes...\n");
            WindowRuns windowRuns;
            windowRuns.openings = wanted("openings") ? windowRuns.openings : 0;
            windowRuns.keystrokeRuns = wanted("keystrokes") ? windowRuns.keystrokeRuns : 0;
            Append(rows, WindowRows(windowRuns));
        }
        if (wanted("numbers")) {
            std::fprintf(stderr, "number rules...\n");
            Append(rows, NumberRows(21));
        }

        std::printf("\nQuirsel benchmark, Qt %s, %u CPUs: median (min-max) of each side; ratio = Quirsel median / "
                    "baseline median\n\n",
                    qVersion(), std::thread::hardware_concurrency());
        const int missed = PrintTable(rows);
        std::printf("\n%d target%s missed\n", missed, missed == 1 ? "" : "s");
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quirsel_bench: %s\n", error.what());
        return 1;
    }
}
