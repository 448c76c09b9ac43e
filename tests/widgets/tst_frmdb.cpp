// SPDX-License-Identifier: MIT
// The signal ratio window driven through its real widgets.
#include "widgets/frmdb.h"
#include "support/widget_test.h"

#include <QGroupBox>

using namespace quirsel;
using namespace quirsel::test;

namespace {

// The frame's position on the screen and the client size.
const QRect kCompact(140, 133, 518, 300);
// Extending adds 120 to the height (300 to 420) and moves the frame up by 66 (133 to 67); the left
// edge and the width stay the same.
const QRect kExtended(140, 67, 518, 420);

// One opening of the window over a store that outlives it.
struct Opening : WindowOpening<ui::frmdB> {
    using WindowOpening::WindowOpening;

    // Enters the values through the real boxes and clicks the calculate button. The second box is
    // filled only in the modes that show it; there an empty `second` clears whatever it held, so
    // no value is left over from an earlier call.
    void calculate(const QString &first, const QString &second = {})
    {
        TypeInto(entry("txtinput1"), first);
        if (shown("txtinput2"))
            TypeInto(entry("txtinput2"), second);
        Click(button("cmdcalcola"));
    }
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot ending in _data first, for
// the rows of the test it is named after. Each test makes its own store and window, so none relies
// on what another left behind.
class tst_frmdB : public QObject {
    Q_OBJECT

private slots:
    void opens_compact_in_mode_0_with_empty_results();
    void controls_keep_their_design_captions_and_tab_order();
    void mode0_gives_voltage_and_power_ratios_data();
    void mode0_gives_voltage_and_power_ratios();
    void mode0_refusal_keeps_the_ratios_but_shows_the_example();
    void modes1_and_2_give_decibels_data();
    void modes1_and_2_give_decibels();
    void modes1_and_2_refusal_keeps_the_last_result();
    void example_uses_the_ratio_as_displayed_data();
    void example_uses_the_ratio_as_displayed();
    void editing_the_decibels_empties_the_example();
    void example_without_a_ratio_shows_zero_and_no_quotient();
    void example_voltage_beyond_single_range_is_refused();
    void switching_mode_keeps_results_and_compacts_the_window();
    void stored_ratio_survives_closing_and_reopening();
    void enter_and_escape_do_not_click_or_close();
    void exit_button_and_close_box_close_the_window();
    void a_second_show_keeps_the_extended_window_and_its_results_data();
    void a_second_show_keeps_the_extended_window_and_its_results();
};

void tst_frmdB::opens_compact_in_mode_0_with_empty_results()
{
    // The window works on this store by reference, so the store is declared first and destroyed
    // last. The same order is kept throughout the suite.
    SignalRatioStore store;
    Opening w(store);
    QCOMPARE(w.window->objectName(), QString("frmdB"));
    QCOMPARE(w.window->windowTitle(), QString("CONVERSIONI TRA DECIBEL E VARIAZIONI DI SEGNALE"));
    QCOMPARE(Placement(w.window.get()), kCompact);
    QVERIFY(w.button("Option1_0")->isChecked());
    QVERIFY(!w.button("Option1_1")->isChecked());
    QCOMPARE(w.window->focusWidget(), w.button("Option1_0"));
    QCOMPARE(w.caption("lblinput1"), QString("DECIBEL"));
    QCOMPARE(w.caption("lbloutput1"), QString("RAPPORTO  in TENSIONE"));
    QCOMPARE(w.caption("lbloutput2"), QString("RAPPORTO in POTENZA"));
    // The second entry and the gain or loss caption belong to modes 1 and 2, while the second
    // result belongs to mode 0.
    QVERIFY(!w.shown("lblinput2"));
    QVERIFY(!w.shown("txtinput2"));
    QVERIFY(!w.shown("lblvariazione"));
    QVERIFY(w.shown("lblout2"));
    // QVERIFY2 prints the control's name, which tells the five captions apart when one is not
    // empty.
    for (const char *result : {"lblout1", "lblout2", "lbldbesempio", "Label9", "Label10"})
        QVERIFY2(w.caption(result).isEmpty(), result);
}

void tst_frmdB::controls_keep_their_design_captions_and_tab_order()
{
    SignalRatioStore store;
    Opening w(store);
    QCOMPARE(w.caption("Label11"), QString(" dopo l'inserimento cliccare su CALCOLA  --->"));
    QCOMPARE(w.caption("Label8"), QString(" in attenuazione  : "));
    QCOMPARE(w.caption("Label7"), QString("in guadagno  : "));
    QCOMPARE(w.caption("Label5"), QString("se si applica in ingresso una tensione di  :"));
    QCOMPARE(w.caption("Label3"), QString("  Facciamo un esempio "));
    QCOMPARE(Child<QGroupBox>(w.window.get(), "Frame1")->title(), QString(" Opzioni di calcolo "));
    // The 36 characters include the two quotation marks around Calcola.
    QCOMPARE(w.entry("txtinput1")->toolTip().size(), 36);
    QCOMPARE(w.entry("txtinput1")->toolTip(), QString("inserire i dati e cliccare \"Calcola\""));
    QCOMPARE(w.entry("txtvoltesempio")->toolTip(), QString("IL CALCOLO E'  INDIPENDENTE DALL'UNITA' DI MISURA"));
    QCOMPARE(w.entry("txtinput1")->geometry(), QRect(16, 224, 81, 25));

    // The focus chain through the controls that take the focus (Tab stops
    // at the selected option only, so the others take clicks alone).
    const QStringList expected = {"Option1_0", "Option1_1", "Option1_2", "txtinput1", "txtinput2",
                                  "cmdcalcola", "cmdesci",  "txtvoltesempio"};
    // FocusChain goes by focus policy and not by visibility, so txtinput2 is expected in the list
    // although mode 0 hides it.
    QCOMPARE(FocusChain(w.button("Option1_0")), expected);
}

void tst_frmdB::mode0_gives_voltage_and_power_ratios_data()
{
    // The result columns bear the names of the controls they are compared with. An empty `warning`
    // means that none may be raised.
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("lblout1");
    QTest::addColumn<QString>("lblout2");
    QTest::addColumn<QString>("lbldbesempio");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("extended");

    // An empty box counts as 0 dB, and 10^0 gives 1 for both ratios. A whole number keeps its
    // decimal symbol, hence "1.".
    QTest::newRow("empty box") << "plain" << "" << "1." << "1." << "0" << "" << true;
    // Voltage goes by 10^(3/20) = 1.41254 and power by 10^(3/10) = 1.99526, both shown to three
    // decimals.
    QTest::newRow("3") << "plain" << "3" << "1.413" << "1.995" << "3" << "" << true;
    // Just above the limit of 70: the ratios stay empty, yet the window is extended and the
    // example shows the refused decibels.
    QTest::newRow("70.01 refused") << "plain" << "70.01" << "" << "" << "70.01" << "MASSIMO DB CALCOLABILE = 70"
                                   << true;
    // Unlike a value above 70, a negative one leaves the window compact and the example's decibels
    // blank.
    QTest::newRow("-3 refused") << "plain" << "-3" << "" << "" << "" << "SOLO VALORI POSITIVI" << false;
    // The limit itself is accepted: 10^(70/20) = 3162.278 and 10^(70/10) = 10,000,000, here with
    // the point as grouping symbol and the comma as decimal symbol.
    QTest::newRow("70, italian") << "it" << "70" << "3.162,278" << "10.000.000," << "70" << "" << true;
}

void tst_frmdB::mode0_gives_voltage_and_power_ratios()
{
    QFETCH(QString, symbols);
    QFETCH(QString, entry);
    QFETCH(QString, lblout1);
    QFETCH(QString, lblout2);
    QFETCH(QString, lbldbesempio);
    QFETCH(QString, warning);
    QFETCH(bool, extended);

    SignalRatioStore store;
    Opening w(store, SymbolsByName(symbols));
    WarningRecorder warnings;
    w.calculate(entry);

    QCOMPARE(w.caption("lblout1"), lblout1);
    QCOMPARE(w.caption("lblout2"), lblout2);
    QCOMPARE(w.caption("lbldbesempio"), lbldbesempio);
    QCOMPARE(Placement(w.window.get()), extended ? kExtended : kCompact);
    // Records its own failure, so the result needs no check as the last step. In rows without a
    // warning the focus is not looked at.
    CompareWarning(warnings, warning, "MESSAGGIO DI ERRORE", w.entry("txtinput1"));
}

void tst_frmdB::mode0_refusal_keeps_the_ratios_but_shows_the_example()
{
    SignalRatioStore store;
    Opening w(store);
    WarningRecorder warnings;
    // Gives the ratios 10 (10^(20/20)) and 100 (10^(20/10)), which the refusal further down must
    // leave alone.
    w.calculate("20");
    // The warning is up before the window is extended and the dB written.
    QRect geometryDuringWarning;
    // A start value that no caption shows: if the callback did not run, the comparison with an
    // empty text below would fail.
    QString dbDuringWarning = "unset";
    {
        // The newer recorder takes the warning while the outer one is still alive. Its callback
        // reads the window at the moment a real box would be open.
        WarningRecorder during([&](const RecordedWarning &) {
            geometryDuringWarning = Placement(w.window.get());
            dbDuringWarning = w.caption("lbldbesempio");
        });
        // Back to the compact window through a switch of mode and back.
        Click(w.button("Option1_1"));
        Click(w.button("Option1_0"));
        // Confirms the starting point, since the geometry taken during the warning proves
        // something only if the window was compact before the click.
        QCOMPARE(Placement(w.window.get()), kCompact);
        TypeInto(w.entry("txtinput1"), "70.01");
        Click(w.button("cmdcalcola"));
        QCOMPARE(during.messages(), QStringList{"MASSIMO DB CALCOLABILE = 70"});
    }
    QCOMPARE(geometryDuringWarning, kCompact);
    // The 20 written by the first calculation is gone by now, and 70.01 is written only after the
    // warning.
    QCOMPARE(dbDuringWarning, QString());
    QCOMPARE(w.caption("lblout1"), QString("10."));
    QCOMPARE(w.caption("lblout2"), QString("100."));
    QCOMPARE(w.caption("lbldbesempio"), QString("70.01"));
    QCOMPARE(Placement(w.window.get()), kExtended);
    // The example still computes with the ratio of 20 dB.
    TypeInto(w.entry("txtvoltesempio"), "2");
    // 2 x 10 = 20, with 10 being the ratio kept from the accepted calculation.
    QCOMPARE(w.caption("Label9"), QString("20."));
}

void tst_frmdB::modes1_and_2_give_decibels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("lblout1");
    QTest::addColumn<QString>("lblvariazione");
    QTest::addColumn<QString>("warning");

