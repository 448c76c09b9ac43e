// SPDX-License-Identifier: MIT
// The power level window driven through its real widgets.
#include "widgets/frmdbw.h"
#include "support/widget_test.h"

#include <QGroupBox>

using namespace quirsel;
using namespace quirsel::test;

namespace {

using Opening = WindowOpening<ui::frmdBW>;

// The frame's position on the screen and the client size.
const QRect kCentred(138, 260, 523, 279);

// Indexed by option: 0 is dBW to watt, 1 is dBm to watt, 2 is watt to dBW and dBm. The tables pass
// these numbers in their option, from and to columns.
const char *const kOption[] = {"Option1_0", "Option1_1", "Option1_2"};
// Fixes the order of the result lists in all tables. The first two values change meaning with the
// option: dBm and watt for a dBW entry, dBW and watt for a dBm entry, dBW and dBm for a watt
// entry. The last two are the voltages across 50 and 75 ohm.
const char *const kResults[] = {"lblout1", "lblout2", "lbl50", "lbl75"};

QStringList Results(const Opening &w)
{
    QStringList shown;
    for (const char *name : kResults)
        shown << w.caption(name);
    return shown;
}

// The captions of Label5 and Label6 by the name the tables use.
QStringList CaptionSet(const QString &set)
{
    // Any name other than V and mV falls through to the captions a new window starts with. The
    // tables write design for these, but a misspelt name would select them as well.
    if (set == "V")
        return {"Volt su   50 ohm", "Volt su   75 ohm"};
    if (set == "mV")
        return {"milliVolt su 50 ohm", "milliVolt su 75 ohm"};
    return {"VOLT SU   50  OHM", "VOLT SU    75  OHM"};
}

QStringList ShownLoadCaptions(const Opening &w) { return {w.caption("Label5"), w.caption("Label6")}; }

void AddConversionColumns()
{
    // Rows stream their values in this order. The results column holds four strings in the order
    // of kResults, loads holds a name for CaptionSet, and an empty warning marks an accepted
    // entry.
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("lbloutput2");
    QTest::addColumn<QString>("loads");
    QTest::addColumn<QString>("warning");
}

// Types the entry key by key over an entry converted before.
void CheckConversion(int option)
{
    QFETCH(QString, symbols);
    QFETCH(QString, entry);
    QFETCH(QStringList, results);
    QFETCH(QString, lbloutput2);
    QFETCH(QString, loads);
    QFETCH(QString, warning);

    PowerLevelStore store;
    Opening w(store, SymbolsByName(symbols));
    if (option != 0)
        Click(w.button(kOption[option]));
    QLineEdit *txtinput = w.entry("txtinput");
    // Set up before the first key, so a warning raised by any keystroke is recorded, not just one
    // raised by the finished entry.
    FocusTakingWarnings warnings(w.button("cmdesci"));
    TypeOver(txtinput, "1", entry);

    QCOMPARE(Results(w), results);
    QCOMPARE(w.caption("lbloutput2"), lbloutput2);
    QCOMPARE(ShownLoadCaptions(w), CaptionSet(loads));
    QCOMPARE(txtinput->text(), entry);
    CompareWarning(warnings, warning, "MESSAGGIO DI AVVISO", txtinput);
}

} // namespace

// The load captions Label5 and Label6 depend on what happened earlier in the same window, and
// several tests follow that history. The design captions hold until the first dBm conversion,
// which replaces them with the V or mV set. Leaving the dBm option turns mV into V, and only a new
// window brings the design captions back.
class tst_frmdBW : public QObject {
    Q_OBJECT

private slots:
    void opens_centred_in_the_dbw_conversion_with_empty_results();
    void controls_follow_the_layout_data();
    void controls_follow_the_layout();
    void design_captions_tool_tip_and_tab_order();
    void dbw_conversion_data();
    void dbw_conversion();
    void dbm_conversion_data();
    void dbm_conversion();
    void watt_conversion_data();
    void watt_conversion();
    void refusals_keep_every_caption_data();
    void refusals_keep_every_caption();
    void switching_with_text_converts_zero_in_the_new_direction_data();
    void switching_with_text_converts_zero_in_the_new_direction();
    void switching_with_an_empty_box_keeps_the_results();
    void millivolt_captions_give_way_outside_the_dbm_conversion();
    void design_load_captions_return_only_at_reopening();
    void a_second_show_keeps_option_entry_and_results_data();
    void a_second_show_keeps_option_entry_and_results();
};

