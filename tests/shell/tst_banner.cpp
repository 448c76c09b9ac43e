// SPDX-License-Identifier: MIT
// The layered title: where its copies land in the persistent background, in
// which colours, and that the main menu shows it from that background alone.
#include "widgets/controls.h"
#include "shell/banner.h"
#include "shell/form1.h"
#include "shell/menu_background.h"
#include "support/widget_test.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using namespace quirsel;
using namespace quirsel::test;

namespace {

const QColor kGrey(0xC0, 0xC0, 0xC0);
const QColor kDark(0x2E, 0x10, 0x92);
const QColor kLight(0x7E, 0x60, 0xE2);
const QSize kClient(494, 334);

ui::DrawingSurface Plain(qreal ratio) { return ui::DrawingSurface(kClient, kGrey, ui::SansFont(8.25), ratio); }

ui::DrawingSurface Title(std::int16_t depth, qreal ratio, std::int16_t x = 1650, std::int16_t y = 200)
{
    ui::DrawingSurface surface = Plain(ratio);
    ui::DrawLayeredText(surface, "QUIRSEL", "Times New Roman", 50, x, y, depth, 46, 16, 146);
    return surface;
}

// Device pixels of a position in twips.
double Device(double twips, qreal ratio) { return twips / 15.0 * ratio; }

// The title font as it is rasterised at `ratio`: 50 points of 20 twips.
QFont TitleFont(qreal ratio)
{
    // The face that stands in for "Times New Roman" (Liberation Serif here
    // and under Wine), at its own width, whatever the application's font is
    // stretched to.
    QFont font(ui::StandInFamily(QStringLiteral("Times New Roman")));
    font.setPointSizeF(50 * ratio);
    font.setStretch(QFont::Unstretched);
    return font;
}

QFontMetricsF TitleMetrics(qreal ratio)
{
    const QFont font = TitleFont(ratio);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(3780);
    probe.setDotsPerMeterY(3780);
    return QFontMetricsF(font, &probe);
}

// Where the outlines of "QUIRSEL" lie, in device pixels, when its character
// cell starts at (x, y) twips.
QRectF Ink(double x, double y, qreal ratio)
{
    const QFontMetricsF metrics = TitleMetrics(ratio);
    return metrics.tightBoundingRect("QUIRSEL").translated(Device(x, ratio), Device(y, ratio) + metrics.ascent());
}

// The box around the pixels for which `match` holds; empty when none does.
template <typename Match>
QRect Extent(const QImage &image, Match match)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect ExtentOf(const QImage &image, const QColor &color)
{
    return Extent(image, [&](const QColor &c) { return c == color; });
}

// Fully covered pixels lie inside the outlines; hinting moves them by less
// than a pixel, antialiasing leaves a partly covered pixel at each edge.
void CompareEdges(const QRect &pixels, const QRectF &ink)
{
    QVERIFY2(!pixels.isEmpty(), "colour not found");
    const auto near = [](const char *edge, double found, double expected) {
        const QString message = QString("%1 %2 vs %3").arg(edge).arg(found).arg(expected);
        QVERIFY2(std::abs(found - expected) <= 2, qPrintable(message));
    };
    near("left", pixels.left(), ink.left());
    near("top", pixels.top(), ink.top());
    near("right", pixels.right() + 1, ink.right());
}

void AddRatios()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 1.25") << 1.25;
    QTest::newRow("scale 1.5") << 1.5;
    QTest::newRow("scale 2") << 2.0;
}

} // namespace

class tst_Banner : public QObject {
    Q_OBJECT

private slots:
    void light_face_at_the_front_dark_edge_above_right_data() { AddRatios(); }
    void light_face_at_the_front_dark_edge_above_right();
    void nothing_left_of_or_above_the_title_data() { AddRatios(); }
    void nothing_left_of_or_above_the_title();
    void depth_0_draws_one_light_copy_at_the_start();
    void negative_depth_leaves_the_background_plain_data();
    void negative_depth_leaves_the_background_plain();
    void copies_paint_what_drawing_each_copy_paints_data() { AddRatios(); }
    void copies_paint_what_drawing_each_copy_paints();
    void another_density_redraws_the_same_title();
    void menu_shows_the_title_from_its_background_only();
    void text3d_draws_into_the_menu_background();
    void title_drawn_by_the_build_is_the_one_drawn_at_load_data();
    void title_drawn_by_the_build_is_the_one_drawn_at_load();
    void picture_that_does_not_fit_is_drawn_instead_data();
    void picture_that_does_not_fit_is_drawn_instead();
};

