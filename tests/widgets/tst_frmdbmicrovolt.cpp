// SPDX-License-Identifier: MIT
// The microvolt level window driven through its real widgets.
#include "widgets/frmdbmicrovolt.h"
#include "support/widget_test.h"

#include <QGroupBox>

using namespace quirsel;
using namespace quirsel::test;

namespace {

using Opening = WindowOpening<ui::frmdBmicrovolt>;

// The frame's position on the screen and the client size.
const QRect kCentred(195, 272, 410, 256);

// Indexed by direction: 0 converts µV to dBµV, 1 converts dBµV to µV. The tables further down
// carry the same number in their direction column, so the order of the two names matters.
const char *const kDirection[] = {"Option1_0", "Option1_1"};

// Columns shared by both direction tables. A row streams its four values in exactly this order,
// and CheckDirection fetches them by these names and types. An empty warning marks an entry the
// window accepts.
void AddDirectionColumns()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("lblout");
    QTest::addColumn<QString>("warning");
}

// Types the entry key by key over an entry converted before.
void CheckDirection(int direction)
{
    QFETCH(QString, symbols);
    QFETCH(QString, entry);
    QFETCH(QString, lblout);
    QFETCH(QString, warning);

    MicrovoltLevelStore store;
    Opening w(store, SymbolsByName(symbols));
    // Direction 0 is already selected when the window opens, so its rows run without a click on
    // any option.
    if (direction != 0)
        Click(w.button(kDirection[direction]));
    QLineEdit *txtin = w.entry("txtin");
    FocusTakingWarnings warnings(w.button("cmdesci"));
    // The 7 matters most for the empty-box rows: the text has to change from something to nothing
    // for the window to convert. A box that was empty all along triggers nothing, as
    // switching_with_an_empty_box_keeps_the_result checks.
    TypeOver(txtin, "7", entry);

    QCOMPARE(w.caption("lblout"), lblout);
    QVERIFY(w.shown("lbloutput"));
    // A refused entry stays in the box as typed. After 120.01 the box still reads 120.01, while
    // lblout keeps the 1000000 computed for 120.0.
    QCOMPARE(txtin->text(), entry);
    CompareWarning(warnings, warning, "MESSAGGIO DI ERRORE", txtin);
}

} // namespace

// Qt Test runs the private slots as tests in declaration order; a slot ending in _data builds the
// rows for its namesake instead of being a test itself. The tests each make their own store and
// window, so none relies on what another left behind. Since the class is defined in a .cpp file,
// its moc output has to be included at the end.
class tst_frmdBmicrovolt : public QObject {
    Q_OBJECT

private slots:
    void opens_centred_in_the_microvolt_direction();
    void controls_follow_the_layout_data();
    void controls_follow_the_layout();
    void design_captions_and_tab_order();
    void microvolt_direction_data();
    void microvolt_direction();
    void dbmicrovolt_direction_data();
    void dbmicrovolt_direction();
    void refusals_warn_before_any_result_data();
    void refusals_warn_before_any_result();
    void the_result_follows_each_keystroke_data();
    void the_result_follows_each_keystroke();
    void a_first_refused_entry_still_shows_lbloutput();
    void switching_with_text_shows_zero_in_the_new_direction();
    void switching_with_an_empty_box_keeps_the_result();
    void reopening_starts_from_the_design_state();
};

void tst_frmdBmicrovolt::opens_centred_in_the_microvolt_direction()
{
    MicrovoltLevelStore store;
    Opening w(store);
    QCOMPARE(w.window->objectName(), QString("frmdBmicrovolt"));
    QCOMPARE(w.window->windowTitle(), QString("dBmicrovolt RIFERITO AD IMPEDENZE DI 75 Ohm"));
    // The expected rectangle has its middle at (400, 400): 195 + 410 / 2 and 272 + 256 / 2. It
    // therefore holds only on a test screen whose centre is there.
    QCOMPARE(Placement(w.window.get()), kCentred);
    QVERIFY(w.button("Option1_0")->isChecked());
    QVERIFY(!w.button("Option1_1")->isChecked());
    QCOMPARE(w.focus(), w.button("Option1_0"));
    QCOMPARE(w.caption("lblinput"), QString("DIGITARE I microvolt"));
    QCOMPARE(w.caption("lbloutput"), QString("CORRISPONDE A dBmicrovolt : "));
    // The label already has its caption at this point but stays hidden until a first entry has
    // been handled, whether accepted or refused.
    QVERIFY(!w.shown("lbloutput"));
    QCOMPARE(w.caption("lblout"), QString());
    QCOMPARE(w.entry("txtin")->text(), QString());
}

