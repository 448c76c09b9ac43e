// SPDX-License-Identifier: MIT
// The start-up twin: a plain Qt Widgets program that shows the main menu's
// twin (twin.h), read from the file that QUIRSEL_TWIN names (the runner
// writes it from the program's own menu, with the title drawn beforehand,
// as the program's build draws its own), and ends after its first frame the
// same way as the probe. So the two differ by what Quirsel does beyond
// showing that window: building it from its tables, names and tab order.
#include "first_paint.h"
#include "twin.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quirsel::bench::TwinApplication look;
    quirsel::bench::TwinOutline outline;
    if (!quirsel::bench::LoadTwin(qEnvironmentVariable("QUIRSEL_TWIN"), look, outline)) {
        std::fprintf(stderr, "twin_startup: no twin in the file QUIRSEL_TWIN names\n");
        return 1;
    }
    quirsel::bench::ApplyTwinLook(look);
    quirsel::bench::TwinMenu window(outline);
    new quirsel::bench::QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}