void tst_frmdBW::opens_centred_in_the_dbw_conversion_with_empty_results()
{
    PowerLevelStore store;
    Opening w(store);
    QCOMPARE(w.window->objectName(), QString("frmdBW"));
    QCOMPARE(w.window->windowTitle(), QString("Conversioni dBWatt - dBmilliWatt in Watt"));
    QCOMPARE(Placement(w.window.get()), kCentred);
    QVERIFY(w.button("Option1_0")->isChecked());
    QVERIFY(!w.button("Option1_1")->isChecked() && !w.button("Option1_2")->isChecked());
    QCOMPARE(w.focus(), w.button("Option1_0"));
    QCOMPARE(w.caption("lblinput"), QString("dBW"));
    QCOMPARE(w.caption("lbloutput1"), QString("dBm"));
    QCOMPARE(w.caption("lbloutput2"), QString("Watt"));
    QCOMPARE(ShownLoadCaptions(w), CaptionSet("design"));
    // Label2 states the range that can be calculated. It is visible under the dBm option only, so
    // it is hidden at opening.
    QVERIFY(!w.shown("Label2"));
    QCOMPARE(Results(w), QStringList(4, QString()));
    QCOMPARE(w.entry("txtinput")->text(), QString());
}

void tst_frmdBW::controls_follow_the_layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("text");

    const QColor blue(0x00, 0x00, 0xFF);
    const QColor black(Qt::black);
    // A default QColor is invalid and tells the layout test to skip the text colour of this
    // control. The rows for the buttons and the frame use it.
    QTest::newRow("cmdesci") << "cmdesci" << QRect(440, 224, 73, 41) << 8.25 << true << QColor();
    QTest::newRow("txtinput") << "txtinput" << QRect(24, 176, 57, 25) << 9.75 << true << blue;
    QTest::newRow("Frame1") << "Frame1" << QRect(8, 48, 505, 41) << 8.25 << false << QColor();
    QTest::newRow("Option1_2") << "Option1_2" << QRect(368, 16, 105, 17) << 8.25 << false << QColor();
    QTest::newRow("Option1_1") << "Option1_1" << QRect(200, 16, 121, 17) << 8.25 << false << QColor();
    QTest::newRow("Option1_0") << "Option1_0" << QRect(24, 16, 121, 17) << 8.25 << false << QColor();
    QTest::newRow("Label2") << "Label2" << QRect(16, 240, 217, 17) << 8.25 << false << QColor(0x00, 0x00, 0xC0);
    QTest::newRow("lbl75") << "lbl75" << QRect(432, 176, 81, 25) << 8.25 << true << blue;
    QTest::newRow("lbl50") << "lbl50" << QRect(328, 176, 89, 25) << 8.25 << true << blue;
    QTest::newRow("lblout2") << "lblout2" << QRect(224, 176, 89, 25) << 8.25 << true << blue;
    QTest::newRow("lblout1") << "lblout1" << QRect(120, 176, 89, 25) << 8.25 << true << blue;
    QTest::newRow("Label6") << "Label6" << QRect(432, 128, 65, 25) << 8.25 << true << black;
    QTest::newRow("Label5") << "Label5" << QRect(328, 128, 65, 25) << 8.25 << true << black;
    QTest::newRow("lbloutput2") << "lbloutput2" << QRect(224, 144, 65, 25) << 8.25 << true << black;
    QTest::newRow("lbloutput1") << "lbloutput1" << QRect(120, 144, 65, 25) << 8.25 << true << black;
    QTest::newRow("lblinput") << "lblinput" << QRect(32, 144, 65, 25) << 8.25 << true << black;
    QTest::newRow("Label1") << "Label1" << QRect(16, 16, 489, 17) << 8.25 << false << black;
}