void tst_frmdBmicrovolt::controls_follow_the_layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Label1") << "Label1" << QRect(16, 8, 377, 41) << 8.25 << false;
    QTest::newRow("Frame1") << "Frame1" << QRect(16, 72, 377, 57) << 8.25 << false;
    QTest::newRow("Option1_0") << "Option1_0" << QRect(24, 24, 161, 13) << 8.25 << false;
    QTest::newRow("Option1_1") << "Option1_1" << QRect(232, 24, 137, 13) << 8.25 << false;
    QTest::newRow("lblinput") << "lblinput" << QRect(24, 152, 185, 17) << 9.75 << false;
    QTest::newRow("lbloutput") << "lbloutput" << QRect(24, 192, 185, 17) << 9.75 << false;
    QTest::newRow("txtin") << "txtin" << QRect(224, 144, 89, 25) << 9.75 << true;
    QTest::newRow("lblout") << "lblout" << QRect(224, 192, 137, 17) << 9.75 << true;
    QTest::newRow("cmdesci") << "cmdesci" << QRect(336, 216, 65, 33) << 8.25 << false;
    QTest::newRow("Label2") << "Label2" << QRect(24, 224, 249, 17) << 8.25 << false;
}

void tst_frmdBmicrovolt::controls_follow_the_layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(double, points);
    QFETCH(bool, bold);

    MicrovoltLevelStore store;
    Opening w(store);
    QWidget *control = Child<QWidget>(w.window.get(), qPrintable(name));
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(FaceDrawn(control), SansDrawn(points, bold));
    // What follows applies to labels only. Label2 is the exception among them: it has its own
    // background colour and centred text, where the others are grey and left-aligned.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QVERIFY(label->wordWrap());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(BackgroundShown(label), name == "Label2" ? QColor(0xC0, 0xC0, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
        // The mask drops the vertical flags, so this comparison fixes the horizontal placement and
        // says nothing about the vertical one.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                 name == "Label2" ? Qt::AlignHCenter : Qt::AlignLeft);
    }
}

void tst_frmdBmicrovolt::design_captions_and_tab_order()
{
    MicrovoltLevelStore store;
    Opening w(store);
    QCOMPARE(w.caption("Label1"), QString("Il dB microvolt E' UNA UNITA' DI MISURA, USATA IN CAMPO TELEVISIVO, CHE "
                                          "ESPRIME IL GUADAGNO O L' ATTENUAZIONE IN TENSIONE SU DI UN CARICO DA 75 "
                                          "OHM."));
    QCOMPARE(w.caption("Label2"), QString("usare il punto del tastierino numerico per i decimali"));
    // Captions are compared character by character; the leading space and the two trailing ones
    // belong to the expected title.
    QCOMPARE(Child<QGroupBox>(w.window.get(), "Frame1")->title(), QString(" Opzioni di calcolo  "));
    QCOMPARE(w.button("Option1_0")->text(), QString("da microvolt a dBmicrovolt"));
    QCOMPARE(w.button("Option1_1")->text(), QString("da dBmicroV a microvolt"));
    QCOMPARE(w.button("cmdesci")->text(), QString("E S C I"));
    QLineEdit *txtin = w.entry("txtin");
    QCOMPARE(txtin->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(txtin->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xFF));

    const QStringList expected = {"Option1_0", "Option1_1", "txtin", "cmdesci"};
    QCOMPARE(FocusChain(w.button("Option1_0")), expected);
}

void tst_frmdBmicrovolt::microvolt_direction_data()
{
    AddDirectionColumns();
    // The level is 20 · log10(µV), so 2 gives 6.02. Zero has no logarithm; an empty box shows 0,
    // which is also the level of 1 µV.
    QTest::newRow("empty box") << "plain" << "" << "0" << "";
    QTest::newRow("2") << "plain" << "2" << "6.02" << "";
    QTest::newRow("-5 counts as 1 after the warning") << "plain" << "-5" << "0" << "NON ESISTONO VALORI NEGATIVI";
    // Each key converts the text so far: 1e9 gives 180 and 1e99 gives 20 · 99 = 1980. The last key
    // makes 1e999, beyond the largest double of about 1.8e308, so it is refused and 1980 remains.
    QTest::newRow("1e999: the result of 1e99 stays") << "plain" << "1e999" << "1980" << "VALORE NON CALCOLABILE";
    QTest::newRow("2, italian") << "it" << "2" << "6,02" << "";
}

