// SPDX-License-Identifier: MIT
// The radiated power window driven through its real widgets.
#include "widgets/frmerp.h"
#include "widgets/controls.h"
#include "support/widget_test.h"

#include <QGroupBox>

#include <memory>

using namespace quirsel;
using namespace quirsel::test;

namespace {

// Frequency in MHz, transmitter power in watt, cable length in metres, number of connectors,
// antenna gain in dB. The entry lists in the tests follow this order, since calculate pairs them
// with the boxes by position.
const char *const kEntryBoxes[] = {"txtfrequenza", "txtW", "txtlunghezza", "txtnr", "txtguadagno"};

// Turns a cable caption into the name of its option button. Both lists are matched by position and
// have to stay in step. An unknown caption yields a name that none of the listed options has.
const char *CableOption(const QString &cable)
{
    static const char *const names[] = {"Option1_0", "Option1_1", "Option1_2", "Option1_3", "Option1_4"};
    static const QStringList captions = {"RG 58", "RG 8 - 213", "TV 6.8 mm", "RG 217", "RG 62"};
    const qsizetype index = captions.indexOf(cable);
    return index < 0 ? "no such cable" : names[index];
}

// One opening of the window over a store that outlives it.
struct Opening : WindowOpening<ui::frmERP> {
    using WindowOpening::WindowOpening;

    // Hides the operator[] of the base, which the other window tests use for labels. Here it
    // returns a plain QWidget, so any control can be looked up by name.
    QWidget *operator[](const char *name) const { return Child<QWidget>(window.get(), name); }
    QRadioButton *option(const char *name) const { return Child<QRadioButton>(window.get(), name); }

    // Types the five entries in the order of the boxes, picks the cable, clicks CALCOLA.
    void calculate(const QStringList &entries, const QString &cable = "RG 58")
    {
        // QList::value returns an empty string past the end, so a shorter list leaves the
        // remaining entries empty instead of failing. Tests call this again on boxes that are
        // already filled and expect the new entries alone to count.
        for (int i = 0; i < 5; ++i)
            TypeInto(entry(kEntryBoxes[i]), entries.value(i));
        Click(button(CableOption(cable)));
        Click(button("cmdcalcola"));
    }
};

const QStringList kFirstExample = {"145", "100", "20", "2", "6"};

// Reads back the cable loss that the last successful lookup left in the store. The number is read
// with the plain symbols, so it is used in tests that open the window with its default symbols.
double TableLossPer100m(const RadiatedPowerStore &store) { return store.perdita100m.number(PlainSymbols()); }

QString ErpCaption(const QString &number) { return "POTENZA IRRADIATA  " + number + " Watt"; }
QString LossCaption(const QString &number) { return "PERDITA TOT. DELLA LINEA  " + number + " dB"; }

} // namespace

// Besides the captions, several tests inspect the store, which outlives the window. It keeps the
// last table entry, and that entry can change even when a calculation ends in a refusal, so
// captions and store are checked separately.
class tst_frmERP : public QObject {
    Q_OBJECT

private slots:
    void opens_centred_with_the_first_cable_and_empty_boxes();
    void controls_follow_the_layout_data();
    void controls_follow_the_layout();
    void tab_order_reaches_the_last_two_cables_after_the_buttons();
    void computes_the_worked_examples_data();
    void computes_the_worked_examples();
    void refusals_change_no_caption_data();
    void refusals_change_no_caption();
    void above_3000_up_to_3200_mhz_uses_the_highest_band();
    void only_calcola_changes_what_is_shown();
    void table_entry_survives_closing_and_reopening();
};

void tst_frmERP::opens_centred_with_the_first_cable_and_empty_boxes()
{
    RadiatedPowerStore store;
    Opening w(store);
    QCOMPARE(w.window->objectName(), QString("frmERP"));
    QCOMPARE(w.window->windowTitle(), QString("POTENZA EFFETTIVA IRRADIATA - E R P"));
    QCOMPARE(Placement(w.window.get()), QRect(167, 232, 465, 335));
    QCOMPARE(w.window->focusWidget(), w["Option1_0"]);
    QVERIFY(w.option("Option1_0")->isChecked());
    for (const char *option : {"Option1_1", "Option1_2", "Option1_3", "Option1_4"})
        QVERIFY2(!w.option(option)->isChecked(), option);
    for (const char *box : kEntryBoxes)
        QVERIFY2(w.entry(box)->text().isEmpty(), box);
    QCOMPARE(w.caption("lblerp"), QString());
    QCOMPARE(w.caption("lblpt"), QString());
}