    // 20 x log10(10 / 1) = 20. The output is smaller than the input, so the result is named a
    // loss.
    QTest::newRow("volts 10 and 1") << 1 << "10" << "1" << "20." << "DB di ATTENUAZIONE" << "";
    // Powers use the factor 10: 10 x log10(2 / 1) = 3.0103, shown as 3.01. The output is larger,
    // so it is a gain.
    QTest::newRow("watts 1 and 2") << 2 << "1" << "2" << "3.01" << "DB di GUADAGNO" << "";
    // The empty second box counts as 0, which is not positive, so the pair is refused although the
    // first value is good.
    QTest::newRow("5 and empty") << 2 << "5" << "" << "" << "" << "SOLO VALORI POSITIVI";
    // 1e999 is beyond the range of a double. The row expects a warning of its own and no result.
    QTest::newRow("infinite entries") << 2 << "1e999" << "1e999" << "" << "" << "VALORE NON CALCOLABILE";
}

void tst_frmdB::modes1_and_2_give_decibels()
{
    QFETCH(int, mode);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, lblout1);
    QFETCH(QString, lblvariazione);
    QFETCH(QString, warning);

    SignalRatioStore store;
    Opening w(store);
    Click(w.button(mode == 1 ? "Option1_1" : "Option1_2"));
    QCOMPARE(w.caption("lblinput1"), QString(mode == 1 ? "TENSIONE ENTRATA" : "POTENZA ENTRATA"));
    QCOMPARE(w.caption("lblinput2"), QString(mode == 1 ? "TENSIONE USCITA" : "POTENZA USCITA"));
    QCOMPARE(w.caption("lbloutput1"), QString("DECIBEL"));
    QVERIFY(w.shown("txtinput2"));
    QVERIFY(!w.shown("lblout2"));

