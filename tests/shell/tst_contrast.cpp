// SPDX-License-Identifier: MIT
// Every window in the look of each answer the system may give about
// contrast: none (the classic look), higher contrast without colours (the
// portal's 1: the core's high-contrast table) and a Windows contrast theme
// with colours of its own, yellow on black, given through the seam that
// reads Windows' flag and system colours (FromWindows). Asserted from what
// is seen: the colours of the grabbed windows, every caption's contrast
// measured from its pixels, the edges and marks at 3 to 1, and the classic
// pictures as they were once nothing asks any more.
#include "widgets/frmdb.h"
#include "widgets/frmdbmicrovolt.h"
#include "widgets/frmdbw.h"
#include "widgets/frmerp.h"
#include "widgets/warning_box.h"
#include "core/layout.h"
#include "shell/contrast.h"
#include "shell/form1.h"
#include "shell/look.h"
#include "support/contrast_themes.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyleOption>

#include <functional>
#include <memory>
#include <set>

using namespace quirsel;
using namespace quirsel::test;

Q_DECLARE_METATYPE(quirsel::ui::ContrastSetting)

namespace {

enum class Answer { None, Portal, Windows };

ui::ContrastSetting SettingOf(Answer answer)
{
    switch (answer) {
    case Answer::None:
        break;
    case Answer::Portal:
        return {.high = true, .systemColours = std::nullopt};
    case Answer::Windows:
        return ui::FromWindows(kYellowOnBlack);
    }
    return {};
}

QColor Q(layout::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// A window as the user sees it after a typical use, and the control that
// has the focus then.
struct Opened {
    std::unique_ptr<QWidget> window;
    QString focus;
};

template <typename Window, typename Store>
std::unique_ptr<QWidget> Make()
{
    static Store store;
    store = Store{};
    auto window = std::make_unique<Window>(store, PlainSymbols());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not exposed");
    return window;
}

void Type(QWidget *window, const char *entry, const QString &text) { Child<QLineEdit>(window, entry)->setText(text); }
void Press(QWidget *window, const char *button) { Child<QAbstractButton>(window, button)->click(); }

Opened Open(const QString &name)
{
    Opened opened;
    if (name == "Form1") {
        auto menu = std::make_unique<ui::Form1>(PlainSymbols());
        menu->show();
        if (!QTest::qWaitForWindowExposed(menu.get()))
            qWarning("the menu was not exposed");
        opened.window = std::move(menu);
    } else if (name == "frmdB") {
        opened.window = Make<ui::frmdB, SignalRatioStore>();
        Type(opened.window.get(), "txtinput1", "20");
        Press(opened.window.get(), "cmdcalcola");
        Type(opened.window.get(), "txtvoltesempio", "2.5");
    } else if (name == "frmdBW") {
        opened.window = Make<ui::frmdBW, PowerLevelStore>();
        Type(opened.window.get(), "txtinput", "3");
    } else if (name == "frmdBmicrovolt") {
        opened.window = Make<ui::frmdBmicrovolt, MicrovoltLevelStore>();
        Press(opened.window.get(), "Option1_1");
        Type(opened.window.get(), "txtin", "66");
    } else if (name == "frmERP") {
        opened.window = Make<ui::frmERP, RadiatedPowerStore>();
        Type(opened.window.get(), "txtfrequenza", "145");
        Type(opened.window.get(), "txtW", "100");
        Type(opened.window.get(), "txtlunghezza", "20");
        Type(opened.window.get(), "txtnr", "2");
        Type(opened.window.get(), "txtguadagno", "6");
        Press(opened.window.get(), "cmdcalcola");
    }
    QApplication::processEvents();
    if (opened.window && opened.window->focusWidget())
        opened.focus = opened.window->focusWidget()->objectName();
    return opened;
}

const QStringList kWindows{"Form1", "frmdB", "frmdBW", "frmdBmicrovolt", "frmERP"};

QImage Grab(QWidget *window)
{
    QApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colours a palette holds, in every group and role.
std::set<QRgb> ColoursOf(const QPalette &palette)
{
    std::set<QRgb> colours;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole)
                colours.insert(palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)).rgb());
    return colours;
}

