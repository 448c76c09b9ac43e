// SPDX-License-Identifier: MIT
#include "shell/program.h"

#include "widgets/locale_symbols.h"
#include "shell/form1.h"
#include "shell/look.h"

#include <QApplication>

namespace quirsel::ui {

int RunProgram(int &argc, char **argv, const std::function<void(QWidget &menu)> &beforeShow)
{
    ChooseFontRasteriser();
    QApplication app(argc, argv);
    ApplyClassicLook(app);
    Form1 menu(SymbolsOf(QLocale::system()));
    // The system's contrast setting, and every later change of it: the start
    // waits for no answer, which restyles the windows when it comes.
    SystemContrast contrast;
    FollowSystemContrast(app, contrast, menu);
    if (beforeShow)
        beforeShow(menu);
    menu.show();
    return app.exec();
}

} // namespace quirsel::ui
