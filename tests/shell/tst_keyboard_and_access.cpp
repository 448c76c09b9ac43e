// SPDX-License-Identifier: MIT
// Every window by keyboard alone, as screen readers see it, and results
// copied from their labels.
#include "widgets/frmdb.h"
#include "widgets/frmdbmicrovolt.h"
#include "widgets/frmdbw.h"
#include "widgets/frmerp.h"
#include "shell/form1.h"
#include "support/widget_test.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QTimer>

using namespace quirsel;
using namespace quirsel::test;

// The keyboard tests check the name of the focused widget after each move, so a changed tab order
// shows at the step where it first differs. Where a calculation follows, its result proves that
// the keys reached the intended box.
class tst_KeyboardAndAccess : public QObject {
    Q_OBJECT

private slots:
    void menu_by_keyboard_and_screen_reader();
    void frmdB_by_keyboard_alone();
    void frmdB_as_screen_readers_see_it();
    void frmdBW_by_keyboard_alone();
    void frmdBmicrovolt_by_keyboard_alone();
    void frmERP_by_keyboard_alone();
    void entry_boxes_are_named_by_their_prompts_data();
    void entry_boxes_are_named_by_their_prompts();
    void results_copy_from_their_labels();
    void results_of_every_calculator_copy_data();
    void results_of_every_calculator_copy();
    void an_empty_result_copies_nothing_and_its_menu_closes();
    void a_menu_no_test_answers_is_closed_and_fails_the_test();
    void warning_box_is_announced_with_title_and_text();
};

void tst_KeyboardAndAccess::menu_by_keyboard_and_screen_reader()
{
    ui::Form1 menu(PlainSymbols());
    // Qt sends keys to the focus widget of the active window, so the test stops here if the menu
    // cannot be activated.
    QVERIFY(ShowActive(&menu));
    // This button shows only an icon, so a screen reader depends on a name set apart from its
    // text.
    QCOMPARE(AccessibleName(Child<QWidget>(&menu, "cmdesci")), QString("ESCI"));
    QCOMPARE(AccessibleName(Child<QWidget>(&menu, "Command1")),
             QString("CALCOLA LE RELAZIONI TRA DECIBEL - TENSIONE -  POTENZA"));
    QCOMPARE(AccessibleName(Child<QWidget>(&menu, "Label1")), QString("ZORVAN"));

    // Command1 stands at both ends to cover the wrap from the last button to the first. The loop
    // checks the focus before each of its five Tab presses, and the line after it checks where the
    // fifth one landed.
    const QStringList order = {"Command1", "Command2", "Command3", "Command4", "cmdesci", "Command1"};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QCOMPARE(menu.focusWidget()->objectName(), order[i]);
        Press(&menu, Qt::Key_Tab);
    }
    QCOMPARE(menu.focusWidget()->objectName(), order.last());

    // Enter on a focused button opens its calculator; closing it by keyboard returns.
    QString opened;
    // Set up before Return is pressed, because that key press does not come back until the
    // calculator has been closed again.
    const ModalAnswer answer([&](QWidget *calculator) {
        opened = calculator->objectName();
        QPushButton *cmdesci = Child<QPushButton>(calculator, "cmdesci");
        cmdesci->setFocus();
        QTest::keyClick(cmdesci, Qt::Key_Space);
    });
    Press(&menu, Qt::Key_Return);
    QCOMPARE(opened, QString("frmdB"));
    // Makes sure that the callback really ran and the window was not closed some other way.
    QVERIFY(answer.answered());
    QVERIFY(menu.isVisible());
}