// What each answer may draw with: the colours of the look, and nothing else.
std::set<QRgb> ColoursAllowed(Answer answer)
{
    std::set<QRgb> allowed;
    if (answer == Answer::Windows) {
        for (const QColor &c :
             {kYellowOnBlack.window, kYellowOnBlack.windowText, kYellowOnBlack.buttonFace, kYellowOnBlack.buttonText,
              kYellowOnBlack.highlight, kYellowOnBlack.highlightText, kYellowOnBlack.grayText, kYellowOnBlack.hotLight})
            allowed.insert(c.rgb());
        return allowed;
    }
    const layout::Palette &p = layout::kHighContrastPalette;
    for (const layout::Rgb rgb :
         {p.text, p.face, p.light, p.dark, p.mid, p.base, p.alternateBase, p.toolTipBase, p.toolTipText,
          p.placeholderText, p.highlight, p.highlightedText, p.link, p.linkVisited, p.disabledText})
        allowed.insert(Q(rgb).rgb());
    for (const layout::ColourPair &pair : layout::kHighContrastForegrounds)
        allowed.insert(Q(pair.highContrast).rgb());
    for (const layout::ColourPair &pair : layout::kHighContrastBackgrounds)
        allowed.insert(Q(pair.highContrast).rgb());
    return allowed;
}

double Contrast(const QColor &a, const QColor &b)
{
    const auto rgb = [](const QColor &c) {
        return layout::Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
    };
    return layout::ContrastRatio(rgb(a), rgb(b));
}

QString Hex(const QColor &colour) { return colour.name(QColor::HexRgb).toUpper(); }

// The strongest contrast an edge of `control` shows against what lies
// around it: its outer two pixels at the middle of each side, against the
// window's pixel two beyond.
double EdgeContrast(const QImage &picture, QWidget *window, QWidget *control)
{
    const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    const QPoint middle = r.center();
    double best = 1;
    const struct {
        QPoint edge;
        QPoint step; // outwards
    } sides[] = {{{r.left(), middle.y()}, {-1, 0}},
                 {{r.right(), middle.y()}, {1, 0}},
                 {{middle.x(), r.top()}, {0, -1}},
                 {{middle.x(), r.bottom()}, {0, 1}}};
    for (const auto &side : sides) {
        const QPoint outside = side.edge + side.step * 3;
        if (!picture.rect().contains(outside))
            continue;
        const QColor around = picture.pixelColor(outside);
        for (int i = 0; i < 2; ++i)
            best = std::max(best, Contrast(picture.pixelColor(side.edge - side.step * i), around));
    }
    return best;
}

} // namespace

class tst_Contrast : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void windows_take_the_look_of_each_answer_data();
    void windows_take_the_look_of_each_answer();
    void edges_focus_and_the_selected_option_reach_three_to_one_data();
    void edges_focus_and_the_selected_option_reach_three_to_one();
    void warning_box_takes_the_look_data();
    void warning_box_takes_the_look();
    void switching_back_restores_the_classic_pictures_data();
    void switching_back_restores_the_classic_pictures();
    void switching_keeps_entries_results_and_focus();
};

void tst_Contrast::cleanup() { ui::ApplyContrast(*qApp, {}); }

void tst_Contrast::windows_take_the_look_of_each_answer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    for (const QString &name : kWindows) {
        QTest::newRow(qPrintable(name + " no answer")) << name << int(Answer::None);
        QTest::newRow(qPrintable(name + " portal 1")) << name << int(Answer::Portal);
        QTest::newRow(qPrintable(name + " Windows yellow on black")) << name << int(Answer::Windows);
    }
}

