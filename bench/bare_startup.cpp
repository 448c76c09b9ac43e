// SPDX-License-Identifier: MIT
// The start-up baseline: a plain Qt Widgets program with a window as large
// as the main menu holding five push buttons and two labels with the menu's
// captions, in the default look, ending after its first frame the same way
// as the probe. So the two differ by what Quirsel does beyond bare Qt: its
// look, fonts, pictures and title.
#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(494, 334);
    const QString captions[] = {
        QStringLiteral("CALCOLA LE RELAZIONI TRA DECIBEL - TENSIONE -  POTENZA"),
        QStringLiteral("EFFETTUA LA CONVERSIONE TRA DBWATT -  DBmilliWATT - WATT "),
        QStringLiteral("EFFETTUA LA CONVERSIONE TRA DBmicroVOLT E TENSIONE "),
        QStringLiteral("ATTENUAZIONE IN dB DI UNA LINEA E POTENZA IRRADIATA"),
    };
    for (int i = 0; i < 4; ++i)
        (new QPushButton(captions[i], &window))->setGeometry(8, 120 + 40 * i, 473, 33);
    (new QPushButton(&window))->setGeometry(416, 280, 57, 33);
    (new QLabel(QStringLiteral("ZORVAN"), &window))->setGeometry(13, 280, 73, 25);
    (new QLabel(QStringLiteral("ZORVAN"), &window))->setGeometry(10, 281, 73, 23);
    new quirsel::bench::QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}