void tst_KeyboardAndAccess::frmdB_by_keyboard_alone()
{
    // Declared before the window that refers to it, so that it is destroyed after it.
    SignalRatioStore store;
    ui::frmdB w(store, PlainSymbols());
    QVERIFY(ShowActive(&w));
    // Gives an empty name when nothing has the focus, so that a lost focus fails a comparison and
    // does not dereference a null pointer.
    auto focused = [&] { return w.focusWidget() ? w.focusWidget()->objectName() : QString(); };
    QCOMPARE(focused(), QString("Option1_0"));

    // Arrow keys move through the options and select them.
    Press(&w, Qt::Key_Down);
    QCOMPARE(focused(), QString("Option1_1"));
    QVERIFY(Child<QRadioButton>(&w, "Option1_1")->isChecked());
    QCOMPARE(Child<QLabel>(&w, "lblinput1")->text(), QString("TENSIONE ENTRATA"));
    // Returns to the first mode, where the entry is in decibels; the 20 typed below depends on it.
    Press(&w, Qt::Key_Up);
    QVERIFY(Child<QRadioButton>(&w, "Option1_0")->isChecked());

    // Tab leaves the group for the entry; the hidden second box is skipped.
    Press(&w, Qt::Key_Tab);
    QCOMPARE(focused(), QString("txtinput1"));
    QTest::keyClicks(w.focusWidget(), "20");
    Press(&w, Qt::Key_Return); // Enter in an entry box clicks nothing
    QCOMPARE(Child<QLabel>(&w, "lblout1")->text(), QString());
    Press(&w, Qt::Key_Tab);
    QCOMPARE(focused(), QString("cmdcalcola"));
    Press(&w, Qt::Key_Return);
    // 20 dB as a voltage ratio is 10^(20/20) = 10. The same key that did nothing in the entry box
    // calculates here, because the button has the focus.
    QCOMPARE(Child<QLabel>(&w, "lblout1")->text(), QString("10."));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(focused(), QString("cmdesci"));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(focused(), QString("txtvoltesempio"));
    QTest::keyClicks(w.focusWidget(), "3");
    // The example follows each keystroke without a button: 3 V times the ratio of 10 gives 30.
    QCOMPARE(Child<QLabel>(&w, "Label9")->text(), QString("30."));
    // Tab must also work backwards, from the example box to the exit button.
    Press(&w, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), QString("cmdesci"));
    Press(&w, Qt::Key_Space);
    QVERIFY(!w.isVisible());
}

void tst_KeyboardAndAccess::frmdB_as_screen_readers_see_it()
{
    SignalRatioStore store;
    ui::frmdB w(store, PlainSymbols());
    w.show();
    // The window's accessible name is its title.
    QCOMPARE(AccessibleName(&w), QString("CONVERSIONI TRA DECIBEL E VARIAZIONI DI SEGNALE"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "txtinput1")), QString("DECIBEL"));
    // The label's text serves as the name unchanged, including the two spaces before its colon.
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "txtvoltesempio")),
             QString("se si applica in ingresso una tensione di  :"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "Option1_2")),
             QString("NOTE LE POTENZE DI ENTRATA E USCITA TROVARE I DECIBEL"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "cmdcalcola")), QString("CALCOLA"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "cmdesci")), QString("E S C I"));
    // The prompts follow the mode, and so do the names of their boxes.
    Click(Child<QRadioButton>(&w, "Option1_2"));
    // The same box was called DECIBEL a moment ago. A name fixed once at construction would fail
    // here.
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "txtinput1")), QString("POTENZA ENTRATA"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "txtinput2")), QString("POTENZA USCITA"));
    TypeInto(Child<QLineEdit>(&w, "txtinput1"), "1");
    TypeInto(Child<QLineEdit>(&w, "txtinput2"), "2");
    Click(Child<QPushButton>(&w, "cmdcalcola"));
    // 10 log10(2 / 1) = 3.0103, shown as 3.01. A result label has no prompt of its own, so its
    // name is the value it shows.
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "lblout1")), QString("3.01"));
    // The output of 2 is above the input of 1, hence a gain.
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "lblvariazione")), QString("DB di GUADAGNO"));
}

namespace {

// The empty name for a missing focus keeps a comparison from dereferencing null, as in the lambda
// used for frmdB.
QString Focused(QWidget *window) { return window->focusWidget() ? window->focusWidget()->objectName() : QString(); }

// Every calculator, made anew over stores that live for the test run.
std::unique_ptr<QDialog> OpenCalculator(const QString &name, const NumberSymbols &symbols)
{
    // Static, because the dialog returned refers to its store and must not outlive it. The stores
    // are also shared by all data rows, so whatever a window keeps there carries over to the next
    // opening of the same calculator.
    static SignalRatioStore signalRatio;
    static PowerLevelStore powerLevel;
    static MicrovoltLevelStore microvoltLevel;
    static RadiatedPowerStore radiatedPower;
    if (name == "frmdB")
        return std::make_unique<ui::frmdB>(signalRatio, symbols);
    if (name == "frmdBW")
        return std::make_unique<ui::frmdBW>(powerLevel, symbols);
    if (name == "frmdBmicrovolt")
        return std::make_unique<ui::frmdBmicrovolt>(microvoltLevel, symbols);
    // Taken for every other name. A further calculator needs its own branch above, or its rows
    // would silently open frmERP.
    return std::make_unique<ui::frmERP>(radiatedPower, symbols);
}

} // namespace