    WarningRecorder warnings;
    w.calculate(first, second);
    QCOMPARE(w.caption("lblout1"), lblout1);
    QCOMPARE(w.caption("lblvariazione"), lblvariazione);
    // The caption is visible exactly when it has a text, so the refused rows expect it hidden.
    QCOMPARE(w.shown("lblvariazione"), !lblvariazione.isEmpty());
    // The extended part belongs to mode 0; here the window stays compact after a success as well
    // as after a refusal.
    QCOMPARE(Placement(w.window.get()), kCompact);
    CompareWarning(warnings, warning, "MESSAGGIO DI ERRORE", w.entry("txtinput1"));
}

void tst_frmdB::modes1_and_2_refusal_keeps_the_last_result()
{
    SignalRatioStore store;
    Opening w(store);
    Click(w.button("Option1_1"));
    WarningRecorder warnings;
    // A good calculation first, 20 x log10(10 / 1) = 20, so that there is a result for the refusal
    // to keep.
    w.calculate("10", "1");
    w.calculate("5", "");
    // The bad value stands in the second box, the focus still goes to the first.
    CompareWarning(warnings, "SOLO VALORI POSITIVI", "MESSAGGIO DI ERRORE", w.entry("txtinput1"));
    QCOMPARE(w.caption("lblout1"), QString("20."));
    QCOMPARE(w.caption("lblvariazione"), QString("DB di ATTENUAZIONE"));
    QVERIFY(w.shown("lblvariazione"));
    // The stored ratio is still 10 / 1 = 10, so the refusal changed neither the captions nor the
    // store.
    QCOMPARE(store.rapporto.number(PlainSymbols()), 10.0);
}

