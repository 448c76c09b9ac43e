// SPDX-License-Identifier: MIT
// Draws the main menu's title at build time, as the menu draws it when it
// loads, and writes it as C++ source for the program to copy at start-up:
// quirsel-draw-menu-title OUTPUT.cpp RATIO... writes OUTPUT.cpp with one
// picture (DrawnArea) for each device pixel ratio.
#include "shell/look.h"
#include "shell/menu_background.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <vector>

using namespace quirsel::ui;

namespace {

// Turns the difference between two renderings into compilable data. For each ratio main makes a
// bare menu surface and one with the title, and Runs encodes the rectangle where they differ.
// Source then writes the pictures as arrays, with a lookup function that selects one by ratio. The
// file is opened after every ratio has been drawn, so a ratio that fails leaves an existing output
// untouched. The ratio stays in its argument's text form because it is pasted into the generated
// source.
struct Picture {
    QByteArray ratio;
    QRect area;
    std::vector<std::uint32_t> runs;
};

// The rectangle in which `drawn` differs from `plain`, as runs.
Picture Runs(const QByteArray &ratio, const QImage &plain, const QImage &drawn)
{
    // Grows to enclose each differing pixel. If none differs it stays empty, the loops below do
    // not run, and main reports the failure.
    QRect area;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != plain.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    Picture picture{ratio, area, {}};
    // Unchanged pixels inside the rectangle are stored too, so the runs describe it without gaps.
    // A run may continue from one row into the next.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const std::uint32_t pixel = drawn.pixel(x, y);
            // Entries come in pairs, so the last is a pixel and the one before it its count.
            // Pixels A A B are stored as 2, A, 1, B.
            if (!picture.runs.empty() && picture.runs.back() == pixel)
                ++picture.runs[picture.runs.size() - 2];
            else
                picture.runs.insert(picture.runs.end(), {1, pixel});
        }
    return picture;
}

QByteArray Source(const std::vector<Picture> &pictures)
{
    QByteArray out = "// Written by quirsel-draw-menu-title: the main menu's title as the build drew it.\n"
                     "#include \"shell/menu_background.h\"\n\n"
                     "#include <cstdint>\n\n"
                     "namespace quirsel::ui {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out += "constexpr std::uint32_t kRuns" + QByteArray::number(qulonglong(i)) + "[] = {";
        for (std::size_t j = 0; j < pictures[i].runs.size(); ++j) {
            // Eight entries, or four pairs, go on a line: counts in decimal at even positions,
            // pixels as eight hexadecimal digits at odd ones.
            out += j % 8 == 0 ? "\n   " : "";
            out += ' ' + (j % 2 == 0 ? QByteArray::number(pictures[i].runs[j])
                                     : "0x" + QByteArray::number(pictures[i].runs[j], 16).toUpper().rightJustified(8, '0'));
            out += ',';
        }
        out += "\n};\n\n";
    }
    // The array number ties each entry to its runs, so both loops must go through the pictures in
    // the same order.
    out += "const DrawnArea kDrawn[] = {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QRect &a = pictures[i].area;
        out += "    {" + pictures[i].ratio + ", " + QByteArray::number(a.left()) + ", " + QByteArray::number(a.top()) +
               ", " + QByteArray::number(a.width()) + ", " + QByteArray::number(a.height()) + ", kRuns" +
               QByteArray::number(qulonglong(i)) + "},\n";
    }
    // The generated lookup compares ratios exactly and returns null for one that was not drawn,
    // which printAsDrawn takes as having no picture.
    out += "};\n\n} // namespace\n\n"
           "const DrawnArea *DrawnMenuTitle(qreal ratio)\n{\n"
           "    for (const DrawnArea &drawn : kDrawn)\n"
           "        if (drawn.ratio == ratio)\n"
           "            return &drawn;\n"
           "    return nullptr;\n}\n\n"
           "} // namespace quirsel::ui\n";
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, which picks its platform plugin when constructed. The
    // offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: quirsel-draw-menu-title OUTPUT.cpp RATIO...\n");
        return 2;
    }
    // The faces the layouts name are mapped as in the program.
    ApplyClassicLook(app);
    std::vector<Picture> pictures;
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const qreal ratio = QByteArray(argv[i]).toDouble(&ok);
        if (!ok || ratio <= 0)
            return 2;
        // The image is copied out because the surface it belongs to is a temporary.
        const QImage plain = MenuSurface(ratio).image();
        DrawingSurface surface = MenuSurface(ratio);
        DrawMenuTitle(surface);
        pictures.push_back(Runs(QByteArray(argv[i]), plain, surface.image()));
        if (pictures.back().area.isEmpty()) {
            std::fprintf(stderr, "quirsel-draw-menu-title: nothing drawn at %s\n", argv[i]);
            return 1;
        }
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray source = Source(pictures);
    // write() returns the bytes written or -1, so comparing with the full size also catches a
    // partial write.
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size()) {
        std::fprintf(stderr, "quirsel-draw-menu-title: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