void tst_KeyboardAndAccess::frmdBW_by_keyboard_alone()
{
    PowerLevelStore store;
    ui::frmdBW w(store, PlainSymbols());
    QVERIFY(ShowActive(&w));
    QCOMPARE(Focused(&w), QString("Option1_0"));
    // Right moves the selection as Down does in frmdB, and the prompt changes to dBm with it.
    Press(&w, Qt::Key_Right);
    QVERIFY(Child<QRadioButton>(&w, "Option1_1")->isChecked());
    QCOMPARE(Child<QLabel>(&w, "lblinput")->text(), QString("dBm"));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(Focused(&w), QString("txtinput"));
    QTest::keyClicks(w.focusWidget(), "30");
    // 30 dBm is 1000 mW, or 1 W, which is 0 dBW. The results appear while typing; this window is
    // tested without any calculate button.
    QCOMPARE(Child<QLabel>(&w, "lblout1")->text(), QString("0."));
    // 1 W across 50 ohms is the square root of 50, 7.07107 V.
    QCOMPARE(Child<QLabel>(&w, "lbl50")->text(), QString("7.07107"));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(Focused(&w), QString("cmdesci"));
    Press(&w, Qt::Key_Tab);
    // Tab wraps round to the checked option, not to Option1_0: a group of radio buttons is a
    // single tab stop, placed at the checked one.
    QCOMPARE(Focused(&w), QString("Option1_1"));
    Press(&w, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focused(&w), QString("cmdesci"));
    // Return closes the window here, where the other calculators are closed with Space, so both
    // keys are covered.
    Press(&w, Qt::Key_Return);
    QVERIFY(!w.isVisible());
}

void tst_KeyboardAndAccess::frmdBmicrovolt_by_keyboard_alone()
{
    MicrovoltLevelStore store;
    ui::frmdBmicrovolt w(store, PlainSymbols());
    QVERIFY(ShowActive(&w));
    QCOMPARE(Focused(&w), QString("Option1_0"));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(Focused(&w), QString("txtin"));
    QTest::keyClicks(w.focusWidget(), "1000");
    // 20 log10(1000) = 60, taking 1 microvolt as 0 dB.
    QCOMPARE(Child<QLabel>(&w, "lblout")->text(), QString("60"));
    Press(&w, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focused(&w), QString("Option1_0"));
    Press(&w, Qt::Key_Right);
    QVERIFY(Child<QRadioButton>(&w, "Option1_1")->isChecked());
    // Changing the direction empties the entry. Without that, the digits typed next would join the
    // old 1000.
    QCOMPARE(Child<QLineEdit>(&w, "txtin")->text(), QString());
    Press(&w, Qt::Key_Tab);
    QTest::keyClicks(w.focusWidget(), "60");
    // The reverse of the first conversion: 10^(60/20) = 1000 microvolts.
    QCOMPARE(Child<QLabel>(&w, "lblout")->text(), QString("1000"));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(Focused(&w), QString("cmdesci"));
    Press(&w, Qt::Key_Space);
    QVERIFY(!w.isVisible());
}

