// SPDX-License-Identifier: MIT
// make bench: start-up, opening, keystrokes and number rules of Quirsel,
// each against a baseline measured side by side in the same run: for the
// windows, a twin that shows the same pixels with plain Qt (twin.h), for the
// number rules the standard conversions. The start-up and opening rows are
// also counted in instructions under callgrind, one process a side.
//
//   quirsel_bench [--runs N] [--only startup|openings|keystrokes|numbers] [--no-instructions]
//     --runs N            start-up runs of each program, at least 20
//     --only              one group of rows, to profile it alone
//     --no-instructions   no counts under callgrind
//   quirsel_bench --only openings --window NAME --side quirsel|twin --openings N
//     the timed openings of one window on one side alone, as the counts run them
#include "instructions.h"
#include "process.h"
#include "number_rows.h"
#include "shell/form1.h"
#include "shell/look.h"
#include "startup_rows.h"
#include "table.h"
#include "twin_reader.h"
#include "widgets/locale_symbols.h"
#include "window_rows.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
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

// The main menu's twin written to a file for the start-up twin program,
// in the bench's folder; it stays there for profiling by hand
// (docs/benchmarks.md). The program draws its menu's title at build time,
// at device pixel ratios 1 and 2, and copies it at start; so the twin's
// title is drawn here, beforehand, at the same ratios, and the twin copies
// it at start.
std::string WriteMenuTwin(const std::string &folder)
{
    quirsel::ui::Form1 menu(quirsel::ItalianSymbols());
    menu.show();
    if (!QTest::qWaitForWindowExposed(&menu))
        throw std::runtime_error("the main menu was not shown");
    TwinOutline outline = ReadTwin(menu);
    PredrawTwinTitle(outline, {1.0, 2.0});
    const std::string path = folder + "/menu.twin";
    if (!SaveTwin(QString::fromStdString(path), ReadTwinApplication(), outline))
        throw std::runtime_error("cannot write " + path);
    return path;
}

// Each opening row counted under callgrind: this program run again for
// each window and side, timing `openings` openings of that side alone, the
// instructions collected only inside each timed opening.
void CountOpenings(std::vector<Row> &rows, const std::string &self, int openings)
{
    const std::vector<std::string> names = OpeningWindows();
    for (size_t i = 0; i < names.size() && i < rows.size(); ++i) {
        Row &row = rows[i];
        if (row.what.rfind("opening " + names[i] + " ", 0) != 0)
            continue;
        double counted[2] = {0, 0};
        for (const int side : {0, 1}) {
            std::string failure;
            const auto n = CountInstructions(
                {self, "--only", "openings", "--window", names[i], "--side", side == 0 ? "quirsel" : "twin", "--openings",
                 std::to_string(openings)},
                EnvironmentWith({}), {"--collect-atstart=no", "--toggle-collect=*TimedOpening*"}, failure);
            if (!n) {
                row.instructionsNote = failure;
                break;
            }
            counted[side] = *n / openings;
        }
        row.instructionsQuirsel = counted[0];
        row.instructionsBaseline = counted[1];
    }
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 25;
    std::string only;
    WindowRuns windowRuns;
    bool instructions = true;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--no-instructions") == 0)
            instructions = false;
        else if (more && std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(20, std::atoi(argv[++i]));
        else if (more && std::strcmp(argv[i], "--only") == 0)
            only = argv[++i];
        else if (more && std::strcmp(argv[i], "--window") == 0)
            windowRuns.window = argv[++i];
        else if (more && std::strcmp(argv[i], "--side") == 0)
            windowRuns.side = argv[++i];
        else if (more && std::strcmp(argv[i], "--openings") == 0)
            windowRuns.openings = std::max(1, std::atoi(argv[++i]));
    }
    const auto wanted = [&](const char *group) { return only.empty() || only == group; };
    const bool counting = !windowRuns.side.empty();
    if (counting)
        instructions = false;
    if (instructions && ValgrindPath().empty()) {
        std::fprintf(stderr, "valgrind is not installed: no instruction counts\n");
        instructions = false;
    }

    try {
        const std::string self = std::filesystem::canonical("/proc/self/exe").string();
        const std::string folder = std::filesystem::path(self).parent_path().string();
        // This process runs headless whatever the desktop, with the program's
        // look; the start-up programs get the platform of their rows.
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        gPreviousHandler = qInstallMessageHandler(QuietPlatformNotes);
        QApplication app(argc, argv);
        quirsel::ui::ApplyClassicLook(app);

        std::vector<Row> rows;
        if (wanted("startup")) {
            const std::string twin = WriteMenuTwin(folder);
            std::fprintf(stderr, "start-up, %d runs of each program...\n", runs);
            Append(rows, StartupRows(folder, "offscreen", runs, twin, instructions));
            if (!display.isEmpty())
                Append(rows, StartupRows(folder, "xcb", runs, twin, instructions));
            else
                Append(rows, {Row{.what = "start-up to first frame, xcb", .unit = {}, .target = 1.05, .quirsel = {},
                                  .baseline = {}, .skipped = "no X server (DISPLAY unset)"}});
        }
        if (wanted("openings") || wanted("keystrokes")) {
            std::fprintf(stderr, "openings and keystrokes...\n");
            windowRuns.openings = wanted("openings") ? windowRuns.openings : 0;
            windowRuns.keystrokeRuns = wanted("keystrokes") && !counting ? windowRuns.keystrokeRuns : 0;
            std::vector<Row> windowRows = WindowRows(windowRuns);
            if (instructions && wanted("openings")) {
                std::fprintf(stderr, "openings under callgrind...\n");
                CountOpenings(windowRows, self, 5);
            }
            Append(rows, std::move(windowRows));
        }
        if (wanted("numbers") && !counting) {
            std::fprintf(stderr, "number rules...\n");
            Append(rows, NumberRows(21));
        }

        std::printf("\nQuirsel benchmark, Qt %s, %u CPUs: median (min-max) of each side; ratio = Quirsel median / "
                    "baseline median (min-max of the runs taken side by side); instructions ratio = Quirsel / baseline "
                    "under callgrind, one process a side\n\n",
                    qVersion(), std::thread::hardware_concurrency());
        std::printf("The windows' baselines are twins that show the same pixels with plain Qt, compared at the first "
                    "frame (the start-up and openings) or after \"12.5\" typed (the keystrokes):\n");
        for (const Row &row : rows) {
            if (!row.twin.empty())
                std::printf("  %s\n", row.twin.c_str());
            if (!row.instructionsNote.empty())
                std::printf("  %s: no instruction count: %s\n", row.what.c_str(), row.instructionsNote.c_str());
        }
        std::printf("\n");
        const int missed = PrintTable(rows);
        std::printf("\n%d target%s missed\n", missed, missed == 1 ? "" : "s");
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quirsel_bench: %s\n", error.what());
        return 1;
    }
}