void tst_frmERP::controls_follow_the_layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<QString>("toolTip");

    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 0xFF);
    const QColor red(0xFF, 0, 0);
    const QString adapt = "IMPEDENZE DIVERSE DEVONO ESSERE ADATTATE";
    // Uses the control's name both as the row tag and as the lookup name, and leaves the tool tip
    // empty unless one is given, so a row without one also checks that the control has none.
    auto row = [](const char *name, QRect geometry, const QString &caption, double points, bool bold,
                  const QColor &colour, const QString &tip = {}) {
        QTest::newRow(name) << QString(name) << geometry << caption << points << bold << colour << tip;
    };
    using ui::Twips;
    // A twip is 1/1440 inch, 15 to a pixel at 96 dots per inch. The 3360, 735 and 375 given for
    // the other entry boxes thus equal the 224, 49 and 25 written directly in pixels for
    // txtfrequenza.
    row("Label1", Twips(240, 240, 6495, 615),
        "LA POTENZA EFFETTIVA IRRADIATA E' FUNZIONE DELLA POTENZA DEL TX, DELLA FREQUENZA,  DELLA LUNGHEZZA  E  "
        "QUALITA' DELLA LINEA,   DELLE PERDITE COMPLESSIVE E DEL GUADAGNO DELL'ANTENNA - VIENE DENOMINATA "
        "\" E R P \"",
        8.25, false, black);
    row("Label2", Twips(240, 1200, 1815, 255), "FREQUENZA in MHz", 8.25, false, black);
    row("Label3", Twips(240, 1680, 2535, 255), "POTENZA D' USCITA TX in Watt", 8.25, false, black);
    row("Label4", Twips(240, 2160, 2415, 255), "LUNGHEZZA DEL COAX in mt", 8.25, false, black);
    row("Label5", Twips(240, 2640, 2535, 255), "NR. DEI CONNETTORI USATI", 8.25, false, black);
    row("Label6", Twips(240, 3120, 3015, 495),
        "GUADAGNO ISO DELL'ANTENNA in dB (dipolo 1/2 onda =  + 2.1 dB dipolo ISO)", 8.25, false, black);
    row("Frame1", Twips(4800, 1080, 1575, 2295), " Tipi di cavo ", 8.25, false, blue,
        "NATURALMENTE IMPEDENZE DIVERSE DEVONO ESSERE ADATTATE");
    row("Option1_0", Twips(240, 360, 855, 355), "RG 58", 8.25, false, black);
    row("Option1_1", Twips(240, 720, 1215, 255), "RG 8 - 213", 8.25, false, black);
    row("Option1_2", Twips(240, 1080, 1095, 255), "TV 6.8 mm", 8.25, false, black, adapt);
    row("Option1_3", Twips(240, 1440, 1095, 255), "RG 217", 8.25, false, black);
    row("Option1_4", Twips(240, 1800, 1095, 255), "RG 62", 8.25, false, black, adapt);
    row("txtfrequenza", QRect(224, 72, 49, 25), "", 9.75, true, blue);
    row("txtW", Twips(3360, 1560, 735, 375), "", 9.75, true, blue, "POTENZA MEDIA AL WATTMETRO");
    row("txtlunghezza", Twips(3360, 2040, 735, 375), "", 9.75, true, blue);
    row("txtnr", Twips(3360, 2520, 735, 375), "", 9.75, true, blue);
    row("txtguadagno", Twips(3360, 3000, 735, 375), "", 9.75, true, blue,
        "guadagno dell'ant. rispetto al dipolo isotropico");
    row("cmdcalcola", Twips(5760, 3600, 975, 495), "CALCOLA", 8.25, false, black);
    row("cmdesci", Twips(5760, 4320, 975, 495), "E S C I", 8.25, false, black);
    row("lblerp", Twips(240, 3720, 4335, 255), "", 9.75, true, red);
    row("lblpt", Twips(240, 4200, 4455, 255), "", 9.75, false, black);
    row("Label7", Twips(240, 4560, 4455, 255), "I RISULTATI SONO OVVIAMENTE TEORICI ED INDICATIVI", 8.25, false,
        black);
}

