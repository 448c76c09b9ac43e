// SPDX-License-Identifier: MIT
// The program's look on a desktop whose theme is dark, or light with
// QUIRSEL_DESKTOP_THEME=light: the application palette is the theme's before
// the program starts, as a desktop makes it.
#include "widgets/frmdb.h"
#include "widgets/controls.h"
#include "widgets/layout_builder.h"
#include "widgets/locale_symbols.h"
#include "widgets/warning_box.h"
#include "shell/exit_icon.h"
#include "shell/form1.h"
#include "shell/look.h"
#include "shell/program_icon.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMetaEnum>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>

#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <vector>

using namespace quirsel;
using namespace quirsel::test;

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Every colour role of the Qt that runs, from its own list, so that a role a
// later Qt adds is checked as soon as it is there.
QList<QPalette::ColorRole> ColorRoles()
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QList<QPalette::ColorRole> found;
    for (int i = 0; i < roles.keyCount(); ++i) {
        const int value = roles.value(i);
        if (qstrcmp(roles.key(i), "NoRole") == 0 || qstrcmp(roles.key(i), "NColorRoles") == 0)
            continue;
        if (!found.contains(QPalette::ColorRole(value)))
            found.append(QPalette::ColorRole(value));
    }
    return found;
}

QString RoleName(QPalette::ColorRole role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role));
}

bool LightDesktop() { return qEnvironmentVariable("QUIRSEL_DESKTOP_THEME") == QLatin1String("light"); }

// A different colour for every group and role, dark or light, none of them
// a colour of the program's own palette.
QColor ThemeColor(int group, int role)
{
    return LightDesktop() ? QColor(0xF0 - role, 0xF0 - 0x08 * group, 0xE8) : QColor(0x10 + role, 0x08 * group, 0x30);
}

QPalette ThemePalette()
{
    QPalette theme;
    for (QPalette::ColorGroup group : kGroups)
        for (QPalette::ColorRole role : ColorRoles())
            theme.setColor(group, role, ThemeColor(group, role));
    return theme;
}

// Each window as it stands open, and that runs `check` on it.
using Check = std::function<void(QWidget *)>;

void WithMenu(const Check &check)
{
    ui::Form1 menu(PlainSymbols());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    check(&menu);
}

void WithSignalRatio(const Check &check)
{
    SignalRatioStore store;
    ui::frmdB window(store, PlainSymbols());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    check(&window);
}

void WithWarningBox(const Check &check)
{
    bool seen = false;
    const test::ShowingRealWarnings real;
    const test::ModalAnswer answer([&](QWidget *box) {
        seen = true;
        check(box);
        box->close();
    });
    ui::ShowWarning(nullptr, kMaxDecibels);
    QVERIFY(seen);
    QVERIFY(answer.answered());
}

QIcon IconByName(const QString &name) { return name == "cmdesci" ? ui::ExitIcon() : ui::ProgramIcon(); }

} // namespace

class tst_Look : public QObject {
    Q_OBJECT

private slots:
    void application_palette_leaves_nothing_to_the_theme();
    void accent_is_the_selection_colour();
    void windows_keep_the_light_palette_data();
    void windows_keep_the_light_palette();
    void layout_fonts_resolve_to_installed_fonts_data();
    void layout_fonts_resolve_to_installed_fonts();
    void window_font_is_narrowed_stand_in();
    void icons_are_drawn_at_the_device_resolution_data();
    void icons_are_drawn_at_the_device_resolution();
    void svg_icon_is_the_program_icon();
    void icon_sizes_drawn_by_the_build_are_the_drawn_ones();
    void icon_picture_that_does_not_fill_its_size_is_drawn_instead_data();
    void icon_picture_that_does_not_fill_its_size_is_drawn_instead();
};