void tst_Banner::light_face_at_the_front_dark_edge_above_right()
{
    QFETCH(qreal, ratio);
    const ui::DrawingSurface surface = Title(100, ratio);
    const QImage &image = surface.image();
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.size(), (QSize(std::ceil(494 * ratio), std::ceil(334 * ratio))));

    const QRect light = ExtentOf(image, kLight);
    const QRect dark = ExtentOf(image, kDark);
    CompareEdges(light, Ink(1550, 300, ratio));
    // The rearmost copy gives the edge its top and its right side.
    const QRectF rear = Ink(1650, 200, ratio);
    QVERIFY(std::abs(dark.top() - rear.top()) <= 2);
    QVERIFY(std::abs(dark.right() + 1 - rear.right()) <= 2);
    QVERIFY(dark.top() < light.top() - 4 * ratio);
    QVERIFY(dark.right() > light.right() + 4 * ratio);
    // Every dark copy lies right of the light face's left edge.
    QVERIFY(ExtentOf(image.copy(0, 0, light.left(), image.height()), kDark).isEmpty());

    // What is left in the drawing state: the title's font, the light colour, the last position.
    QCOMPARE(surface.persistent(), false);
    QCOMPARE(surface.font().family(), QString("Times New Roman"));
    QCOMPARE(surface.font().pointSizeF(), 50.0);
    QCOMPARE(surface.font().weight(), QFont::Normal);
    QCOMPARE(surface.color(), kLight);
    QCOMPARE(surface.currentX(), 1550.0f);
    QCOMPARE(surface.currentY(), 300.0f);
}

void tst_Banner::nothing_left_of_or_above_the_title()
{
    QFETCH(qreal, ratio);
    const QImage image = Title(100, ratio).image();
    const QRect drawn = Extent(image, [](const QColor &c) { return c != kGrey; });

    // Only glyph parts that the font puts outside the character cell may reach
    // past its left or top edge; "Q" begins with a left bearing.
    const QFontMetricsF metrics = TitleMetrics(ratio);
    const QRectF ink = metrics.tightBoundingRect("QUIRSEL");
    const double overhangLeft = std::min(0.0, metrics.leftBearing('Q'));
    const double overhangTop = std::min(0.0, metrics.ascent() + ink.top());
    QVERIFY2(drawn.left() >= std::floor(Device(1550, ratio) + overhangLeft) - 1,
             qPrintable(QString::number(drawn.left())));
    QVERIFY2(drawn.top() >= std::floor(Device(200, ratio) + overhangTop) - 1, qPrintable(QString::number(drawn.top())));
    // And the title stays in the band above the first button.
    QVERIFY(drawn.bottom() < Device(1800, ratio));
    QVERIFY(drawn.right() < image.width());
}

void tst_Banner::depth_0_draws_one_light_copy_at_the_start()
{
    const QImage image = Title(0, 1.0).image();
    CompareEdges(ExtentOf(image, kLight), Ink(1650, 200, 1.0));
    // Any dark copy, even blended at an edge, would pull blue below the grey's.
    const QRect darker = Extent(image, [](const QColor &c) { return c.blue() < kGrey.blue(); });
    QVERIFY2(darker.isEmpty(), qPrintable(QString("at %1,%2").arg(darker.x()).arg(darker.y())));
}

void tst_Banner::negative_depth_leaves_the_background_plain_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("-1") << -1;
    QTest::newRow("-32768") << -32768;
}

void tst_Banner::negative_depth_leaves_the_background_plain()
{
    QFETCH(int, depth);
    const ui::DrawingSurface surface = Title(std::int16_t(depth), 2.0);
    QCOMPARE(surface.image(), Plain(2.0).image());
    QVERIFY(!surface.persistent());
    QCOMPARE(surface.font().family(), QString("Times New Roman"));
}

