// SPDX-License-Identifier: MIT
// Writes the program's icon as SVG to standard output: `make icon` keeps
// data/icons/quirsel.svg in step with the drawing in the program.
#include "shell/program_icon.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::fputs(quirsel::ui::ProgramIconSvg().toUtf8().constData(), stdout);
    return 0;
}
