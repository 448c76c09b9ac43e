// SPDX-License-Identifier: MIT
// Event storms through every calculator window: typed characters, pastes,
// Backspace, option switches, clicks, closing and reopening, each warning
// dismissed at once, and the invariants checked after every event.
#include "widgets/frmdb.h"
#include "widgets/frmdbmicrovolt.h"
#include "widgets/frmdbw.h"
#include "widgets/frmerp.h"
#include "shell/form1.h"
#include "storm.h"
#include "support/symbol_sets.h"
#include "support/widget_test.h"
#include "text_grammar.h"

#include <QApplication>

using namespace quirsel;
using namespace quirsel::storm;

namespace {

// Events in each storm: QUIRSEL_STORM_EVENTS, 20,000 unless set.
int EventCount()
{
    // An unset variable, text that is not a number, zero and a negative count all end at the
    // default: "500" gives 500 events, while "0" and "many" give 20000.
    bool ok = false;
    const int count = qEnvironmentVariable("QUIRSEL_STORM_EVENTS").toInt(&ok);
    return ok && count > 0 ? count : 20000;
}

// The default is a constant and not the clock, so runs without the variable start from the same
// seed. Zero is accepted here, unlike in the event count, because it is a valid seed.
unsigned Seed()
{
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("QUIRSEL_STORM_SEED").toUInt(&ok);
    return ok ? seed : 20261222u;
}

// The comparison is exact, so case and runs of spaces in the listed captions count.
bool OneOf(const QString &caption, std::initializer_list<const char *> texts)
{
    for (const char *t : texts)
        if (caption == QLatin1String(t))
            return true;
    return false;
}

// The stored values of every calculator live here for a whole storm.
struct Stores {
    SignalRatioStore signalRatio;
    RadiatedPowerStore radiatedPower;
    PowerLevelStore powerLevel;
    MicrovoltLevelStore microvoltLevel;
};
// At namespace scope, so that the `open` and `resetStore` functions below can reach it without
// capturing anything and a reopened window is made over the same values. Only `resetStore` puts a
// calculator's part back to its defaults.
Stores stores;

const QString kError = QStringLiteral("MESSAGGIO DI ERRORE");

WindowUnderTest SignalRatioWindow()
{
    WindowUnderTest subject;
    subject.name = QStringLiteral("frmdB");
    subject.open = [](const NumberSymbols &s) { return std::make_unique<ui::frmdB>(stores.signalRatio, s); };
    subject.resetStore = [] { stores.signalRatio = {}; };
    subject.entries = {"txtinput1", "txtinput2", "txtvoltesempio"};
    subject.options = 3;
    subject.buttons = {"cmdcalcola"};
    subject.warnings = {{"SOLO VALORI POSITIVI", kError}, {"MASSIMO DB CALCOLABILE = 70", kError},
                     {"VALORE NON CALCOLABILE", kError}};
    subject.keptByRefusals = {"lblout1", "lblout2", "lblvariazione", "Label9", "Label10"};
    subject.writtenLabels = {"lblinput1", "lblinput2", "lbloutput1", "lbloutput2", "lblout1",
                          "lblout2",   "lblvariazione", "lbldbesempio", "Label9", "Label10"};
    // Labels that show one of a few fixed words are settled by name first. What falls through to
    // the last line is lblout1, lblout2, Label9 and Label10, which hold a number or nothing; a new
    // written label with words needs its own branch before that.
    subject.captionOk = [](const QString &label, const QString &c, const NumberSymbols &s) {
        if (label == "lblinput1")
            return OneOf(c, {"DECIBEL", "TENSIONE ENTRATA", "POTENZA ENTRATA"});
        if (label == "lblinput2")
            return OneOf(c, {"lblinput2", "TENSIONE USCITA", "POTENZA USCITA"});
        if (label == "lbloutput1")
            return OneOf(c, {"RAPPORTO  in TENSIONE", "DECIBEL"});
        if (label == "lbloutput2")
            return OneOf(c, {"RAPPORTO in POTENZA"});
        if (label == "lblvariazione")
            return OneOf(c, {"", "DB di GUADAGNO", "DB di ATTENUAZIONE"});
        if (label == "lbldbesempio")
            return c.isEmpty() || IsGeneralText(c, 15, s);
        return c.isEmpty() || IsAnyPatternText(c, s);
    };
    return subject;
}

WindowUnderTest RadiatedPowerWindow()
{
    WindowUnderTest subject;
    subject.name = QStringLiteral("frmERP");
    subject.open = [](const NumberSymbols &s) { return std::make_unique<ui::frmERP>(stores.radiatedPower, s); };
    subject.resetStore = [] { stores.radiatedPower = {}; };
    subject.entries = {"txtfrequenza", "txtW", "txtlunghezza", "txtnr", "txtguadagno"};
    subject.options = 5;
    subject.buttons = {"cmdcalcola"};
    subject.warnings = {{"MANCANO DATI", kError}, {"FREQUENZA ECCESSIVA", QStringLiteral("AVVVERTIMENTO")},
                     {"VALORE NON CALCOLABILE", kError}};
    subject.keptByRefusals = {"lblerp", "lblpt"};
    subject.writtenLabels = {"lblerp", "lblpt"};
    subject.captionOk = [](const QString &label, const QString &c, const NumberSymbols &s) {
        if (c.isEmpty())
            return true;
        // Only lblerp and lblpt are in `writtenLabels`, so whatever is not lblerp is taken as
        // lblpt, here and in the number check below.
        const QString prefix = label == "lblerp" ? "POTENZA IRRADIATA  " : "PERDITA TOT. DELLA LINEA  ";
        const QString suffix = label == "lblerp" ? " Watt" : " dB";
        if (!c.startsWith(prefix) || !c.endsWith(suffix))
            return false;
        // Cuts out what stands between prefix and suffix. In "POTENZA IRRADIATA  12.5 Watt" the
        // prefix takes 19 of the 28 characters and the suffix 5, so the 4 from position 19 remain:
        // "12.5".
        const QString number = c.mid(prefix.size(), c.size() - prefix.size() - suffix.size());
        return label == "lblerp" ? IsGeneralText(number, 7, s)
                                 : check::IsPatternText(number.toStdString(), "#0.##", s);
    };
    return subject;
}

const QString kNotice = QStringLiteral("MESSAGGIO DI AVVISO");

WindowUnderTest PowerLevelWindow()
{
    WindowUnderTest subject;
    subject.name = QStringLiteral("frmdBW");
    subject.open = [](const NumberSymbols &s) { return std::make_unique<ui::frmdBW>(stores.powerLevel, s); };
    subject.resetStore = [] { stores.powerLevel = {}; };
    subject.entries = {"txtinput"};
    // `buttons` stays empty for this window, which leaves its one entry and three options as
    // targets.
    subject.options = 3;
    subject.warnings = {{"VALORI da:  - 30 a + 50", kNotice}, {"VALORI DA: - 90 a + 80", kNotice},
                     {"NON ESISTONO WATT NEGATIVI", kError}, {"VALORE ECCESSIVO", kNotice}};
    // Besides the four number labels this lists lbloutput2, Label5 and Label6, which carry units:
    // a refused entry may change neither a number nor the unit it is read in.
    subject.keptByRefusals = {"lblout1", "lblout2", "lbl50", "lbl75", "lbloutput2", "Label5", "Label6"};
    subject.writtenLabels = {"lblinput", "lbloutput1", "lbloutput2", "Label5", "Label6",
                          "lblout1",  "lblout2",    "lbl50",      "lbl75"};
    // The five labels with fixed words are settled by name; lblout1, lblout2, lbl50 and lbl75
    // reach the number check at the end. The spellings of one unit differ in case and spacing, and
    // each must be listed exactly as shown.
    subject.captionOk = [](const QString &label, const QString &c, const NumberSymbols &s) {
        if (label == "lblinput")
            return OneOf(c, {"dBW", "dBm", "Watt"});
        if (label == "lbloutput1")
            return OneOf(c, {"dBm", "dBW"});
        if (label == "lbloutput2")
            return OneOf(c, {"Watt", "microWatt", "dBm"});
        if (label == "Label5")
            return OneOf(c, {"VOLT SU   50  OHM", "Volt su   50 ohm", "milliVolt su 50 ohm"});
        if (label == "Label6")
            return OneOf(c, {"VOLT SU    75  OHM", "Volt su   75 ohm", "milliVolt su 75 ohm"});
        return c.isEmpty() || IsAnyPatternText(c, s);
    };
    return subject;
}

WindowUnderTest MicrovoltLevelWindow()
{
    WindowUnderTest subject;
    subject.name = QStringLiteral("frmdBmicrovolt");
    subject.open = [](const NumberSymbols &s) { return std::make_unique<ui::frmdBmicrovolt>(stores.microvoltLevel, s); };
    subject.resetStore = [] { stores.microvoltLevel = {}; };
    subject.entries = {"txtin"};
    subject.options = 2;
    subject.warnings = {{"NON ESISTONO VALORI NEGATIVI", kError}, {"dBmicroV max = 120", kError},
                     {"VALORE NON CALCOLABILE", kError}};
    subject.keptByRefusals = {"lblout"};
    // Negative microvolts count as 1 microvolt once the warning is dismissed.
    subject.refusalWrites = [](const QString &message, const QStringList &after) {
        // One microvolt is 0 dBmicrovolt, since 20 * log10(1) = 0, so "0" is the one result
        // allowed after this warning. value(0) gives an empty text for an empty list, where an
        // index would be out of range.
        return message == "NON ESISTONO VALORI NEGATIVI" && after.value(0) == "0";
    };
    subject.writtenLabels = {"lblinput", "lbloutput", "lblout"};
    subject.captionOk = [](const QString &label, const QString &c, const NumberSymbols &s) {
        if (label == "lblinput")
            return OneOf(c, {"DIGITARE I microvolt", "DIGITARE I dBmicrovolt"});
        if (label == "lbloutput")
            return OneOf(c, {"CORRISPONDE A dBmicrovolt : ", "CORRISPONDE A microvolt"});
        return c.isEmpty() || IsGeneralText(c, 7, s);
    };
    return subject;
}

// The position in this list is the `window` number of the data rows and also enters the seed, so
// reordering the list gives the windows other storms for the same base seed.
std::vector<WindowUnderTest> AllWindows()
{
    return {SignalRatioWindow(), PowerLevelWindow(), MicrovoltLevelWindow(), RadiatedPowerWindow()};
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row.
class tst_Storms : public QObject {
    Q_OBJECT

private slots:
    void every_window_survives_a_storm_data();
    void every_window_survives_a_storm();
    void menu_is_usable_after_a_storm_in_each_calculator();
};

void tst_Storms::every_window_survives_a_storm_data()
{
    // A row holds only an index and a name; the test looks up the window and the symbols again
    // from them. Four windows by three symbol sets make 12 rows.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("symbols");
    const std::vector<WindowUnderTest> windows = AllWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        for (const char *symbols : {"plain", "it", "fr"})
            QTest::addRow("%s, %s", qPrintable(windows[i].name), symbols) << int(i) << QString(symbols);
    }
}

void tst_Storms::every_window_survives_a_storm()
{
    QFETCH(int, window);
    QFETCH(QString, symbols);
    // Copied out of the list, which is a temporary that is gone after this statement.
    const WindowUnderTest subject = AllWindows()[size_t(window)];
    const NumberSymbols s = tests::SymbolsByName(symbols.toStdString());
    // Moves the seed apart for each window, and by the length of the symbol set's name. With the
    // default base, window 1 gets 20269146 for "plain" and 20269143 for both "it" and "fr", whose
    // names are equally long.
    const unsigned seed = Seed() + unsigned(window) * 7919u + unsigned(symbols.size());
    const std::vector<Event> events = MakeStorm(subject, seed, EventCount());
    // Both seeds are printed because the variable takes the base one: to repeat a storm, set the
    // value in brackets, as the offsets are added to it again.
    qInfo("storm of %d events, seed %u (QUIRSEL_STORM_SEED=%u)", int(events.size()), seed, Seed());
    const std::optional<Failure> failure = Run(subject, events, s);
    if (failure) {
        QStringList steps;
        // Shrinking happens only after a failure. The message therefore gives the event and the
        // cause from the full storm, but the steps from the shortened one.
        for (const Event &e : Shrink(subject, events, s))
            steps << "  " + e.describe();
        // The last two texts go in through one arg() call, which replaces both markers in a single
        // pass, so a "%4" inside the failure text is not taken for a marker.
        QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\nshortest sequence that fails:\n%4")
                             .arg(seed)
                             .arg(failure->event)
                             .arg(failure->what, steps.join('\n'))));
    }
}