void tst_frmdBmicrovolt::microvolt_direction() { CheckDirection(0); }

void tst_frmdBmicrovolt::dbmicrovolt_direction_data()
{
    AddDirectionColumns();
    // The inverse is 10^(dB / 20). An empty box counts as 0 dB and gives 1 µV, 3 gives 1.4125
    // shown as 1.41, and 90 gives 31622.78.
    QTest::newRow("empty box") << "plain" << "" << "1" << "";
    QTest::newRow("3") << "plain" << "3" << "1.41" << "";
    QTest::newRow("120.01: the result of 120.0 stays") << "plain" << "120.01" << "1000000" << "dBmicroV max = 120";
    // A lone minus converts like 0 and yields 1. That 1 is what remains when the next key turns
    // the entry into -1 and the window refuses it.
    QTest::newRow("-1: the result of - stays") << "plain" << "-1" << "1" << "NON ESISTONO VALORI NEGATIVI";
    QTest::newRow("90, italian") << "it" << "90" << "31622,78" << "";
}

void tst_frmdBmicrovolt::dbmicrovolt_direction() { CheckDirection(1); }

void tst_frmdBmicrovolt::refusals_warn_before_any_result_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    // 60 has been converted first: 35.56 dBµV, or 1000 µV.
    QTest::newRow("dBµV 120.01") << 1 << "120.01" << "dBmicroV max = 120" << "1000";
    QTest::newRow("dBµV -1") << 1 << "-1" << "NON ESISTONO VALORI NEGATIVI" << "1000";
    // The one row here where the result changes although a warning was raised: the window goes on
    // with 1 µV afterwards, so 35.56 gives way to 20 · log10(1) = 0.
    QTest::newRow("µV -5, then 1 µV") << 0 << "-5" << "NON ESISTONO VALORI NEGATIVI" << "0";
    QTest::newRow("µV 1e999") << 0 << "1e999" << "VALORE NON CALCOLABILE" << "35.56";
}

// Checks the order of warning and result. The callback copies lblout while the warning is being
// raised, and lblout is read again once everything is done. Pasting hands over the entry as a
// single change, so no partial entry is converted in between: typed key by key, 120.01 would leave
// 1000000 instead of 1000.
void tst_frmdBmicrovolt::refusals_warn_before_any_result()
{
    QFETCH(int, direction);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    QFETCH(QString, after);

    MicrovoltLevelStore store;
    Opening w(store);
    Click(w.button(kDirection[direction]));
    QLineEdit *txtin = w.entry("txtin");
    PasteInto(txtin, "60");
    const QString before = w.caption("lblout");
    QString during;
    FocusTakingWarnings warnings(w.button("cmdesci"),
                                 [&](const RecordedWarning &) { during = w.caption("lblout"); });
    PasteInto(txtin, refused);
    CompareWarning(warnings, message, "MESSAGGIO DI ERRORE", txtin);
    // Also proves that the callback ran, because without a warning during would still be empty
    // while before holds the result for 60.
    QCOMPARE(during, before);
    QCOMPARE(w.caption("lblout"), after);
    QCOMPARE(txtin->text(), refused);
    QVERIFY(w.shown("lbloutput"));
}

void tst_frmdBmicrovolt::the_result_follows_each_keystroke_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("trace");

    // Five keys leave six notes. 1 gives 10^(1/20) = 1.12, 12 gives 3.98, and both 120 and 120.
    // give 1000000. The fifth key adds two: first the warning, noted while the window's handler
    // runs, then the caption found once that handler has returned.
    QTest::newRow("120.5 in dBµV")
        << 1 << "120.5"
        << QStringList{"1.12", "3.98", "1000000", "1000000", "dBmicroV max = 120 over 1000000", "1000000"};
    QTest::newRow("-5 in µV") << 0 << "-5" << QStringList{"0", "NON ESISTONO VALORI NEGATIVI over 0", "0"};
}

void tst_frmdBmicrovolt::the_result_follows_each_keystroke()
{
    QFETCH(int, direction);
    QFETCH(QString, keys);
    QFETCH(QStringList, trace);

    MicrovoltLevelStore store;
    Opening w(store);
    Click(w.button(kDirection[direction]));
    QLineEdit *txtin = w.entry("txtin");
    QLabel *lblout = w["lblout"];
    QStringList seen;
    // Connected after the window's own handler, so it sees what each change wrote.
    QObject::connect(txtin, &QLineEdit::textChanged, [&] { seen << lblout->text(); });
    FocusTakingWarnings warnings(w.button("cmdesci"), [&](const RecordedWarning &warning) {
        seen << warning.message + " over " + lblout->text();
    });
    TypeInto(txtin, keys);
    QCOMPARE(seen, trace);
    QCOMPARE(txtin->text(), keys);
    QCOMPARE(w.focus(), txtin);
}

