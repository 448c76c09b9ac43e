// SPDX-License-Identifier: MIT
// The main menu: its look, opening and closing calculators, ending the program.
#include "shell/form1.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QTimer>

using namespace quirsel;
using namespace quirsel::test;

namespace {

// Clicks a menu button and, while the calculator it opened runs modally,
// records the modal window and closes it with its own cmdesci.
QString OpenAndClose(QPushButton *button, std::function<void(QWidget *)> whileOpen = {})
{
    // Stays empty when no modal window appears, so the caller's comparison with a window name
    // fails.
    QString opened;
    // Has to exist before the click. The click returns only once the calculator has closed, so the
    // open window can be reached from this callback alone.
    const ModalAnswer answer([&](QWidget *modal) {
        opened = modal->objectName();
        // Runs ahead of the click on cmdesci, so the callback still finds the calculator open and
        // can type into it or read its labels.
        if (whileOpen)
            whileOpen(modal);
        Click(Child<QPushButton>(modal, "cmdesci"));
    });
    Click(button);
    return opened;
}

} // namespace

class tst_Form1 : public QObject {
    Q_OBJECT

private slots:
    void starts_borderless_with_its_buttons_and_focus();
    void each_button_opens_its_calculator_modally_data();
    void each_button_opens_its_calculator_modally();
    void calculator_values_survive_between_openings();
    void exit_button_ends_the_program();
};

void tst_Form1::starts_borderless_with_its_buttons_and_focus()
{
    ui::Form1 menu(PlainSymbols());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.objectName(), QString("Form1"));
    QVERIFY(menu.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(menu.size(), QSize(494, 334));
    QCOMPARE(menu.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(menu.focusWidget(), Child<QWidget>(&menu, "Command1"));

    // The captions are compared to the letter: the double spaces and the trailing space in
    // Command2 and Command3 belong to them.
    const std::pair<const char *, QString> captions[] = {
        {"Command1", "CALCOLA LE RELAZIONI TRA DECIBEL - TENSIONE -  POTENZA"},
        {"Command2", "EFFETTUA LA CONVERSIONE TRA DBWATT -  DBmilliWATT - WATT "},
        {"Command3", "EFFETTUA LA CONVERSIONE TRA DBmicroVOLT E TENSIONE "},
        {"Command4", "ATTENUAZIONE IN dB DI UNA LINEA E POTENZA IRRADIATA"},
    };
    for (const auto &[name, caption] : captions) {
        QPushButton *button = Child<QPushButton>(&menu, name);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->width(), 473);
        QVERIFY(!button->autoDefault());
    }
    QPushButton *exit = Child<QPushButton>(&menu, "cmdesci");
    // The button carries an icon and no text, so a missing icon would leave it blank.
    QVERIFY(exit->text().isEmpty());
    QVERIFY(!exit->icon().isNull());
    QCOMPARE(exit->iconSize(), QSize(32, 32));
    QCOMPARE(Child<QLabel>(&menu, "Label1")->text(), QString("ZORVAN"));
    QCOMPARE(Child<QLabel>(&menu, "Label2")->text(), QString("ZORVAN"));
    QVERIFY(Child<QWidget>(&menu, "Shape1"));

    // The focus chain is a ring that also holds widgets Tab never stops at, such as labels. The
    // inner loop steps over those, so the list holds only what the user reaches with Tab,
    // beginning with Command1 itself.
    QStringList chain;
    QWidget *widget = Child<QWidget>(&menu, "Command1");
    for (int i = 0; i < 5; ++i) {
        chain << widget->objectName();
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
    }
    QCOMPARE(chain, (QStringList{"Command1", "Command2", "Command3", "Command4", "cmdesci"}));
}

void tst_Form1::each_button_opens_its_calculator_modally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("Command1") << "Command1" << "frmdB";
    QTest::newRow("Command2") << "Command2" << "frmdBW";
    QTest::newRow("Command3") << "Command3" << "frmdBmicrovolt";
    QTest::newRow("Command4") << "Command4" << "frmERP";
}

void tst_Form1::each_button_opens_its_calculator_modally()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    ui::Form1 menu(PlainSymbols());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QPushButton *command = Child<QPushButton>(&menu, qPrintable(button));
    // The second pass shows that closing a calculator leaves its button able to open it again.
    for (int opening = 0; opening < 2; ++opening) {
        // Recorded in the callback and checked after it: a failing QVERIFY only returns from the
        // function it stands in, which would be the lambda and not the test. Both flags start at
        // false on each pass, so the second cannot succeed on the first one's findings.
        bool modal = false;
        bool menuShown = false;
        QCOMPARE(OpenAndClose(command,
                              [&](QWidget *calculator) {
                                  modal = calculator->isModal() && calculator->parentWidget() == &menu;
                                  menuShown = menu.isVisible();
                              }),
                 window);
        QVERIFY(modal);
        QVERIFY(menuShown);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(menu.isVisible());
    }
}

void tst_Form1::calculator_values_survive_between_openings()
{
    ui::Form1 menu(PlainSymbols());
    menu.show();
    QPushButton *command1 = Child<QPushButton>(&menu, "Command1");
    // An entry of 20 dB gives a voltage ratio of 10, which is the value that has to outlive this
    // window.
    OpenAndClose(command1, [](QWidget *w) {
        TypeInto(Child<QLineEdit>(w, "txtinput1"), "20");
        Click(Child<QPushButton>(w, "cmdcalcola"));
    });
    // The second opening types only the example voltage and never presses cmdcalcola. The result 2
    // x 10 = 20 can therefore come only from the ratio calculated in the first opening.
    QString example;
    OpenAndClose(command1, [&](QWidget *w) {
        TypeInto(Child<QLineEdit>(w, "txtvoltesempio"), "2");
        example = Child<QLabel>(w, "Label9")->text();
    });
    QCOMPARE(example, QString("20."));
}

void tst_Form1::exit_button_ends_the_program()
{
    ui::Form1 menu(PlainSymbols());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Queued, not called directly: a request to quit made before exec() starts has no effect, so
    // the click must happen inside the running loop.
    QTimer::singleShot(0, [&] { Click(Child<QPushButton>(&menu, "cmdesci")); });
    // Should the program not end, the watchdog ends the loop with another code.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    // The exit code tells the two endings apart: 0 for the button, 99 for the watchdog.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!menu.isVisible());
}

QUIRSEL_WIDGET_TEST_MAIN(tst_Form1)
#include "tst_form1.moc"
