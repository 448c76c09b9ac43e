// SPDX-License-Identifier: MIT
// Renders the program's icon, as the program draws it, into the PNG sizes of
// the icon theme: render_icons OUTPUT_DIR SIZE... writes
// OUTPUT_DIR/SIZExSIZE/quirsel.png.
#include "shell/program_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QIcon icon = quirsel::ui::ProgramIcon();
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0)
            return 2;
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        const QString folder = QStringLiteral("%1x%1").arg(size);
        output.mkpath(folder);
        if (image.size() != QSize(size, size) || !image.save(output.filePath(folder + QStringLiteral("/quirsel.png")))) {
            std::fprintf(stderr, "render_icons: cannot write size %d\n", size);
            return 1;
        }
    }
    return 0;
}