void tst_frmdBW::controls_follow_the_layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, text);

    PowerLevelStore store;
    Opening w(store);
    QWidget *control = Child<QWidget>(w.window.get(), qPrintable(name));
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(FaceDrawn(control), SansDrawn(points, bold));
    if (text.isValid()) {
        // A line edit draws its contents with the palette's Text role, a label with WindowText, so
        // the role to compare depends on the kind of control.
        const bool entry = qobject_cast<const QLineEdit *>(control);
        QCOMPARE(control->palette().color(entry ? QPalette::Text : QPalette::WindowText), text);
    }
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(BackgroundShown(label), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                 name == "Label1" ? Qt::AlignHCenter : Qt::AlignLeft);
    }
}

void tst_frmdBW::design_captions_tool_tip_and_tab_order()
{
    PowerLevelStore store;
    Opening w(store);
    QCOMPARE(w.caption("Label1"), QString("Il dBWatt (dBW) e il dBmilliwatt (dBm) sono unità di misura di un "
                                          "guadagno o di una attenuazione"));
    QCOMPARE(w.caption("Label2"), QString("calcolabili da da 1 picoWatt a 100 KiloWatt"));
    QCOMPARE(Child<QGroupBox>(w.window.get(), "Frame1")->title(), QString(" Opzioni "));
    QCOMPARE(w.button("Option1_0")->text(), QString("Da dBW a Watt"));
    QCOMPARE(w.button("Option1_1")->text(), QString("Da dBm a Watt"));
    QCOMPARE(w.button("Option1_2")->text(), QString("Da Watt a dBW"));
    QCOMPARE(w.button("cmdesci")->text(), QString("E S C I"));
    QLineEdit *txtinput = w.entry("txtinput");
    QCOMPARE(txtinput->toolTip(), QString("inserisci il valore selezionato"));
    QCOMPARE(txtinput->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));

    const QStringList expected = {"Option1_0", "Option1_1", "Option1_2", "txtinput", "cmdesci"};
    QCOMPARE(FocusChain(w.button("Option1_0")), expected);
}

void tst_frmdBW::dbw_conversion_data()
{
    AddConversionColumns();
    // 0 dBW is 1 watt: adding 30 gives 30 dBm, and the voltages are sqrt(1 · 50) = 7.07 and sqrt(1
    // · 75) = 8.66. The decimal separator is kept even when no decimals follow, hence 30. and 1.
    // with a bare point.
    const QStringList ofZero = {"30.", "1.", "7.07", "8.66"};
    QTest::newRow("empty box") << "plain" << "" << ofZero << "Watt" << "design" << "";
    QTest::newRow("3") << "plain" << "3" << QStringList{"33.", "1.995", "9.99", "12.23"} << "Watt" << "design" << "";
    // The key 3 gives 27 dBm and 0.501 watt; the 5 then makes -35, below the limit of -30, and is
    // refused. The expected 5. fits a voltage taken from the rounded power: sqrt(0.501 · 50) is
    // just under 5.005, whereas the unrounded 0.501187 would give 5.006 and show as 5.01.
    QTest::newRow("-35: the results of -3 stay")
        << "plain" << "-35" << QStringList{"27.", "0.501", "5.", "6.13"} << "Watt" << "design"
        << "VALORI da:  - 30 a + 50";
    QTest::newRow("3, italian") << "it" << "3" << QStringList{"33,", "1,995", "9,99", "12,23"} << "Watt" << "design"
                                << "";
}

void tst_frmdBW::dbw_conversion() { CheckConversion(0); }

void tst_frmdBW::dbm_conversion_data()
{
    AddConversionColumns();
    // From dBm the level in dBW is the entry minus 30, so 30 dBm is 0 dBW or 1 watt. Voltages have
    // up to five decimals here, against two in the dBW conversion.
    QTest::newRow("30") << "plain" << "30" << QStringList{"0.", "1.", "7.07107", "8.66025"} << "Watt" << "V" << "";
    // Small powers switch the units along with the numbers. -31 dBm is -61 dBW or 0.000000794328
    // watt, shown as 0.794328 microwatt; across 50 ohm that is sqrt(0.000000794328 · 50) =
    // 0.00630209 volt, shown as 6.30209 millivolt.
    QTest::newRow("-31") << "plain" << "-31" << QStringList{"-61.", "0.794328", "6.30209", "7.71846"} << "microWatt"
                         << "mV" << "";
    // The lower limit itself is accepted: -90.0 gives -120 dBW, 0.000001 microwatt and 0.00707
    // millivolt across 50 ohm. Only the final 1 takes the entry past the limit.
    QTest::newRow("-90.01: the results of -90.0 stay")
        << "plain" << "-90.01" << QStringList{"-120.", "0.000001", "0.00707", "0.00866"} << "microWatt" << "mV"
        << "VALORI DA: - 90 a + 80";
    QTest::newRow("-31, italian") << "it" << "-31" << QStringList{"-61,", "0,794328", "6,30209", "7,71846"}
                                  << "microWatt" << "mV" << "";
}