void tst_Banner::copies_paint_what_drawing_each_copy_paints()
{
    // The reference: each copy drawn as text on its own, as a naive loop would.
    QFETCH(qreal, ratio);
    QImage reference(QSize(std::ceil(494 * ratio), std::ceil(334 * ratio)), QImage::Format_RGB32);
    reference.setDotsPerMeterX(3780);
    reference.setDotsPerMeterY(3780);
    reference.fill(kGrey);
    {
        QPainter painter(&reference);
        painter.setFont(TitleFont(ratio));
        const qreal ascent = TitleMetrics(ratio).ascent();
        for (int i = 0; i <= 100; ++i) {
            painter.setPen(i == 100 ? kLight : kDark);
            const QPointF cell(std::lround(Device(1650 - i, ratio)), std::lround(Device(200 + i, ratio)));
            painter.drawText(cell + QPointF(0, ascent), "QUIRSEL");
        }
    }
    QImage image = Title(100, ratio).image();
    image.setDevicePixelRatio(1.0);
    int worst = 0;
    int beyondRounding = 0;
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor a = image.pixelColor(x, y);
            const QColor b = reference.pixelColor(x, y);
            const int difference = std::max(
                {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            worst = std::max(worst, difference);
            beyondRounding += difference > 2;
            drawn += b != kGrey;
        }
    // Blending a coloured mask rounds differently from drawing text, by a
    // unit or two. Beyond that, Qt's rasteriser gives an outline's edge
    // pixels a coverage that depends, by up to 4 in 255, on where in the
    // image the outline lands (its curves are flattened in floating point
    // at device coordinates): the one mask, rendered apart, and 101 texts
    // drawn at their own places cannot agree to the bit. With the Liberation
    // Serif 2 outlines (Debian 13's fonts-liberation, fonts-liberation2 on
    // 12) this shows at a few edge pixels, where the differences of
    // overlapping copies add up: at worst 5, measured alike with Qt 6.4 and
    // 6.8 at sixteen scales from 1 to 3. Drawing each copy as text would
    // match, at about fifteen times the title's drawing time.
    QVERIFY2(worst <= 5, qPrintable(QString::number(worst)));
    // Only a scattering of edge pixels: a wrong colour or place shows in
    // thousands of them.
    QVERIFY2(drawn > 0 && beyondRounding * 1000 <= drawn,
             qPrintable(QString("%1 of %2 pixels").arg(beyondRounding).arg(drawn)));
}

void tst_Banner::another_density_redraws_the_same_title()
{
    ui::DrawingSurface moved = Title(100, 1.0);
    moved.setDevicePixelRatio(2.0);
    QCOMPARE(moved.image(), Title(100, 2.0).image());
    QCOMPARE(moved.image().devicePixelRatio(), 2.0);
}

void tst_Banner::menu_shows_the_title_from_its_background_only()
{
    ui::Form1 menu(PlainSymbols());
    const qreal ratio = menu.devicePixelRatioF();
    QCOMPARE(menu.persistentBackground().devicePixelRatio(), ratio);
    // Drawn at load, before the window is first shown.
    QVERIFY(!ExtentOf(menu.persistentBackground(), kLight).isEmpty());
    const qint64 drawnAtLoad = menu.persistentBackground().cacheKey();

    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QImage first = menu.grab().toImage();
    // Above the buttons and inside the outline the window shows its background as it is.
    const QRect band(QPoint(2 * ratio, 2 * ratio), QPoint(490 * ratio, 118 * ratio));
    QCOMPARE(first.copy(band), menu.persistentBackground().copy(band).convertToFormat(first.format()));

    // Covered by a calculator-sized window and uncovered, then repainted.
    QDialog cover(&menu);
    cover.setGeometry(menu.geometry().adjusted(20, 20, -20, -20));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    cover.close();
    menu.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(menu.grab().toImage(), first);
    // Nothing drew into the background again.
    QCOMPARE(menu.persistentBackground().cacheKey(), drawnAtLoad);
}

void tst_Banner::text3d_draws_into_the_menu_background()
{
    ui::Form1 menu(PlainSymbols());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // A red light colour beyond 255 is taken as 255.
    menu.Text3D("X", "Times New Roman", 20, 3000, 4300, 0, 200, 0, 0);
    QCoreApplication::processEvents();
    const QRect drawn = ExtentOf(menu.persistentBackground(), QColor(255, 80, 80));
    const qreal ratio = menu.devicePixelRatioF();
    QVERIFY(!drawn.isEmpty());
    QVERIFY(drawn.left() >= Device(3000, ratio) && drawn.top() >= Device(4300, ratio));
    const QImage shown = menu.grab().toImage();
    QCOMPARE(shown.pixelColor(drawn.center()), QColor(255, 80, 80));
    // The title drawn at load is still there.
    QVERIFY(!ExtentOf(shown, kLight).isEmpty());
}

// The menu's title as the menu draws it at load, without a picture.
ui::DrawingSurface MenuTitle(qreal ratio)
{
    ui::DrawingSurface surface = ui::MenuSurface(ratio);
    ui::DrawMenuTitle(surface);
    return surface;
}

void tst_Banner::title_drawn_by_the_build_is_the_one_drawn_at_load_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("other");
    QTest::newRow("1") << qreal(1.0) << qreal(1.5);
    QTest::newRow("2") << qreal(2.0) << qreal(1.0);
}

