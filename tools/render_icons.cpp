// SPDX-License-Identifier: MIT
// Renders the program's icon, as the program draws it, into the PNG sizes of
// the icon theme: render_icons OUTPUT_DIR SIZE... writes
// OUTPUT_DIR/SIZExSIZE/quirsel.png. render_icons --ico FILE SIZE... writes
// one Windows icon file holding every size (as PNG images, 256 at most).
// render_icons --maskable FILE SIZE #RRGGBB writes a maskable icon for a web
// app: the colour on the whole square, the icon centred inside the safe
// zone (the circle of 80 % of the side that every mask keeps).
#include "shell/program_icon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <vector>

namespace {

void PutLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A directory of images, then the images; a dimension of 0 stands for 256.
int WriteIco(const QIcon &icon, const QString &path, const std::vector<int> &sizes)
{
    std::vector<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.size() != QSize(size, size) || !image.save(&buffer, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot draw size %d\n", size);
            return 1;
        }
        images.push_back(png);
    }
    QByteArray out;
    PutLe(out, 0, 2);
    PutLe(out, 1, 2);
    PutLe(out, quint32(sizes.size()), 2);
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        PutLe(out, quint32(sizes[i] % 256), 1);
        PutLe(out, quint32(sizes[i] % 256), 1);
        PutLe(out, 0, 1); // no palette
        PutLe(out, 0, 1);
        PutLe(out, 1, 2);  // planes
        PutLe(out, 32, 2); // bits per pixel
        PutLe(out, quint32(images[i].size()), 4);
        PutLe(out, offset, 4);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &png : images)
        out.append(png);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

// The tile's rounded corners reach 37.9 of its 64 units from the centre;
// drawn at two thirds of the side, they stay within the safe zone's radius
// of 40 % of the side.
int WriteMaskable(const QIcon &icon, const QString &path, int size, const QColor &background)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(background);
    const int drawn = (size * 2 / 3) & ~1;
    const int offset = (size - drawn) / 2;
    QPainter painter(&image);
    painter.drawPixmap(offset, offset, icon.pixmap(QSize(drawn, drawn), 1.0));
    painter.end();
    if (!image.save(path)) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QIcon icon = quirsel::ui::ProgramIcon();
    if (QByteArray(argv[1]) == "--ico") {
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i) {
            const int size = QByteArray(argv[i]).toInt();
            if (size <= 0 || size > 256)
                return 2;
            sizes.push_back(size);
        }
        return sizes.empty() ? 2 : WriteIco(icon, QString::fromLocal8Bit(argv[2]), sizes);
    }
    if (QByteArray(argv[1]) == "--maskable") {
        const QColor background(QString::fromLatin1(argc == 5 ? argv[4] : ""));
        const int size = argc == 5 ? QByteArray(argv[3]).toInt() : 0;
        if (size <= 0 || !background.isValid())
            return 2;
        return WriteMaskable(icon, QString::fromLocal8Bit(argv[2]), size, background);
    }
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