void tst_Contrast::windows_take_the_look_of_each_answer()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    const Answer asked = Answer(answer);
    ui::ApplyContrast(*qApp, SettingOf(asked));
    const Opened opened = Open(name);
    QWidget *window = opened.window.get();
    const QImage picture = Grab(window);

    // The window's face, where no control lies (its bottom right corner,
    // inside the menu's border).
    const QColor face = picture.pixelColor(picture.width() - 6, picture.height() - 6);
    const QColor classicFace(0xC0, 0xC0, 0xC0);
    switch (asked) {
    case Answer::None:
        QCOMPARE(face, classicFace);
        return; // the classic look's pairs are the default's own, listed in docs/look.md
    case Answer::Portal:
        QCOMPARE(Hex(face), Hex(Q(layout::kHighContrastPalette.face)));
        break;
    case Answer::Windows:
        QCOMPARE(Hex(face), Hex(kYellowOnBlack.window));
        break;
    }

    // Every widget's palette holds only the look's colours; in the theme's,
    // whose colours blend to no grey, no pixel shows the classic face.
    if (asked == Answer::Windows) {
        int classicPixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                classicPixels += picture.pixelColor(x, y) == classicFace;
        QCOMPARE(classicPixels, 0);
    }
    const std::set<QRgb> allowed = ColoursAllowed(asked);
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (const QWidget *widget : widgets)
        for (const QRgb colour : ColoursOf(widget->palette()))
            QVERIFY2(allowed.count(colour), qPrintable(widget->objectName() + " has " + Hex(QColor(colour))));

    // Every caption at least 6.5 to 1 from its pixels: 7 to 1 less what
    // antialiasing takes from a thin stroke.
    const std::vector<CaptionArea> captions = CaptionAreas(window);
    QVERIFY(captions.size() >= 5);
    for (const CaptionArea &caption : captions) {
        const InkMeasure ink = MeasureInk(picture, caption.area);
        QVERIFY2(ink.ratio >= 6.5,
                 qPrintable(QString("%1: %2 on %3, %4 to 1")
                                .arg(caption.name, Hex(ink.ink), Hex(ink.background))
                                .arg(ink.ratio, 0, 'f', 2)));
    }

    // Results keep their colour's meaning: in the table's look the
    // results' green, in the theme's its window text.
    if (name == "frmdB") {
        const QRect result = [&] {
            for (const CaptionArea &caption : captions)
                if (caption.name == "lblout1")
                    return caption.area;
            return QRect();
        }();
        QVERIFY(!result.isEmpty());
        const QColor expected = asked == Answer::Portal ? QColor(0x00, 0x50, 0x00) : kYellowOnBlack.windowText;
        QCOMPARE(Hex(MeasureInk(picture, result).ink), Hex(expected));
    }
}

void tst_Contrast::edges_focus_and_the_selected_option_reach_three_to_one_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    for (const QString &name : kWindows) {
        QTest::newRow(qPrintable(name + " portal 1")) << name << int(Answer::Portal);
        QTest::newRow(qPrintable(name + " Windows yellow on black")) << name << int(Answer::Windows);
    }
}

void tst_Contrast::edges_focus_and_the_selected_option_reach_three_to_one()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    ui::ApplyContrast(*qApp, SettingOf(Answer(answer)));
    const Opened opened = Open(name);
    QWidget *window = opened.window.get();
    // Each edge also with the focus on its control.
    QList<QWidget *> controls;
    for (QWidget *control : window->findChildren<QWidget *>())
        if (control->isVisibleTo(window)
            && (qobject_cast<QLineEdit *>(control) || qobject_cast<QPushButton *>(control)
                || qobject_cast<QGroupBox *>(control)))
            controls.append(control);
    QVERIFY(!controls.isEmpty());
    for (QWidget *control : controls) {
        const QImage plain = Grab(window);
        QVERIFY2(EdgeContrast(plain, window, control) >= 3.0, qPrintable(control->objectName()));
        if (control->focusPolicy() == Qt::NoFocus || qobject_cast<QGroupBox *>(control))
            continue;
        control->setFocus(Qt::OtherFocusReason);
        const QImage focused = Grab(window);
        QVERIFY2(EdgeContrast(focused, window, control) >= 3.0, qPrintable(control->objectName() + " focused"));
        QVERIFY2(focused != plain, qPrintable(control->objectName() + ": the focus shows"));
    }
    // The selected option's mark against the ring's inside.
    for (QRadioButton *option : window->findChildren<QRadioButton *>()) {
        if (!option->isChecked())
            continue;
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect mark = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
        const QImage picture = Grab(window);
        const QRect area(option->mapTo(window, mark.topLeft()), mark.size());
        const InkMeasure ink = MeasureInk(picture, area.adjusted(2, 2, -2, -2));
        QVERIFY2(ink.ratio >= 3.0, qPrintable(option->objectName()));
    }
}