void tst_Banner::title_drawn_by_the_build_is_the_one_drawn_at_load()
{
    QFETCH(qreal, ratio);
    QFETCH(qreal, other);
    const ui::DrawnArea *drawn = ui::DrawnMenuTitle(ratio);
    if (!drawn)
        QSKIP("this build draws the title at load at every density");
    ui::DrawingSurface copied = ui::MenuSurface(ratio);
    copied.printAsDrawn(drawn, [&] { ui::DrawMenuTitle(copied); });
    QCOMPARE(copied.image(), MenuTitle(ratio).image());
    // What was printed is kept: at another density the title is drawn afresh.
    copied.setDevicePixelRatio(other);
    QCOMPARE(copied.image(), MenuTitle(other).image());
    // And a print after the copy lands on it as on a drawn title.
    ui::DrawingSurface drawnAtLoad = MenuTitle(other);
    for (ui::DrawingSurface *surface : {&copied, &drawnAtLoad})
        ui::DrawLayeredText(*surface, "X", "Times New Roman", 20, 3000, 4300, 3, 200, 0, 0);
    QCOMPARE(copied.image(), drawnAtLoad.image());
}

void tst_Banner::picture_that_does_not_fit_is_drawn_instead_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oddRuns");
    QTest::newRow("runs short of the area") << 10 << 5 << false;
    QTest::newRow("past the right edge") << 492 << 4 << false;
    QTest::newRow("a count without a pixel") << 10 << 4 << true;
}

void tst_Banner::picture_that_does_not_fit_is_drawn_instead()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(bool, oddRuns);
    // Two rows of two runs of 2 pixels: a 4 x 2 area.
    std::vector<std::uint32_t> runs{2, 0xFFFF0000, 2, 0xFF00FF00, 2, 0xFF0000FF, 2, 0xFFFFFFFF};
    if (oddRuns)
        runs.push_back(1);
    const ui::DrawnArea wrong{1.0, left, 10, width, 2, runs};
    ui::DrawingSurface surface = ui::MenuSurface(1.0);
    surface.printAsDrawn(&wrong, [&] { ui::DrawMenuTitle(surface); });
    QCOMPARE(surface.image(), MenuTitle(1.0).image());

    // The same runs in an area they fit are copied as they are, and nothing printed is drawn.
    const ui::DrawnArea right{1.0, 10, 10, 4, 2, std::span(runs).first(8)};
    ui::DrawingSurface copied = ui::MenuSurface(1.0);
    copied.printAsDrawn(&right, [&] { ui::DrawMenuTitle(copied); });
    QImage expected = ui::MenuSurface(1.0).image();
    const QRgb pixels[] = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF};
    for (int i = 0; i < 8; ++i)
        expected.setPixel(10 + i % 4, 10 + i / 4, pixels[i]);
    QCOMPARE(copied.image(), expected);
}

QUIRSEL_WIDGET_TEST_MAIN(tst_Banner)
#include "tst_banner.moc"