void tst_frmERP::controls_follow_the_layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, textColour);
    QFETCH(QString, toolTip);

    RadiatedPowerStore store;
    Opening w(store);
    QWidget *control = w[qPrintable(name)];
    QVERIFY(control);
    // QWidget::geometry counts from the parent, so the rectangles of the options are offsets
    // within Frame1 and not positions in the window.
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(FaceDrawn(control), SansDrawn(points, bold));
    QCOMPARE(control->toolTip(), toolTip);
    // Options are placed inside the frame, every other control in the window.
    QCOMPARE(control->parentWidget()->objectName(), QString(name.startsWith("Option1_") ? "Frame1" : "frmERP"));

    QString shown;
    QPalette::ColorRole role = QPalette::WindowText;
    if (auto *label = qobject_cast<QLabel *>(control)) {
        shown = label->text();
        QVERIFY(label->wordWrap());
        QCOMPARE(BackgroundShown(label), QColor(0xC0, 0xC0, 0xC0));
    } else if (auto *entry = qobject_cast<QLineEdit *>(control)) {
        shown = entry->text();
        role = QPalette::Text;
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        shown = button->text();
        role = QPalette::ButtonText;
        // A radio button is a QAbstractButton too and ends up in this branch, but its caption is
        // drawn with WindowText rather than ButtonText.
        if (qobject_cast<QRadioButton *>(control))
            role = QPalette::WindowText;
    } else if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        shown = frame->title();
    }
    QCOMPARE(shown, caption);
    QCOMPARE(control->palette().color(role), textColour);
}

void tst_frmERP::tab_order_reaches_the_last_two_cables_after_the_buttons()
{
    RadiatedPowerStore store;
    Opening w(store);
    const QStringList expected = {"Option1_0",   "Option1_1",  "Option1_2", "txtfrequenza", "txtW",      "txtlunghezza",
                                  "txtnr",       "txtguadagno", "cmdcalcola", "cmdesci",     "Option1_3", "Option1_4"};
    QStringList chain;
    QWidget *widget = w["Option1_0"];
    // The focus chain is a ring that also contains labels, the frame and the window. The walk ends
    // on returning to its start and notes only widgets that can take the focus. The body runs
    // before the test, because the first widget is also the one that ends the loop.
    do {
        if (widget->focusPolicy() != Qt::NoFocus)
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != w["Option1_0"]);
    QCOMPARE(chain, expected);
}

void tst_frmERP::computes_the_worked_examples_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("cable");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("erp");
    QTest::addColumn<QString>("loss");

    QTest::newRow("RG 58 145 MHz") << "plain" << "RG 58" << kFirstExample << "118.58" << "5.26";
    QTest::newRow("RG 58 145 MHz, italian") << "it" << "RG 58" << kFirstExample << "118,58" << "5,26";
    // Large powers appear as a single with seven digits and an exponent. The expected value fits
    // the unrounded loss of 0.118 dB, 10^7 · 10^0.9882 = 97319530 watt; the 0,12 shown in the
    // caption would give about 97275000.
    QTest::newRow("RG 8 - 213 10 MW, italian") << "it" << "RG 8 - 213"
                                               << QStringList{"5", "10000000", "1", "1", "10"} << "9,731953E+07"
                                               << "0,12";
}

void tst_frmERP::computes_the_worked_examples()
{
    QFETCH(QString, symbols);
    QFETCH(QString, cable);
    QFETCH(QStringList, entries);
    QFETCH(QString, erp);
    QFETCH(QString, loss);

    RadiatedPowerStore store;
    Opening w(store, SymbolsByName(symbols));
    WarningRecorder warnings;
    w.calculate(entries, cable);
    QCOMPARE(warnings.messages(), QStringList());
    QCOMPARE(w.caption("lblerp"), ErpCaption(erp));
    QCOMPARE(w.caption("lblpt"), LossCaption(loss));
    // The focus stays where the click put it.
    QCOMPARE(w.window->focusWidget(), w["cmdcalcola"]);
}

void tst_frmERP::refusals_change_no_caption_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message"); // empty: the handler ends without a word
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("tableEntry"); // after an RG 62 calculation at 150 MHz

    const QString error = "MESSAGGIO DI ERRORE";
    // The 12.0 in this row and the next two is the RG 62 entry from the calculation made
    // beforehand. These entries are turned down before a lookup could replace it.
    QTest::newRow("gain 0") << QStringList{"145", "100", "20", "2", "0"} << "MANCANO DATI" << error << 12.0;
    // A negative entry ends the calculation silently: no message, no new captions and no new table
    // entry.
    QTest::newRow("one negative entry") << QStringList{"145", "100", "20", "2", "-3"} << "" << "" << 12.0;
    QTest::newRow("3200.5 MHz") << QStringList{"3200.5", "100", "20", "2", "6"} << "FREQUENZA ECCESSIVA"
                                << "AVVVERTIMENTO" << 12.0;
    // The lookup succeeded before the overflow: its entry is current.
    QTest::newRow("gain beyond a double") << QStringList{"145", "100", "20", "2", "4000"} << "VALORE NON CALCOLABILE"
                                          << error << 24.3;
}

