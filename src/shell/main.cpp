// SPDX-License-Identifier: MIT
#include "numeric/locale_symbols.h"
#include "shell/form1.h"
#include "shell/look.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quirsel::ui::ApplyClassicLook(app);
    quirsel::ui::Form1 menu(quirsel::ui::SymbolsOf(QLocale::system()));
    menu.show();
    return app.exec();
}
