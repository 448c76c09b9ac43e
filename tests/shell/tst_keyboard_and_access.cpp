// SPDX-License-Identifier: MIT
// Every window by keyboard alone, as screen readers see it, and results
// copied from their labels.
#include "calculators/frmdb.h"
#include "shell/form1.h"
#include "support/widget_test.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace quirsel;
using namespace quirsel::test;

class tst_KeyboardAndAccess : public QObject {
    Q_OBJECT

private slots:
    void menu_by_keyboard_and_screen_reader();
    void frmdB_by_keyboard_alone();
    void frmdB_as_screen_readers_see_it();
    void results_copy_from_their_labels();
    void warning_box_is_announced_with_title_and_text();
};

void tst_KeyboardAndAccess::menu_by_keyboard_and_screen_reader()
{
    ui::Form1 menu(PlainSymbols());
    QVERIFY(ShowActive(&menu));
    QCOMPARE(AccessibleName(Child<QWidget>(&menu, "cmdesci")), QString("ESCI"));
    QCOMPARE(AccessibleName(Child<QWidget>(&menu, "Command1")),
             QString("CALCOLA LE RELAZIONI TRA DECIBEL - TENSIONE -  POTENZA"));
    QCOMPARE(AccessibleName(Child<QWidget>(&menu, "Label1")), QString("ZORVAN"));

    const QStringList order = {"Command1", "Command2", "Command3", "Command4", "cmdesci", "Command1"};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QCOMPARE(menu.focusWidget()->objectName(), order[i]);
        Press(&menu, Qt::Key_Tab);
    }
    QCOMPARE(menu.focusWidget()->objectName(), order.last());

    // Enter on a focused button opens its calculator; closing it by keyboard returns.
    QString opened;
    QTimer::singleShot(0, [&] {
        QWidget *calculator = QApplication::activeModalWidget();
        if (!calculator)
            return;
        opened = calculator->objectName();
        calculator->findChild<QPushButton *>("cmdesci")->setFocus();
        QTest::keyClick(calculator->findChild<QPushButton *>("cmdesci"), Qt::Key_Space);
    });
    Press(&menu, Qt::Key_Return);
    QCOMPARE(opened, QString("frmdB"));
    QVERIFY(menu.isVisible());
}

void tst_KeyboardAndAccess::frmdB_by_keyboard_alone()
{
    SignalRatioStore store;
    ui::frmdB w(store, PlainSymbols());
    QVERIFY(ShowActive(&w));
    auto focused = [&] { return w.focusWidget() ? w.focusWidget()->objectName() : QString(); };
    QCOMPARE(focused(), QString("Option1_0"));

    // Arrow keys move through the options and select them.
    Press(&w, Qt::Key_Down);
    QCOMPARE(focused(), QString("Option1_1"));
    QVERIFY(Child<QRadioButton>(&w, "Option1_1")->isChecked());
    QCOMPARE(Child<QLabel>(&w, "lblinput1")->text(), QString("TENSIONE ENTRATA"));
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
    QCOMPARE(Child<QLabel>(&w, "lblout1")->text(), QString("10."));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(focused(), QString("cmdesci"));
    Press(&w, Qt::Key_Tab);
    QCOMPARE(focused(), QString("txtvoltesempio"));
    QTest::keyClicks(w.focusWidget(), "3");
    QCOMPARE(Child<QLabel>(&w, "Label9")->text(), QString("30."));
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
    QCOMPARE(AccessibleName(&w), QString("CONVERSIONI TRA DECIBEL E VARIAZIONI DI SEGNALE"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "txtinput1")), QString("DECIBEL"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "txtvoltesempio")),
             QString("se si applica in ingresso una tensione di  :"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "Option1_2")),
             QString("NOTE LE POTENZE DI ENTRATA E USCITA TROVARE I DECIBEL"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "cmdcalcola")), QString("CALCOLA"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "cmdesci")), QString("E S C I"));
    // The prompts follow the mode, and so do the names of their boxes.
    Click(Child<QRadioButton>(&w, "Option1_2"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "txtinput1")), QString("POTENZA ENTRATA"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "txtinput2")), QString("POTENZA USCITA"));
    TypeInto(Child<QLineEdit>(&w, "txtinput1"), "1");
    TypeInto(Child<QLineEdit>(&w, "txtinput2"), "2");
    Click(Child<QPushButton>(&w, "cmdcalcola"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "lblout1")), QString("3.01"));
    QCOMPARE(AccessibleName(Child<QWidget>(&w, "lblvariazione")), QString("DB di GUADAGNO"));
}

void tst_KeyboardAndAccess::results_copy_from_their_labels()
{
    SignalRatioStore store;
    ui::frmdB w(store, ItalianSymbols());
    w.show();
    TypeInto(Child<QLineEdit>(&w, "txtinput1"), "70");
    Click(Child<QPushButton>(&w, "cmdcalcola"));
    QLabel *result = Child<QLabel>(&w, "lblout1");
    QCOMPARE(CopyFromContextMenu(result), QString("3.162,278"));
    QCOMPARE(result->text(), QString("3.162,278"));
    QCOMPARE(result->focusPolicy(), Qt::NoFocus);
    QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Fixed captions are no results.
    QCOMPARE(CopyFromContextMenu(Child<QLabel>(&w, "Label11")), QString());
}

void tst_KeyboardAndAccess::warning_box_is_announced_with_title_and_text()
{
    QString name, description;
    QAccessible::Role role = QAccessible::NoRole;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
        role = face->role();
        name = face->text(QAccessible::Name);
        description = face->text(QAccessible::Description);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ui::ShowWarning(nullptr, QStringLiteral("VALORE ECCESSIVO"), QStringLiteral("MESSAGGIO DI AVVISO"));
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, QString("MESSAGGIO DI AVVISO"));
    QVERIFY2(description.contains("VALORE ECCESSIVO"), qPrintable(description));
}

QUIRSEL_WIDGET_TEST_MAIN(tst_KeyboardAndAccess)
#include "tst_keyboard_and_access.moc"