void tst_Look::application_palette_leaves_nothing_to_the_theme()
{
    const QPalette palette = QApplication::palette();
    const QList<QPalette::ColorRole> roles = ColorRoles();
    // The running Qt knows at least the roles of the Qt this was built with.
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (role != QPalette::NoRole)
            QVERIFY2(roles.contains(QPalette::ColorRole(role)), qPrintable(QString::number(role)));
    // What a control made later (a tool tip, a menu, a box) draws with: no
    // colour of the theme.
    for (QPalette::ColorGroup group : kGroups)
        for (QPalette::ColorRole role : roles)
            QVERIFY2(palette.color(group, role) != ThemeColor(group, role),
                     qPrintable(QString("group %1 role %2 (%3)").arg(group).arg(role).arg(RoleName(role))));
    // Drawn by Fusion (through the look's own style, which gives it its palette).
    const QStyle *style = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    QCOMPARE(style->name(), QString("fusion"));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void tst_Look::accent_is_the_selection_colour()
{
    const int accent = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue("Accent");
    if (accent < 0)
        QSKIP("this Qt has no accent colour role");
    const QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : kGroups)
        QCOMPARE(palette.color(group, QPalette::ColorRole(accent)), QColor(0x00, 0x00, 0x80));
}

void tst_Look::windows_keep_the_light_palette_data()
{
    QTest::addColumn<std::function<void(const Check &)>>("open");
    QTest::newRow("Form1") << std::function<void(const Check &)>(WithMenu);
    QTest::newRow("frmdB") << std::function<void(const Check &)>(WithSignalRatio);
    QTest::newRow("warning") << std::function<void(const Check &)>(WithWarningBox);
}

void tst_Look::windows_keep_the_light_palette()
{
    QFETCH(std::function<void(const Check &)>, open);
    open([](QWidget *window) {
        QCOMPARE(window->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(window->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(window->palette().color(QPalette::ButtonText), QColor(Qt::black));
        QCOMPARE(window->palette().color(QPalette::Base), QColor(Qt::white));
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (const QWidget *widget : widgets)
            for (QPalette::ColorGroup group : kGroups)
                for (QPalette::ColorRole role : ColorRoles())
                    QVERIFY2(
                        widget->palette().color(group, role) != ThemeColor(group, role),
                        qPrintable(
                            QString("%1 group %2 role %3").arg(widget->objectName()).arg(group).arg(RoleName(role))));
        // And so it is painted: the face of the window, between its controls.
        const QImage shown = window->grab().toImage();
        const qreal ratio = window->devicePixelRatioF();
        QCOMPARE(shown.pixelColor(QPoint(window->width() - 6, window->height() - 6) * ratio), QColor(0xC0, 0xC0, 0xC0));
    });
}

void tst_Look::layout_fonts_resolve_to_installed_fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("installed");
    QTest::newRow("MS Sans Serif 8.25") << "MS Sans Serif" << 8.25 << "Liberation Sans";
    QTest::newRow("MS Sans Serif 13.5") << "MS Sans Serif" << 13.5 << "Liberation Sans";
    QTest::newRow("Times New Roman 50") << "Times New Roman" << 50.0 << "Liberation Serif";
}

void tst_Look::layout_fonts_resolve_to_installed_fonts()
{
    QFETCH(QString, name);
    QFETCH(double, points);
    QFETCH(QString, installed);
    const QFont font = ui::ToQFont({.face = ui::S(name).c_str(), .points = points, .bold = false});
    const QFontInfo info(font);
    QCOMPARE(info.family(), installed);
    // At 96 dpi, to the nearest pixel.
    QVERIFY2(std::abs(info.pixelSize() - points * 96 / 72) <= 0.5, qPrintable(QString::number(info.pixelSize())));
    QVERIFY(!info.bold());
}

void tst_Look::window_font_is_narrowed_stand_in()
{
    // Liberation Sans is drawn at 95 % of its width: captions take that much
    // less room than in the face at full width.
    const QString caption = QStringLiteral("  Facciamo un esempio ");
    QFont full(QStringLiteral("Liberation Sans"));
    full.setPointSizeF(8.25);
    const qreal narrowed = QFontMetricsF(ui::SansFont()).horizontalAdvance(caption);
    const qreal wide = QFontMetricsF(full).horizontalAdvance(caption);
    QVERIFY2(std::abs(narrowed / wide - 0.95) < 0.01, qPrintable(QString("%1 / %2").arg(narrowed).arg(wide)));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
}

void tst_Look::icons_are_drawn_at_the_device_resolution_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<qreal>("ratio");
    for (const QString &icon : {QStringLiteral("cmdesci"), QStringLiteral("program")})
        for (qreal ratio : {1.0, 1.5, 2.0})
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(icon).arg(ratio))) << icon << ratio;
}