void tst_Contrast::warning_box_takes_the_look_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("portal 1") << int(Answer::Portal);
    QTest::newRow("Windows yellow on black") << int(Answer::Windows);
}

void tst_Contrast::warning_box_takes_the_look()
{
    QFETCH(int, answer);
    ui::ApplyContrast(*qApp, SettingOf(Answer(answer)));
    bool seen = false;
    const ShowingRealWarnings real;
    const ModalAnswer reply([&](QWidget *box) {
        seen = true;
        const QImage picture = Grab(box);
        const std::vector<CaptionArea> captions = CaptionAreas(box);
        QVERIFY(captions.size() >= 2); // the message and the button
        for (const CaptionArea &caption : captions) {
            const InkMeasure ink = MeasureInk(picture, caption.area);
            QVERIFY2(ink.ratio >= 6.5, qPrintable(caption.name + ": " + QString::number(ink.ratio)));
        }
        box->close();
    });
    ui::ShowWarning(nullptr, kMaxDecibels);
    QVERIFY(seen);
}

void tst_Contrast::switching_back_restores_the_classic_pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    for (const QString &name : kWindows) {
        QTest::newRow(qPrintable(name + " from portal 1")) << name << int(Answer::Portal);
        QTest::newRow(qPrintable(name + " from Windows yellow on black")) << name << int(Answer::Windows);
    }
}

// An open window goes into the look and back, and shows the very pixels it
// showed; one opened afterwards shows them too.
void tst_Contrast::switching_back_restores_the_classic_pictures()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    const Opened opened = Open(name);
    const QImage classic = Grab(opened.window.get());
    ui::ApplyContrast(*qApp, SettingOf(Answer(answer)));
    QVERIFY(Grab(opened.window.get()) != classic);
    ui::ApplyContrast(*qApp, {});
    QCOMPARE(Grab(opened.window.get()), classic);
    const Opened again = Open(name);
    QCOMPARE(Grab(again.window.get()), classic);
}

// The look changes under a calculator in use: what is typed, the results,
// the selected option and the focus stay.
void tst_Contrast::switching_keeps_entries_results_and_focus()
{
    const Opened opened = Open("frmdB");
    QWidget *window = opened.window.get();
    auto *example = Child<QLineEdit>(window, "txtvoltesempio");
    example->setFocus(Qt::OtherFocusReason);
    example->setCursorPosition(1);
    const auto state = [&] {
        QStringList texts;
        for (const char *name : {"txtinput1", "txtvoltesempio"})
            texts << Child<QLineEdit>(window, name)->text();
        for (const char *name : {"lblout1", "lblout2", "Label9", "Label10", "lbldbesempio"})
            texts << Child<QLabel>(window, name)->text();
        texts << QString::number(Child<QRadioButton>(window, "Option1_0")->isChecked());
        texts << window->focusWidget()->objectName() << QString::number(example->cursorPosition());
        return texts;
    };
    const QStringList before = state();
    QCOMPARE(before.at(2), QString("10."));
    for (const Answer answer : {Answer::Portal, Answer::Windows, Answer::None}) {
        ui::ApplyContrast(*qApp, SettingOf(answer));
        QApplication::processEvents();
        QCOMPARE(state(), before);
        const QColor result = Child<QLabel>(window, "lblout1")->palette().color(QPalette::WindowText);
        const QColor expected = answer == Answer::Portal ? QColor(0x00, 0x50, 0x00)
            : answer == Answer::Windows                  ? kYellowOnBlack.windowText
                                                         : QColor(0x00, 0x80, 0x00);
        QCOMPARE(Hex(result), Hex(expected));
    }
}

int main(int argc, char **argv)
{
    tst_Contrast test;
    return RunWidgetTest(argc, argv, &test);
}

#include "tst_contrast.moc"
