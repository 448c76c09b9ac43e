// SPDX-License-Identifier: MIT
#include "shell/program.h"

#include "widgets/locale_symbols.h"
#include "shell/form1.h"
#include "shell/look.h"

#include <QApplication>
#include <QTimer>

namespace quirsel::ui {

int RunProgram(int &argc, char **argv, const std::function<void(QWidget &menu)> &beforeShow)
{
    ChooseFontRasteriser();
    QApplication app(argc, argv);
    ApplyClassicLook(app);
    // The system's contrast setting, and every later change of it. Asked
    // once the event loop runs: the start waits for nothing, and an answer
    // restyles the windows when it comes.
    SystemContrast contrast;
    QObject::connect(&contrast, &SystemContrast::changed, &app,
                     [&app](const ContrastSetting &setting) { ApplyContrast(app, setting); });
    QTimer::singleShot(0, &contrast, &SystemContrast::start);
    Form1 menu(SymbolsOf(QLocale::system()));
    if (beforeShow)
        beforeShow(menu);
    menu.show();
    return app.exec();
}

} // namespace quirsel::ui