void tst_frmdBW::dbm_conversion() { CheckConversion(1); }

void tst_frmdBW::watt_conversion_data()
{
    AddConversionColumns();
    const QStringList empty(4, QString());
    // 2 watt is 10 · log10(2) = 3.01 dBW and 30 more in dBm. The voltages are sqrt(100) = 10 and
    // sqrt(150) = 12.25.
    QTest::newRow("2") << "plain" << "2" << QStringList{"3.01", "33.01", "10.", "12.25"} << "dBm" << "design" << "";
    // Zero watt has no level in dB, so there is nothing to show. The results of the 1 typed before
    // are emptied rather than kept, and no warning appears.
    QTest::newRow("lone minus empties") << "plain" << "-" << empty << "dBm" << "design" << "";
    QTest::newRow("2, italian") << "it" << "2" << QStringList{"3,01", "33,01", "10,", "12,25"} << "dBm" << "design"
                                << "";
}

void tst_frmdBW::watt_conversion() { CheckConversion(2); }

void tst_frmdBW::refusals_keep_every_caption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    const QString dbw = "VALORI da:  - 30 a + 50";
    const QString dbm = "VALORI DA: - 90 a + 80";
    const QString notice = "MESSAGGIO DI AVVISO";
    QTest::newRow("dBW -30.01") << 0 << "3" << "-30.01" << dbw << notice;
    // Tests the limit at single precision. Near 50, singles lie about 0.0000038 apart; 50.000002
    // is just past the middle of the first step, so it rounds up to 50.0000038 and is refused. A
    // slightly smaller excess would round down to exactly 50.
    QTest::newRow("dBW 50.000002 beyond 50 as a single") << 0 << "3" << "50.000002" << dbw << notice;
    QTest::newRow("dBm -90.01") << 1 << "-31" << "-90.01" << dbm << notice;
    QTest::newRow("dBm 1e999") << 1 << "10" << "1e999" << dbm << notice;
    // The only refusal in this table titled as an error; the others carry the title of a notice.
    QTest::newRow("watt -1") << 2 << "2" << "-1" << "NON ESISTONO WATT NEGATIVI" << "MESSAGGIO DI ERRORE";
    QTest::newRow("watt 100000.01") << 2 << "2" << "100000.01" << "VALORE ECCESSIVO" << notice;
}

void tst_frmdBW::refusals_keep_every_caption()
{
    QFETCH(int, option);
    QFETCH(QString, accepted);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    QFETCH(QString, title);

    PowerLevelStore store;
    Opening w(store);
    Click(w.button(kOption[option]));
    QLineEdit *txtinput = w.entry("txtinput");
    PasteInto(txtinput, accepted);
    const QStringList results = Results(w);
    const QStringList loads = ShownLoadCaptions(w);
    const QString unit = w.caption("lbloutput2");
    // Guards the comparisons below: had the accepted entry produced nothing, unchanged empty
    // captions would pass without showing that any result was kept.
    QVERIFY(!results.front().isEmpty());

    FocusTakingWarnings warnings(w.button("cmdesci"));
    PasteInto(txtinput, refused);
    CompareWarning(warnings, message, title, txtinput);
    QCOMPARE(txtinput->text(), refused);
    QCOMPARE(Results(w), results);
    QCOMPARE(ShownLoadCaptions(w), loads);
    QCOMPARE(w.caption("lbloutput2"), unit);
}