void tst_Storms::menu_is_usable_after_a_storm_in_each_calculator()
{
    ui::Form1 menu(PlainSymbols());
    menu.show();
    const QStringList buttons = {"Command1", "Command2", "Command3", "Command4"};
    for (const QString &name : buttons) {
        // The second opening shows that closing the calculator the first time left the menu able
        // to open it again.
        for (int opening = 0; opening < 2; ++opening) {
            QString opened;
            // Must exist before the click on the menu: that click does not return while the modal
            // calculator is open, so the typing and the closing run from inside its event loop.
            const test::ModalAnswer answer([&](QWidget *calculator) {
                opened = calculator->objectName();
                // Seeded anew at each opening, so that both openings draw from the same sequence
                // of numbers.
                std::mt19937 random(Seed());
                const QList<QLineEdit *> entries = calculator->findChildren<QLineEdit *>();
                for (int i = 0; i < 500; ++i) {
                    QLineEdit *entry = entries[int(random() % unsigned(entries.size()))];
                    // The remainder 0 to 5 picks one of the six characters, which can build signs,
                    // decimal marks and exponents as well as broken numbers. A hidden entry is
                    // passed over without drawing a character.
                    if (entry->isVisible())
                        QTest::keyClicks(entry, QString("1.-e9,"[random() % 6]));
                }
                test::Click(test::Child<QPushButton>(calculator, "cmdesci"));
            });
            test::WarningRecorder warnings;
            test::Click(test::Child<QPushButton>(&menu, qPrintable(name)));
            // Still empty when the answer never ran, that is, when the button brought up no
            // dialog. The next check fails when the dialog came up but cmdesci did not close it.
            QVERIFY2(!opened.isEmpty(), qPrintable(name));
            QVERIFY2(answer.answered(), qPrintable(name));
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(menu.isVisible());
        }
    }
}

QUIRSEL_WIDGET_TEST_MAIN(tst_Storms)
#include "tst_storms.moc"