void tst_frmdB::example_uses_the_ratio_as_displayed_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("decibels");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("label9");
    QTest::addColumn<QString>("label10");

    // The example works with the displayed 1.413: 1000 x 1.413 = 1413 and 1000 / 1.413 = 707.714.
    // The unrounded ratio 1.41254 would give 1412.538 and 707.946, so the row tells the two apart.
    QTest::newRow("3 dB, 1000: rounded ratio") << "plain" << "3" << "1000" << "1,413." << "707.714";
    // The displayed ratio is "1,413" here. Read with the wrong symbols it would become 1413, so
    // the row also checks that it is read back with the symbols it was written with.
    QTest::newRow("3 dB, 1000, italian") << "it" << "3" << "1000" << "1.413," << "707,714";
}

void tst_frmdB::example_uses_the_ratio_as_displayed()
{
    QFETCH(QString, symbols);
    QFETCH(QString, decibels);
    QFETCH(QString, voltage);
    QFETCH(QString, label9);
    QFETCH(QString, label10);

    SignalRatioStore store;
    Opening w(store, SymbolsByName(symbols));
    w.calculate(decibels);
    TypeInto(w.entry("txtvoltesempio"), voltage);
    QCOMPARE(w.caption("Label9"), label9);
    QCOMPARE(w.caption("Label10"), label10);
}