void tst_frmERP::refusals_change_no_caption()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(double, tableEntry);

    RadiatedPowerStore store;
    Opening w(store);
    // Sets up captions and a table entry for the refusal to leave alone. RG 62 at 150 MHz has 12
    // dB per 100 m, so the loss is 1.44 + 0.4 = 1.84 dB and the power 25 · 10^0.316 = 51.75 watt.
    w.calculate({"150", "25", "12", "2", "5"}, "RG 62");
    QCOMPARE(w.caption("lblerp"), ErpCaption("51.75"));

    WarningRecorder warnings;
    // Uses another cable than the first calculation, so a lookup that took place shows as 24.3 in
    // place of 12. With a gain of 4000 the lookup succeeds, but 10^399.474 exceeds the range of a
    // double and the captions keep their old values.
    w.calculate(entries, "RG 58");
    QCOMPARE(w.caption("lblerp"), ErpCaption("51.75"));
    QCOMPARE(w.caption("lblpt"), LossCaption("1.84"));
    CompareWarning(warnings, message, title, w["txtfrequenza"]);
    // A handler that ends without a word leaves the focus where the click put it.
    if (message.isEmpty())
        QCOMPARE(w.window->focusWidget(), w["cmdcalcola"]);
    // Compared with == because QCOMPARE treats nearly equal floating-point values as the same. The
    // connector loss below is a single and needs the f suffix: 0.2 as a double is a different
    // number.
    QVERIFY(TableLossPer100m(store) == tableEntry);
    QVERIFY(store.perditaConnettore == 0.2f);
}

void tst_frmERP::above_3000_up_to_3200_mhz_uses_the_highest_band()
{
    RadiatedPowerStore store;
    Opening w(store);
    w.calculate(kFirstExample);
    WarningRecorder warnings;
    // 3200 is still accepted, while 3200.5 is refused elsewhere. The highest band has 177 dB per
    // 100 m and 0.4 dB per connector: 35.4 + 0.8 = 36.2 dB of loss. That leaves 100 · 10^-3.02 =
    // 0.0955 watt, shown as 0.1.
    w.calculate({"3200", "100", "20", "2", "6"});
    QCOMPARE(warnings.messages(), QStringList());
    QCOMPARE(w.caption("lblerp"), ErpCaption("0.1"));
    QCOMPARE(w.caption("lblpt"), LossCaption("36.2"));
    QVERIFY(TableLossPer100m(store) == 177.0);
    QVERIFY(store.perditaConnettore == 0.4f);
}

void tst_frmERP::only_calcola_changes_what_is_shown()
{
    RadiatedPowerStore store;
    Opening w(store);
    w.calculate(kFirstExample);
    Click(w.button("Option1_4"));
    TypeInto(w.entry("txtfrequenza"), "150");
    TypeInto(w.entry("txtW"), "25");
    QCOMPARE(w.caption("lblerp"), ErpCaption("118.58"));
    QCOMPARE(w.caption("lblpt"), LossCaption("5.26"));
    // The box already reads 150, but the store still has the frequency of the last calculation:
    // entries reach it when CALCOLA is clicked, not while they are typed.
    QVERIFY(store.frequenza.number(PlainSymbols()) == 145.0);
    // The last cable picked is the one CALCOLA uses.
    Click(w.button("cmdcalcola"));
    QVERIFY(TableLossPer100m(store) == 12.0);
}

void tst_frmERP::table_entry_survives_closing_and_reopening()
{
    RadiatedPowerStore store;
    {
        // Closing and destroying the first window leaves the store as it was. The second window
        // starts with empty boxes and captions even though the store still holds the table entry
        // and the result.
        Opening first(store);
        first.calculate(kFirstExample);
        Click(first.button("cmdesci"));
        QVERIFY(!first.window->isVisible());
    }
    Opening second(store);
    QVERIFY(second.option("Option1_0")->isChecked());
    QCOMPARE(second.caption("lblerp"), QString());
    QCOMPARE(second.entry("txtfrequenza")->text(), QString());
    QVERIFY(TableLossPer100m(store) == 24.3);
    QVERIFY(store.perditaConnettore == 0.2f);
    // The stored power is the rounded single that the caption showed, not the longer 118.577 from
    // the formula.
    QVERIFY(store.erp == 118.58f);

    WarningRecorder warnings;
    // A refused frequency skips the lookup, so the entry left by the first window is still current
    // afterwards, and the new window has no earlier result to show.
    second.calculate({"3200.5", "100", "20", "2", "6"});
    QCOMPARE(warnings.messages(), QStringList{"FREQUENZA ECCESSIVA"});
    QVERIFY(TableLossPer100m(store) == 24.3);
    QVERIFY(store.perditaConnettore == 0.2f);
    QCOMPARE(second.caption("lblerp"), QString());
    QVERIFY(second.window->close()); // what the close box does
    QVERIFY(!second.window->isVisible());
}

QUIRSEL_WIDGET_TEST_MAIN(tst_frmERP)
#include "tst_frmerp.moc"