void tst_frmdBW::switching_with_text_converts_zero_in_the_new_direction_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QString>("loads");

    const QStringList dbw = {"dBW", "dBm", "Watt"};
    const QStringList dbm = {"dBm", "dBW", "Watt"};
    const QStringList watt = {"Watt", "dBW", "dBm"};
    const QStringList zeroDbw = {"30.", "1.", "7.07", "8.66"};
    // 0 dBm is -30 dBW or 0.001 watt, and the voltages are sqrt(0.05) = 0.22361 and sqrt(0.075) =
    // 0.27386. Unlike -31 dBm, this is still shown in watt and volt.
    const QStringList zeroDbm = {"-30.", "0.001", "0.22361", "0.27386"};
    QTest::newRow("dBW 3 to dBm") << 0 << "3" << 1 << zeroDbm << dbm << "V";
    QTest::newRow("dBW 3 to watt") << 0 << "3" << 2 << QStringList(4, QString()) << watt << "design";
    QTest::newRow("watt 2 to dBW") << 2 << "2" << 0 << zeroDbw << dbw << "design";
    QTest::newRow("dBm -31 to watt: volt captions") << 1 << "-31" << 2 << QStringList(4, QString()) << watt << "V";
    // The dBW option never shows millivolts, so the mV captions left by -31 change to V. They do
    // not go back to the design set, although the dBW conversion uses that set in a new window.
    QTest::newRow("dBm -31 to dBW: volt captions") << 1 << "-31" << 0 << zeroDbw << dbw << "V";
    QTest::newRow("dBm 10 to dBW: volt captions stay") << 1 << "10" << 0 << zeroDbw << dbw << "V";
}

void tst_frmdBW::switching_with_text_converts_zero_in_the_new_direction()
{
    QFETCH(int, from);
    QFETCH(QString, entry);
    QFETCH(int, to);
    QFETCH(QStringList, results);
    QFETCH(QStringList, units);
    QFETCH(QString, loads);

    PowerLevelStore store;
    Opening w(store);
    Click(w.button(kOption[from]));
    TypeInto(w.entry("txtinput"), entry);
    // Starts after the typing and so covers the switch alone. Emptying the box and converting zero
    // must not warn in any direction, not even towards watt, where zero has no level.
    WarningRecorder warnings;
    Click(w.button(kOption[to]));
    QVERIFY(w.button(kOption[to])->isChecked());
    QCOMPARE(w.entry("txtinput")->text(), QString());
    QCOMPARE(Results(w), results);
    QCOMPARE((QStringList{w.caption("lblinput"), w.caption("lbloutput1"), w.caption("lbloutput2")}), units);
    QCOMPARE(ShownLoadCaptions(w), CaptionSet(loads));
    QCOMPARE(w.shown("Label2"), to == 1);
    QCOMPARE(w.focus(), w.button(kOption[to]));
    QVERIFY(warnings.warnings().empty());
}

void tst_frmdBW::switching_with_an_empty_box_keeps_the_results()
{
    PowerLevelStore store;
    Opening w(store);
    // Before any conversion: nothing to keep, the design captions stay.
    Click(w.button("Option1_1"));
    QCOMPARE(Results(w), QStringList(4, QString()));
    QCOMPARE(ShownLoadCaptions(w), CaptionSet("design"));
    QVERIFY(w.shown("Label2"));

    Click(w.button("Option1_0"));
    TypeInto(w.entry("txtinput"), "3");
    // The 3 in the box makes this click convert zero as dBm and leave the box empty. The clicks
    // after it find no text to clear, so the four results stay as they are while the headings and
    // Label2 follow the option.
    Click(w.button("Option1_1"));
    const QStringList zeroDbm = {"-30.", "0.001", "0.22361", "0.27386"};
    QCOMPARE(Results(w), zeroDbm);
    Click(w.button("Option1_2"));
    QCOMPARE(Results(w), zeroDbm);
    QCOMPARE(w.caption("lblinput"), QString("Watt"));
    QCOMPARE(w.caption("lbloutput2"), QString("dBm"));
    QVERIFY(!w.shown("Label2"));
    Click(w.button("Option1_0"));
    QCOMPARE(Results(w), zeroDbm);
    QCOMPARE(w.caption("lbloutput1"), QString("dBm"));
    // The V set arrived with the conversion of zero dBm and outlasts both switches that followed.
    QCOMPARE(ShownLoadCaptions(w), CaptionSet("V"));
}

