// SPDX-License-Identifier: MIT
// Event storms through every calculator window: typed characters, pastes,
// Backspace, option switches, clicks, closing and reopening, each warning
// dismissed at once, and the invariants checked after every event.
#include "calculators/frmdb.h"
#include "calculators/frmerp.h"
#include "shell/form1.h"
#include "storm.h"
#include "support/widget_test.h"
#include "text_grammar.h"

#include <QApplication>
#include <QTimer>

using namespace quirsel;
using namespace quirsel::storm;

namespace {

constexpr int kEvents = 20000;

unsigned Seed()
{
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("QUIRSEL_STORM_SEED").toUInt(&ok);
    return ok ? seed : 20261222u;
}

NumberSymbols SymbolsByName(const QString &name)
{
    if (name == "it")
        return ItalianSymbols();
    if (name == "fr")
        return {",", "\u202F"};
    return PlainSymbols();
}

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
};
Stores stores;

const QString kError = QStringLiteral("MESSAGGIO DI ERRORE");

WindowSpec SignalRatioSpec()
{
    WindowSpec spec;
    spec.name = QStringLiteral("frmdB");
    spec.open = [](const NumberSymbols &s) { return std::make_unique<ui::frmdB>(stores.signalRatio, s); };
    spec.resetStore = [] { stores.signalRatio = {}; };
    spec.entries = {"txtinput1", "txtinput2", "txtvoltesempio"};
    spec.options = 3;
    spec.buttons = {"cmdcalcola"};
    spec.warnings = {{"SOLO VALORI POSITIVI", kError}, {"MASSIMO DB CALCOLABILE = 70", kError},
                     {"VALORE NON CALCOLABILE", kError}};
    spec.keptByRefusals = {"lblout1", "lblout2", "lblvariazione", "Label9", "Label10"};
    spec.writtenLabels = {"lblinput1", "lblinput2", "lbloutput1", "lbloutput2", "lblout1",
                          "lblout2",   "lblvariazione", "lbldbesempio", "Label9", "Label10"};
    spec.captionOk = [](const QString &label, const QString &c, const NumberSymbols &s) {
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
    return spec;
}

WindowSpec RadiatedPowerSpec()
{
    WindowSpec spec;
    spec.name = QStringLiteral("frmERP");
    spec.open = [](const NumberSymbols &s) { return std::make_unique<ui::frmERP>(stores.radiatedPower, s); };
    spec.resetStore = [] { stores.radiatedPower = {}; };
    spec.entries = {"txtfrequenza", "txtW", "txtlunghezza", "txtnr", "txtguadagno"};
    spec.options = 5;
    spec.buttons = {"cmdcalcola"};
    spec.warnings = {{"MANCANO DATI", kError}, {"FREQUENZA ECCESSIVA", QStringLiteral("AVVVERTIMENTO")},
                     {"VALORE NON CALCOLABILE", kError}};
    spec.keptByRefusals = {"lblerp", "lblpt"};
    spec.writtenLabels = {"lblerp", "lblpt"};
    spec.captionOk = [](const QString &label, const QString &c, const NumberSymbols &s) {
        if (c.isEmpty())
            return true;
        const QString prefix = label == "lblerp" ? "POTENZA IRRADIATA  " : "PERDITA TOT. DELLA LINEA  ";
        const QString suffix = label == "lblerp" ? " Watt" : " dB";
        if (!c.startsWith(prefix) || !c.endsWith(suffix))
            return false;
        const QString number = c.mid(prefix.size(), c.size() - prefix.size() - suffix.size());
        return label == "lblerp" ? IsGeneralText(number, 7, s)
                                 : check::IsPatternText(number.toStdString(), "#0.##", s);
    };
    return spec;
}

std::vector<WindowSpec> AllWindows() { return {SignalRatioSpec(), RadiatedPowerSpec()}; }

} // namespace

class tst_Storms : public QObject {
    Q_OBJECT

private slots:
    void every_window_survives_a_storm_data();
    void every_window_survives_a_storm();
    void menu_is_usable_after_a_storm_in_each_calculator();
};

void tst_Storms::every_window_survives_a_storm_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("symbols");
    const std::vector<WindowSpec> windows = AllWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        for (const char *symbols : {"plain", "it", "fr"})
            QTest::addRow("%s, %s", qPrintable(windows[i].name), symbols) << int(i) << QString(symbols);
    }
}

void tst_Storms::every_window_survives_a_storm()
{
    QFETCH(int, window);
    QFETCH(QString, symbols);
    const WindowSpec spec = AllWindows()[size_t(window)];
    const NumberSymbols s = SymbolsByName(symbols);
    const unsigned seed = Seed() + unsigned(window) * 7919u + unsigned(symbols.size());
    const std::vector<Event> events = MakeStorm(spec, seed, kEvents);
    const std::optional<Failure> failure = Run(spec, events, s);
    if (failure) {
        QStringList steps;
        for (const Event &e : Shrink(spec, events, s))
            steps << "  " + e.describe();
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
    const QStringList buttons = {"Command1", "Command4"};
    for (const QString &name : buttons) {
        for (int opening = 0; opening < 2; ++opening) {
            QString opened;
            QTimer::singleShot(0, [&] {
                QWidget *calculator = QApplication::activeModalWidget();
                if (!calculator)
                    return;
                opened = calculator->objectName();
                std::mt19937 random(Seed());
                const QList<QLineEdit *> entries = calculator->findChildren<QLineEdit *>();
                for (int i = 0; i < 500; ++i) {
                    QLineEdit *entry = entries[int(random() % unsigned(entries.size()))];
                    if (entry->isVisible())
                        QTest::keyClicks(entry, QString("1.-e9,"[random() % 6]));
                }
                test::Click(calculator->findChild<QPushButton *>("cmdesci"));
            });
            test::WarningRecorder warnings;
            test::Click(menu.findChild<QPushButton *>(name));
            QVERIFY2(!opened.isEmpty(), qPrintable(name));
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(menu.isVisible());
        }
    }
}

QUIRSEL_WIDGET_TEST_MAIN(tst_Storms)
#include "tst_storms.moc"
