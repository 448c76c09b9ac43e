// SPDX-License-Identifier: MIT
// Draws at build time what the program would otherwise draw before its
// first frame, with the program's own code, and writes it as C++ source for
// the program to copy: quirsel-predraw OUTPUT.cpp RATIOS SIZES writes the
// main menu's title (a DrawnArea) at each device pixel ratio of RATIOS and
// the program icon (a DrawnIcon) at each size of SIZES, both lists
// separated by commas.
#include "shell/menu_background.h"
#include "shell/pixel_runs.h"
#include "shell/program_icon.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

using namespace quirsel::ui;

namespace {

// Draws each picture in memory, reduces it to runs of equal pixels and prints the runs as C++
// arrays with lookup tables over them. For the title, main makes a bare surface and a drawn one,
// and Runs keeps just the rectangle where they differ; an icon is kept whole. Source joins the
// results into one text, and the output file is opened last, so a ratio or size that fails leaves
// an earlier output untouched. A Picture holds its ratio as the text given, ready to stand as a
// literal.
struct Picture {
    QByteArray ratio;
    QRect area;
    std::vector<std::uint32_t> runs;
};

// The rectangle in which `drawn` differs from `plain`, as runs.
Picture Runs(const QByteArray &ratio, const QImage &plain, const QImage &drawn)
{
    // Starts empty and grows to the smallest rectangle around the changed pixels: changes at (3,
    // 2) and (5, 4) give left 3, top 2, 3 wide and 3 high. It stays empty when nothing differs,
    // which main checks.
    QRect area;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != plain.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    // Unchanged pixels inside the rectangle are stored too, with the background's colour.
    return {ratio, area, PixelRuns(drawn, area)};
}

// Runs alternate count and pixel, so even places are printed in decimal and odd ones as eight hex
// digits: {3, 0xFF000000} becomes "3, 0xFF000000,".
QByteArray Array(const QByteArray &name, const std::vector<std::uint32_t> &runs)
{
    QByteArray out = "constexpr std::uint32_t " + name + "[] = {";
    for (std::size_t j = 0; j < runs.size(); ++j) {
        // Eight numbers to a line, which is four whole runs.
        out += j % 8 == 0 ? "\n   " : "";
        out += ' '
            + (j % 2 == 0 ? QByteArray::number(runs[j])
                          : "0x" + QByteArray::number(runs[j], 16).toUpper().rightJustified(8, '0'));
        out += ',';
    }
    return out + "\n};\n\n";
}

QByteArray Source(const std::vector<Picture> &pictures,
                  const std::vector<std::pair<int, std::vector<std::uint32_t>>> &icons)
{
    QByteArray out =
        "// Written by quirsel-predraw: the main menu's title and the program icon as the build drew them.\n"
        "#include \"shell/menu_background.h\"\n"
        "#include \"shell/program_icon.h\"\n\n"
        "#include <cstdint>\n\n"
        "namespace quirsel::ui {\n\nnamespace {\n\n";
    // The arrays come before the tables that refer to them. A title's array is numbered by its
    // position, since a ratio such as 1.25 cannot be part of a name.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        out += Array("kRuns" + QByteArray::number(qulonglong(i)), pictures[i].runs);
    // The size is part of the array's name, so a size may be listed once only.
    for (const auto &[size, runs] : icons)
        out += Array("kIcon" + QByteArray::number(size), runs);
    out += "const DrawnIcon kIcons[] = {\n";
    for (const auto &[size, runs] : icons)
        out += "    {" + QByteArray::number(size) + ", kIcon" + QByteArray::number(size) + "},\n";
    out += "};\n\n";
    out += "const DrawnArea kDrawn[] = {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QRect &a = pictures[i].area;
        out += "    {" + pictures[i].ratio + ", " + QByteArray::number(a.left()) + ", " + QByteArray::number(a.top())
            + ", " + QByteArray::number(a.width()) + ", " + QByteArray::number(a.height()) + ", kRuns"
            + QByteArray::number(qulonglong(i)) + "},\n";
    }
    // These are the same two functions that undrawn.cpp defines, so a program links one or the
    // other. The ratio is compared exactly: a density between two drawn ones gets nullptr.
    out += "};\n\n} // namespace\n\n"
           "const DrawnArea *DrawnMenuTitle(qreal ratio)\n{\n"
           "    for (const DrawnArea &drawn : kDrawn)\n"
           "        if (drawn.ratio == ratio)\n"
           "            return &drawn;\n"
           "    return nullptr;\n}\n\n"
           "std::span<const DrawnIcon> DrawnProgramIcons() { return kIcons; }\n\n"
           "} // namespace quirsel::ui\n";
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before the application object, which picks its platform plugin as it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after Qt has taken out the options it knows itself.
    if (argc != 4) {
        std::fprintf(stderr, "usage: quirsel-predraw OUTPUT.cpp RATIOS SIZES\n");
        return 2;
    }
    std::vector<Picture> pictures;
    for (const QByteArray &given : QByteArray(argv[2]).split(',')) {
        bool ok = false;
        const qreal ratio = given.toDouble(&ok);
        // An empty item, as a trailing comma leaves, fails here as well.
        if (!ok || ratio <= 0)
            return 2;
        // A surface of its own, so that it stays bare while the title is drawn on the other.
        const QImage plain = MenuSurface(ratio).image();
        DrawingSurface surface = MenuSurface(ratio);
        DrawMenuTitle(surface);
        pictures.push_back(Runs(given, plain, surface.image()));
        if (pictures.back().area.isEmpty()) {
            std::fprintf(stderr, "quirsel-predraw: nothing drawn at %s\n", given.constData());
            return 1;
        }
    }
    // The icon as the program draws it without pictures.
    const QIcon icon = ProgramIcon();
    std::vector<std::pair<int, std::vector<std::uint32_t>>> icons;
    for (const QByteArray &given : QByteArray(argv[3]).split(',')) {
        const int size = given.toInt();
        // At a pixel ratio of 1.0 the size asked for is the size in pixels.
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        // Text that is no number reads as size 0 and is refused here. The format matters because
        // PixelRuns stores pixels as they lie in memory and a DrawnIcon holds premultiplied ones.
        if (size <= 0 || image.size() != QSize(size, size) || image.format() != QImage::Format_ARGB32_Premultiplied) {
            std::fprintf(stderr, "quirsel-predraw: cannot draw the icon at %s\n", given.constData());
            return 1;
        }
        icons.emplace_back(size, PixelRuns(image, image.rect()));
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray source = Source(pictures, icons);
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size()) {
        std::fprintf(stderr, "quirsel-predraw: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