void tst_frmdBW::millivolt_captions_give_way_outside_the_dbm_conversion()
{
    PowerLevelStore store;
    Opening w(store);
    Click(w.button("Option1_1"));
    TypeInto(w.entry("txtinput"), "-31");
    QCOMPARE(ShownLoadCaptions(w), CaptionSet("mV"));
    QCOMPARE(w.caption("lbloutput2"), QString("microWatt"));
    // The box holds -31, so the switch empties it and converts zero watt: the four results are
    // cleared, millivolt returns to volt, and the microWatt heading becomes dBm.
    Click(w.button("Option1_2"));
    QCOMPARE(Results(w), QStringList(4, QString()));
    QCOMPARE(ShownLoadCaptions(w), CaptionSet("V"));
    QCOMPARE(w.caption("lbloutput2"), QString("dBm"));
    // The voltages of the watt conversion are in volts, sqrt(50) = 7.07 for 1 watt, so they would
    // be wrong by a factor of 1000 under captions left at milliVolt.
    TypeInto(w.entry("txtinput"), "1");
    QCOMPARE(w.caption("lbl50"), QString("7.07"));
    QCOMPARE(w.caption("lbl75"), QString("8.66"));
    QCOMPARE(ShownLoadCaptions(w), CaptionSet("V"));
}

void tst_frmdBW::design_load_captions_return_only_at_reopening()
{
    PowerLevelStore store;
    {
        // Runs through the caption sets in one window: V after a dBm conversion, V still after a
        // dBW conversion, then -31 dBm for the small units. The window is closed in that last
        // state and destroyed at the end of the block, while the store stays alive for the next
        // opening.
        Opening w(store);
        Click(w.button("Option1_1"));
        TypeInto(w.entry("txtinput"), "10");
        QCOMPARE(ShownLoadCaptions(w), CaptionSet("V"));
        Click(w.button("Option1_0"));
        TypeInto(w.entry("txtinput"), "3");
        QCOMPARE(ShownLoadCaptions(w), CaptionSet("V"));
        Click(w.button("Option1_1"));
        TypeInto(w.entry("txtinput"), "-31");
        Click(w.button("cmdesci"));
        QVERIFY(!w.window->isVisible());
    }
    Opening w(store);
    // Opened over the same store, the new window takes neither the load captions nor the microWatt
    // heading from the one before it.
    QCOMPARE(ShownLoadCaptions(w), CaptionSet("design"));
    QVERIFY(w.button("Option1_0")->isChecked());
    QCOMPARE(w.caption("lbloutput2"), QString("Watt"));
    QVERIFY(!w.shown("Label2"));
    QCOMPARE(Results(w), QStringList(4, QString()));
    QCOMPARE(w.entry("txtinput")->text(), QString());
}

// The shared helper supplies the rows and the integer column how, which the test casts back to
// SecondShow to choose the way the window is shown again.
void tst_frmdBW::a_second_show_keeps_option_entry_and_results_data() { AddSecondShowRows(); }

// The option is selected by the focus rule at the first show only.
void tst_frmdBW::a_second_show_keeps_option_entry_and_results()
{
    QFETCH(int, how);

    PowerLevelStore store;
    Opening w(store);
    Click(w.button("Option1_2"));
    TypeInto(w.entry("txtinput"), "5");
    // 5 watt is 6.99 dBW and 36.99 dBm, with sqrt(250) = 15.81 and sqrt(375) = 19.36 volt. Option
    // 2 is used because it is not the one selected at opening, so a reset by the second show could
    // not go unnoticed.
    const QStringList results = {"6.99", "36.99", "15.81", "19.36"};
    QCOMPARE(Results(w), results);

    QVERIFY(ShowAgain(w.window.get(), SecondShow(how)));
    QVERIFY(w.button("Option1_2")->isChecked());
    QVERIFY(!w.button("Option1_0")->isChecked());
    QCOMPARE(w.entry("txtinput")->text(), QString("5"));
    QCOMPARE(Results(w), results);
    QCOMPARE((QStringList{w.caption("lblinput"), w.caption("lbloutput1"), w.caption("lbloutput2")}),
             (QStringList{"Watt", "dBW", "dBm"}));
    // The focus must still be in the entry box, not on the first option where it starts when the
    // window opens.
    QCOMPARE(w.focus(), w.entry("txtinput"));
    QCOMPARE(Placement(w.window.get()), kCentred);
}

QUIRSEL_WIDGET_TEST_MAIN(tst_frmdBW)
#include "tst_frmdbw.moc"