void tst_Look::icons_are_drawn_at_the_device_resolution()
{
    QFETCH(QString, icon);
    QFETCH(qreal, ratio);
    const QPixmap pixmap = IconByName(icon).pixmap(QSize(32, 32), ratio);
    const int device = int(32 * ratio);
    QCOMPARE(pixmap.size(), QSize(device, device));
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    // The same picture as one drawn at that size outright, not an enlarged one.
    const QImage native = IconByName(icon).pixmap(QSize(device, device), 1.0).toImage();
    QImage drawn = pixmap.toImage().convertToFormat(native.format());
    drawn.setDevicePixelRatio(1.0);
    QCOMPARE(drawn, native);
    // Outside the drawing the picture is clear, so the button's face shows.
    QCOMPARE(native.pixelColor(0, 0).alpha(), 0);
}

void tst_Look::svg_icon_is_the_program_icon()
{
    QFile file(QStringLiteral(QUIRSEL_SOURCE_DIR "/data/icons/quirsel.svg"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QCOMPARE(QString::fromUtf8(file.readAll()), ui::ProgramIconSvg());
}

void tst_Look::icon_sizes_drawn_by_the_build_are_the_drawn_ones()
{
    const std::span<const ui::DrawnIcon> drawn = ui::DrawnProgramIcons();
    if (drawn.empty())
        QSKIP("this build draws the icon at every size");
    // The application's icon is the one with the build's pictures.
    for (const QIcon &icon : {ui::ProgramIcon(drawn), QApplication::windowIcon()})
        for (const ui::DrawnIcon &size : drawn) {
            const QSize square(size.size, size.size);
            QCOMPARE(icon.pixmap(square, 1.0).toImage(), ui::ProgramIcon().pixmap(square, 1.0).toImage());
            QCOMPARE(ui::DrawnIconImage(size), ui::ProgramIcon().pixmap(square, 1.0).toImage());
        }
}

void tst_Look::icon_picture_that_does_not_fill_its_size_is_drawn_instead_data()
{
    QTest::addColumn<std::vector<std::uint32_t>>("runs");
    QTest::newRow("a pixel short") << std::vector<std::uint32_t>{255, 0xFF000000};
    QTest::newRow("a pixel over") << std::vector<std::uint32_t>{200, 0xFF000000, 57, 0};
    QTest::newRow("a count without a pixel") << std::vector<std::uint32_t>{256, 0xFF000000, 1};
}

void tst_Look::icon_picture_that_does_not_fill_its_size_is_drawn_instead()
{
    QFETCH(std::vector<std::uint32_t>, runs);
    const ui::DrawnIcon wrong{16, runs};
    QVERIFY(ui::DrawnIconImage(wrong).isNull());
    const QImage painted = ui::ProgramIcon().pixmap(QSize(16, 16), 1.0).toImage();
    QCOMPARE(ui::ProgramIcon(std::span(&wrong, 1)).pixmap(QSize(16, 16), 1.0).toImage(), painted);
    // A picture that fills its size is taken as it is, at that size only.
    const std::vector<std::uint32_t> black{256, 0xFF000000};
    const ui::DrawnIcon right{16, black};
    const QIcon icon = ui::ProgramIcon(std::span(&right, 1));
    QImage expected(16, 16, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::black);
    QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(expected.format()), expected);
    QCOMPARE(icon.pixmap(QSize(32, 32), 1.0).toImage(), ui::ProgramIcon().pixmap(QSize(32, 32), 1.0).toImage());
}

// The look is applied over a desktop theme's palette.
int main(int argc, char **argv)
{
    tst_Look test;
    return RunWidgetTest(argc, argv, &test, [](QApplication &app) { app.setPalette(ThemePalette()); });
}

#include "tst_look.moc"
