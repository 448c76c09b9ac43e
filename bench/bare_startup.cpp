// SPDX-License-Identifier: MIT
// The start-up baseline: a plain Qt Widgets program with a window as large
// as the main menu, five push buttons and two labels, default look, ending
// after its first frame the same way as the probe.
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
    for (int i = 0; i < 4; ++i)
        (new QPushButton(QStringLiteral("Pulsante %1").arg(i + 1), &window))->setGeometry(8, 120 + 40 * i, 473, 33);
    (new QPushButton(QStringLiteral("Fine"), &window))->setGeometry(416, 280, 57, 33);
    (new QLabel(QStringLiteral("Etichetta"), &window))->setGeometry(13, 280, 73, 25);
    (new QLabel(QStringLiteral("Etichetta"), &window))->setGeometry(10, 281, 73, 23);
    new quirsel::bench::QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}