// A refusal as the very first entry: lbloutput appears with the caption of the chosen direction,
// but there is no earlier result to keep, so lblout stays empty.
void tst_frmdBmicrovolt::a_first_refused_entry_still_shows_lbloutput()
{
    MicrovoltLevelStore store;
    Opening w(store);
    Click(w.button("Option1_1"));
    QVERIFY(!w.shown("lbloutput"));
    WarningRecorder warnings;
    PasteInto(w.entry("txtin"), "130");
    QCOMPARE(warnings.messages(), QStringList{"dBmicroV max = 120"});
    QVERIFY(w.shown("lbloutput"));
    QCOMPARE(w.caption("lbloutput"), QString("CORRISPONDE A microvolt"));
    QCOMPARE(w.caption("lblout"), QString());
}

void tst_frmdBmicrovolt::switching_with_text_shows_zero_in_the_new_direction()
{
    MicrovoltLevelStore store;
    Opening w(store);
    WarningRecorder warnings;
    TypeInto(w.entry("txtin"), "10");
    // Switching empties the box, and that change of text runs a conversion in the new direction.
    // An empty box means 0 dBµV, hence 1; on the way back it gives 0.
    Click(w.button("Option1_1"));
    QCOMPARE(w.entry("txtin")->text(), QString());
    QCOMPARE(w.caption("lblout"), QString("1"));
    QCOMPARE(w.caption("lblinput"), QString("DIGITARE I dBmicrovolt"));
    QCOMPARE(w.caption("lbloutput"), QString("CORRISPONDE A microvolt"));
    QCOMPARE(w.focus(), w.button("Option1_1"));

    TypeInto(w.entry("txtin"), "60");
    QCOMPARE(w.caption("lblout"), QString("1000"));
    Click(w.button("Option1_0"));
    QCOMPARE(w.entry("txtin")->text(), QString());
    QCOMPARE(w.caption("lblout"), QString("0"));
    QCOMPARE(w.caption("lblinput"), QString("DIGITARE I microvolt"));
    QCOMPARE(w.caption("lbloutput"), QString("CORRISPONDE A dBmicrovolt : "));
    QVERIFY(w.shown("lbloutput"));
    QVERIFY(warnings.warnings().empty());
}

void tst_frmdBmicrovolt::switching_with_an_empty_box_keeps_the_result()
{
    MicrovoltLevelStore store;
    Opening w(store);
    Click(w.button("Option1_1"));
    // With an empty box neither click changes any text, so no conversion runs: lbloutput remains
    // hidden and lblout has nothing to show.
    Click(w.button("Option1_0"));
    QVERIFY(!w.shown("lbloutput"));
    QCOMPARE(w.caption("lblout"), QString());

    TypeInto(w.entry("txtin"), "2");
    ClearByKeys(w.entry("txtin"));
    // Clearing the box has just converted the empty entry to 0. A text that no conversion can
    // produce takes its place, so that any rewrite caused by the next click would be noticed.
    w["lblout"]->setText("kept");
    Click(w.button("Option1_1"));
    QCOMPARE(w.caption("lblout"), QString("kept"));
    QCOMPARE(w.caption("lblinput"), QString("DIGITARE I dBmicrovolt"));
    QVERIFY(w.shown("lbloutput"));
}

void tst_frmdBmicrovolt::reopening_starts_from_the_design_state()
{
    MicrovoltLevelStore store;
    {
        // The inner block destroys the first window before the second one opens, while the store
        // lives through both. Direction, entry and result of the first window must not come back
        // by way of the store.
        Opening w(store);
        Click(w.button("Option1_1"));
        TypeInto(w.entry("txtin"), "60");
        Click(w.button("cmdesci"));
        QVERIFY(!w.window->isVisible());
    }
    Opening w(store);
    QVERIFY(w.button("Option1_0")->isChecked());
    QCOMPARE(w.focus(), w.button("Option1_0"));
    QCOMPARE(w.caption("lblinput"), QString("DIGITARE I microvolt"));
    QVERIFY(!w.shown("lbloutput"));
    QCOMPARE(w.caption("lblout"), QString());
    QCOMPARE(w.entry("txtin")->text(), QString());
}

QUIRSEL_WIDGET_TEST_MAIN(tst_frmdBmicrovolt)
#include "tst_frmdbmicrovolt.moc"