void tst_frmdB::editing_the_decibels_empties_the_example()
{
    SignalRatioStore store;
    Opening w(store);
    w.calculate("20");
    TypeInto(w.entry("txtvoltesempio"), "5");
    QCOMPARE(w.caption("Label9"), QString("50."));
    // One key straight into the box, turning "20" into "2": a single edit is enough to clear the
    // example, without a new calculation.
    QTest::keyClick(w.entry("txtinput1"), Qt::Key_Backspace);
    QCOMPARE(w.entry("txtvoltesempio")->text(), QString());
    QCOMPARE(w.caption("lbldbesempio"), QString());
    // Emptying the voltage box runs the example once more with 0, and 0 x 10 and 0 / 10 both give
    // "0." instead of a blank.
    QCOMPARE(w.caption("Label9"), QString("0."));
    QCOMPARE(w.caption("Label10"), QString("0."));

    // With the example box already empty, nothing more runs.
    w["Label9"]->setText("kept");
    // The marker text would be overwritten if this edit ran the example again.
    QTest::keyClicks(w.entry("txtinput1"), "1");
    QCOMPARE(w.caption("Label9"), QString("kept"));
}

void tst_frmdB::example_without_a_ratio_shows_zero_and_no_quotient()
{
    SignalRatioStore store;
    Opening w(store);
    WarningRecorder warnings;
    TypeInto(w.entry("txtvoltesempio"), "5");
    // Without a calculation the ratio is 0. The product 5 x 0 can be shown, but 5 / 0 has no
    // value, so Label10 stays blank and no warning is raised.
    QCOMPARE(w.caption("Label9"), QString("0."));
    QCOMPARE(w.caption("Label10"), QString());
    QVERIFY(warnings.warnings().empty());
}

void tst_frmdB::example_voltage_beyond_single_range_is_refused()
{
    SignalRatioStore store;
    Opening w(store);
    w.calculate("20");
    TypeInto(w.entry("txtvoltesempio"), "3");
    WarningRecorder warnings;
    // The recorder starts just before this step, so it holds only what these keystrokes raise. A
    // single reaches about 3.4e38, which 4e38 exceeds.
    TypeInto(w.entry("txtvoltesempio"), "4e38");
    // "4", "4e", "4e3" are computed; "4e38" is beyond the range of a single.
    CompareWarning(warnings, "VALORE NON CALCOLABILE", "MESSAGGIO DI ERRORE", w.entry("txtvoltesempio"));
    // Left from "4e3", the last text accepted: 4000 x 10 = 40,000 and 4000 / 10 = 400. The store
    // keeps 4000 as well.
    QCOMPARE(w.caption("Label9"), QString("40,000."));
    QCOMPARE(w.caption("Label10"), QString("400."));
    QCOMPARE(store.voltesempio, 4000.0f);
}

void tst_frmdB::switching_mode_keeps_results_and_compacts_the_window()
{
    SignalRatioStore store;
    Opening w(store);
    w.calculate("20");
    QCOMPARE(Placement(w.window.get()), kExtended);
    Click(w.button("Option1_1"));
    QCOMPARE(Placement(w.window.get()), kCompact);
    QCOMPARE(w.caption("lbloutput1"), QString("DECIBEL"));
    // The number stays although the caption above it now reads DECIBEL: a change of mode relabels
    // the result without clearing or converting it.
    QCOMPARE(w.caption("lblout1"), QString("10."));
    QCOMPARE(w.entry("txtinput1")->text(), QString("20"));
    QVERIFY(!w.shown("lblout2"));
    QVERIFY(!w.shown("lbloutput2"));
    Click(w.button("Option1_0"));
    QVERIFY(w.shown("lblout2"));
    // lblout2 was only hidden in mode 1, so its text comes back with it.
    QCOMPARE(w.caption("lblout2"), QString("100."));
    QVERIFY(!w.shown("txtinput2"));
}