void tst_KeyboardAndAccess::frmERP_by_keyboard_alone()
{
    RadiatedPowerStore store;
    ui::frmERP w(store, PlainSymbols());
    QVERIFY(ShowActive(&w));
    QCOMPARE(Focused(&w), QString("Option1_0"));
    Press(&w, Qt::Key_Down);
    QCOMPARE(Focused(&w), QString("Option1_1"));
    QVERIFY(Child<QRadioButton>(&w, "Option1_1")->isChecked());
    // The boxes stand in tab order and the entries run parallel to them, so a change to one array
    // needs the same change in the other. Each turn of the loop moves on with Tab before it checks
    // and types, starting from the option group.
    const char *boxes[] = {"txtfrequenza", "txtW", "txtlunghezza", "txtnr", "txtguadagno"};
    const char *entries[] = {"300", "100", "200", "10", "20"};
    for (int i = 0; i < 5; ++i) {
        Press(&w, Qt::Key_Tab);
        QCOMPARE(Focused(&w), QString(boxes[i]));
        QTest::keyClicks(w.focusWidget(), entries[i]);
    }
    Press(&w, Qt::Key_Tab);
    QCOMPARE(Focused(&w), QString("cmdcalcola"));
    Press(&w, Qt::Key_Return);
    // The line loses 30 dB and the antenna gains 20 dB, a net loss of 10 dB, so 100 W becomes 100
    // x 10^(-10/10) = 10 W.
    QCOMPARE(Child<QLabel>(&w, "lblerp")->text(), QString("POTENZA IRRADIATA  10 Watt"));
    QCOMPARE(Child<QLabel>(&w, "lblpt")->text(), QString("PERDITA TOT. DELLA LINEA  30. dB"));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(Focused(&w), QString("cmdesci"));
    Press(&w, Qt::Key_Space);
    QVERIFY(!w.isVisible());
}

void tst_KeyboardAndAccess::entry_boxes_are_named_by_their_prompts_data()
{
    // Each row names a window, its title, one entry box and the prompt expected as that box's
    // name. The prompts are those of the mode in which the window opens.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("frmdBW") << "frmdBW" << "Conversioni dBWatt - dBmilliWatt in Watt" << "txtinput" << "dBW";
    QTest::newRow("frmdBmicrovolt") << "frmdBmicrovolt" << "dBmicrovolt RIFERITO AD IMPEDENZE DI 75 Ohm" << "txtin"
                                    << "DIGITARE I microvolt";
    QTest::newRow("frmERP frequency") << "frmERP" << "POTENZA EFFETTIVA IRRADIATA - E R P" << "txtfrequenza"
                                      << "FREQUENZA in MHz";
    QTest::newRow("frmERP power") << "frmERP" << "POTENZA EFFETTIVA IRRADIATA - E R P" << "txtW"
                                  << "POTENZA D' USCITA TX in Watt";
    QTest::newRow("frmERP gain") << "frmERP" << "POTENZA EFFETTIVA IRRADIATA - E R P" << "txtguadagno"
                                 << "GUADAGNO ISO DELL'ANTENNA in dB (dipolo 1/2 onda =  + 2.1 dB dipolo ISO)";
}

void tst_KeyboardAndAccess::entry_boxes_are_named_by_their_prompts()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, entry);
    QFETCH(QString, name);
    const std::unique_ptr<QDialog> w = OpenCalculator(window, PlainSymbols());
    w->show();
    QCOMPARE(AccessibleName(w.get()), title);
    QCOMPARE(AccessibleName(Child<QWidget>(w.get(), qPrintable(entry))), name);
    // Compared with the button's own text, so the check fits every window without another column.
    QCOMPARE(AccessibleName(Child<QWidget>(w.get(), "Option1_0")), Child<QRadioButton>(w.get(), "Option1_0")->text());
    QCOMPARE(AccessibleName(Child<QWidget>(w.get(), "cmdesci")), QString("E S C I"));
}

void tst_KeyboardAndAccess::results_of_every_calculator_copy_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("typed"); // entry, text, entry, text, ...
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("copied");
    // 3 dBW is about 1.995 W, and the square root of 1.995 x 50 is 9.988, shown as 9,99 with the
    // Italian comma. The empty button name means that typing alone brings the result.
    QTest::newRow("frmdBW") << "frmdBW" << QStringList{"txtinput", "3"} << "" << "lbl50" << "9,99";
    // 20 log10(2) = 6.0206, shown as 6,02.
    QTest::newRow("frmdBmicrovolt") << "frmdBmicrovolt" << QStringList{"txtin", "2"} << "" << "lblout" << "6,02";
    // The only row with a button to press. What is copied is the label's whole sentence with its
    // unit, not the bare number.
    QTest::newRow("frmERP") << "frmERP"
                            << QStringList{"txtfrequenza", "145", "txtW", "100", "txtlunghezza", "20", "txtnr", "2",
                                           "txtguadagno", "6"}
                            << "cmdcalcola" << "lblerp" << "POTENZA IRRADIATA  118,58 Watt";
}

