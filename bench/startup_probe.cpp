// SPDX-License-Identifier: MIT
// Quirsel as it starts, ending after the main menu's first frame.
#include "first_paint.h"
#include "shell/program.h"

int main(int argc, char *argv[])
{
    return quirsel::ui::RunProgram(argc, argv, [](QWidget &menu) { new quirsel::bench::QuitAfterFirstPaint(menu); });
}