void tst_frmdB::stored_ratio_survives_closing_and_reopening()
{
    SignalRatioStore store;
    {
        Opening first(store);
        first.calculate("3");
        first.window->close();
    }
    // The first window has been destroyed at the end of its block, so the store is all that
    // carries over. The captions and boxes start empty while the ratio is still there.
    Opening second(store);
    QCOMPARE(Placement(second.window.get()), kCompact);
    QCOMPARE(second.caption("lblout1"), QString());
    QCOMPARE(second.entry("txtinput1")->text(), QString());
    TypeInto(second.entry("txtvoltesempio"), "1000");
    // 1000 x 1.413 and 1000 / 1.413 again: the rounded ratio is what the store kept, although
    // lblout1 is blank.
    QCOMPARE(second.caption("Label9"), QString("1,413."));
    QCOMPARE(second.caption("Label10"), QString("707.714"));
}

void tst_frmdB::enter_and_escape_do_not_click_or_close()
{
    SignalRatioStore store;
    Opening w(store);
    TypeInto(w.entry("txtinput1"), "20");
    QTest::keyClick(w.entry("txtinput1"), Qt::Key_Return);
    QTest::keyClick(w.entry("txtinput1"), Qt::Key_Enter);
    // Still empty, so neither Return nor Enter has clicked the calculate button.
    QCOMPARE(w.caption("lblout1"), QString());
    // Escape goes to the window and to the entry box, since a key that the box does not use is
    // passed on to its parent.
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    QTest::keyClick(w.entry("txtinput1"), Qt::Key_Escape);
    QVERIFY(w.window->isVisible());
}

void tst_frmdB::exit_button_and_close_box_close_the_window()
{
    SignalRatioStore store;
    {
        Opening w(store);
        Click(w.button("cmdesci"));
        // The window is read after it was closed, so closing must only hide it; Opening owns it
        // and deletes it at the end of the block. The second way of closing needs a new one.
        QVERIFY(!w.window->isVisible());
    }
    Opening w(store);
    QVERIFY(w.window->close()); // what the close box does
    QVERIFY(!w.window->isVisible());
}

void tst_frmdB::a_second_show_keeps_the_extended_window_and_its_results_data() { AddSecondShowRows(); }

void tst_frmdB::a_second_show_keeps_the_extended_window_and_its_results()
{
    QFETCH(int, how);

    SignalRatioStore store;
    Opening w(store);
    w.calculate("20");
    TypeInto(w.entry("txtvoltesempio"), "2");
    // Reads all seven texts anew on each call, so the same list can be compared before and after
    // the second show.
    const auto shown = [&] {
        return QStringList{w.entry("txtinput1")->text(), w.caption("lblout1"), w.caption("lblout2"),
                           w.caption("lbldbesempio"), w.entry("txtvoltesempio")->text(), w.caption("Label9"),
                           w.caption("Label10")};
    };
    // 20 dB gives the ratios 10 and 100, and a voltage of 2 gives 2 x 10 = 20 and 2 / 10 = 0.2.
    const QStringList before = {"20", "10.", "100.", "20", "2", "20.", "0.2"};
    // Checked before the window is shown again, so a wrong calculation is not mistaken for an
    // effect of the second show.
    QCOMPARE(shown(), before);

    QVERIFY(ShowAgain(w.window.get(), SecondShow(how)));
    QCOMPARE(Placement(w.window.get()), kExtended);
    QCOMPARE(shown(), before);
    QVERIFY(w.button("Option1_0")->isChecked());
    // The example box was typed into last, and the focus must still be there afterwards.
    QCOMPARE(w.focus(), w.entry("txtvoltesempio"));
}

// Defines main(). The .moc file included below it is needed because a class with Q_OBJECT is
// defined in this source file rather than in a header.
QUIRSEL_WIDGET_TEST_MAIN(tst_frmdB)
#include "tst_frmdb.moc"