void tst_KeyboardAndAccess::results_of_every_calculator_copy()
{
    QFETCH(QString, window);
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(QString, copied);
    const std::unique_ptr<QDialog> w = OpenCalculator(window, ItalianSymbols());
    w->show();
    // Takes the list in pairs, a box name and then its text. The bound i + 1 keeps a last name
    // without a text from reading past the end.
    for (qsizetype i = 0; i + 1 < typed.size(); i += 2)
        TypeInto(Child<QLineEdit>(w.get(), qPrintable(typed[i])), typed[i + 1]);
    if (!button.isEmpty())
        Click(Child<QPushButton>(w.get(), qPrintable(button)));
    QLabel *result = Child<QLabel>(w.get(), qPrintable(label));
    QCOMPARE(CopyFromContextMenu(result), copied);
    // Copying must leave the label as it was.
    QCOMPARE(result->text(), copied);
    // Qt changes a label's focus policy when its text is made selectable. It has to be NoFocus
    // again, or results would start to take the focus on a click.
    QCOMPARE(result->focusPolicy(), Qt::NoFocus);
}

void tst_KeyboardAndAccess::results_copy_from_their_labels()
{
    SignalRatioStore store;
    ui::frmdB w(store, ItalianSymbols());
    w.show();
    // 70 dB is a ratio of 10^(70/20) = 3162.278, large enough to show the Italian grouping point
    // as well as the decimal comma.
    TypeInto(Child<QLineEdit>(&w, "txtinput1"), "70");
    Click(Child<QPushButton>(&w, "cmdcalcola"));
    QLabel *result = Child<QLabel>(&w, "lblout1");
    QCOMPARE(CopyFromContextMenu(result), QString("3.162,278"));
    QCOMPARE(result->text(), QString("3.162,278"));
    QCOMPARE(result->focusPolicy(), Qt::NoFocus);

    // Selectable while the pointer is over it: a drag selects the caption,
    // and the selection stays when the pointer leaves.
    QEvent enter(QEvent::Enter);
    // Sent straight to the label, so the test does not depend on where the real pointer is. The
    // event is handled before sendEvent returns, so the flags can be read on the next line.
    QApplication::sendEvent(result, &enter);
    QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The drag runs at mid height from just inside the left edge to just inside the right one, so
    // it passes over the whole caption.
    const int middle = result->height() / 2;
    QTest::mousePress(result, Qt::LeftButton, {}, QPoint(1, middle));
    QTest::mouseMove(result, QPoint(result->width() - 2, middle));
    QTest::mouseRelease(result, Qt::LeftButton, {}, QPoint(result->width() - 2, middle));
    QCOMPARE(result->selectedText(), QString("3.162,278"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(result, &leave);
    QCOMPARE(result->selectedText(), QString("3.162,278"));
    // The label is still selectable at this point, since its selection was kept, and even so it
    // must not take the focus.
    QCOMPARE(result->focusPolicy(), Qt::NoFocus);
    // Without a selection it goes back to a plain label, which repaints at
    // a keystroke's pace.
    QLabel *other = Child<QLabel>(&w, "lblout2");
    // A second result label, in which nothing has been selected. The event object can be used
    // again because sendEvent does not take ownership of it.
    QApplication::sendEvent(other, &enter);
    QVERIFY(other->textInteractionFlags() & Qt::TextSelectableByMouse);
    QApplication::sendEvent(other, &leave);
    QCOMPARE(other->textInteractionFlags(), Qt::NoTextInteraction);
    // Fixed captions are no results.
    QCOMPARE(CopyFromContextMenu(Child<QLabel>(&w, "Label11")), QString());
}

namespace {

// Should a menu stay up that the support ought to have closed, this closes
// it after a while, so that the suite goes on and fails.
class LeftoverMenuCloser {
public:
    // Starts the countdown at once, so an object of this class has to be created before the menu
    // is opened.
    LeftoverMenuCloser()
    {
        timer_.setSingleShot(true);
        // Looks for the popup only when the time is up, and does nothing if none is open by then.
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        // Longer than the 4000 ms the tests allow, so a menu closed by this timer is always
        // noticed as too late.
        timer_.start(5000);
    }

private:
    // Destroyed together with its owner at the end of the test, which cancels a pending timeout
    // before it can close a menu of the next test.
    QTimer timer_;
};

} // namespace

// Before a calculation the result has nothing to copy, and its menu is
// closed rather than left waiting, as after a mistake that leaves it empty.
void tst_KeyboardAndAccess::an_empty_result_copies_nothing_and_its_menu_closes()
{
    SignalRatioStore store;
    ui::frmdB w(store, PlainSymbols());
    w.show();
    QLabel *result = Child<QLabel>(&w, "lblout1");
    // Confirms the starting point: without an empty label the checks below would prove nothing.
    QCOMPARE(result->text(), QString());
    QElapsedTimer clock;
    clock.start();
    // Only a fallback. It has to be in place before the context menu opens, as the test could
    // otherwise wait on that menu without end.
    const LeftoverMenuCloser closer;
    QCOMPARE(CopyFromContextMenu(result), QString());
    QVERIFY(!QApplication::activePopupWidget());
    // The leftover timer fires after 5000 ms, so less than 4000 ms means that the menu was closed
    // without its help.
    QVERIFY2(clock.elapsed() < 4000, "closed only by the leftover timer");
    // Looks at the clipboard itself too, as text from an earlier copy must not be left there to be
    // taken for this result.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

// The support fails the test, and the failure is the one expected; had it
// let the menu by, the check after it would pass unexpectedly and fail.
void tst_KeyboardAndAccess::a_menu_no_test_answers_is_closed_and_fails_the_test()
{
    SignalRatioStore store;
    ui::frmdB w(store, PlainSymbols());
    w.show();
    QLabel *result = Child<QLabel>(&w, "lblout1");
    QElapsedTimer clock;
    clock.start();
    const LeftoverMenuCloser closer;
    // Applies to the next check that runs, which has to be the one the support makes while the
    // menu is up. A check of the test's own placed between here and sendEvent would use up the
    // expectation. Continue lets the test go on to the checks that follow.
    QEXPECT_FAIL("", "a menu that no ModalAnswer waits for fails the test", Continue);
    const QPoint at = result->rect().center();
    // The position is needed twice, in the label's coordinates and in those of the screen. No
    // ModalAnswer exists in this test, which is the situation it is about.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, result->mapToGlobal(at));
    QApplication::sendEvent(result, &event);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY2(clock.elapsed() < 4000, "closed only by the leftover timer");
}

void tst_KeyboardAndAccess::warning_box_is_announced_with_title_and_text()
{
    // Filled in while the box is open, since its accessible interface can be asked only as long as
    // the box exists. NoRole differs from the expected role, so a callback that never ran cannot
    // pass for a right answer.
    QString name, description;
    QAccessible::Role role = QAccessible::NoRole;
    // This object and the answer below must both exist before ShowWarning is called, and they last
    // until the end of the test.
    const ShowingRealWarnings real;
    const ModalAnswer answer([&](QWidget *box) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
        role = face->role();
        name = face->text(QAccessible::Name);
        description = face->text(QAccessible::Description);
        // Escape closes the box, which lets ShowWarning return to the test.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ui::ShowWarning(nullptr, QStringLiteral("VALORE ECCESSIVO"), QStringLiteral("MESSAGGIO DI AVVISO"));
    QVERIFY(answer.answered());
    QCOMPARE(role, QAccessible::AlertMessage);
    // The message is the accessible name and the title goes into the description, so a screen
    // reader can give both.
    QCOMPARE(name, QString("MESSAGGIO DI AVVISO"));
    // Only looks for the title within the description, which leaves room for other text around it.
    QVERIFY2(description.contains("VALORE ECCESSIVO"), qPrintable(description));
}

QUIRSEL_WIDGET_TEST_MAIN(tst_KeyboardAndAccess)
#include "tst_keyboard_and_access.moc"
