// SPDX-License-Identifier: MIT
// The radiated power calculation apart from the window: what it stores, and
// what each refusal leaves as it was.
#include "core/radiated_power.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace quirsel;

namespace {

// The first worked example: RG 58 at 145 MHz, 100 W, 20 m, 2 connectors, 6 dB.
constexpr RadiatedPowerEntries kExample{"145", "100", "20", "2", "6"};
constexpr int kRG58 = 0;

const NumberSymbols kPlain = PlainSymbols();

double Stored(const GeneralValue &value) { return value.number(kPlain); }

} // namespace

class tst_RadiatedPower : public QObject {
    Q_OBJECT

private slots:
    void stores_entries_table_entry_and_results();
    void refusals_keep_results_and_say_why_data();
    void refusals_keep_results_and_say_why();
    void highest_band_serves_up_to_3200_mhz_data();
    void highest_band_serves_up_to_3200_mhz();
};

void tst_RadiatedPower::stores_entries_table_entry_and_results()
{
    RadiatedPowerStore store;
    QVERIFY(store.perdita100m.isUnset());
    const RadiatedPowerResult r = CalculateRadiatedPower(store, kExample, kRG58, kPlain);
    QVERIFY(!r.warning);
    QCOMPARE(r.lblerp, std::optional<std::string>("POTENZA IRRADIATA  118.58 Watt"));
    QCOMPARE(r.lblpt, std::optional<std::string>("PERDITA TOT. DELLA LINEA  5.26 dB"));

    QCOMPARE(Stored(store.frequenza), 145.0);
    QCOMPARE(Stored(store.potenza), 100.0);
    QCOMPARE(Stored(store.lunghezza), 20.0);
    QCOMPARE(Stored(store.connettori), 2.0);
    QCOMPARE(Stored(store.guadagno), 6.0);
    QVERIFY(Stored(store.perdita100m) == 24.3);
    QVERIFY(store.perditaconnettore == 0.2f);
    // Product first, then the division by 100: 24.3 x (20 / 100) would give 4.859999999999999.
    QVERIFY(Stored(store.perditacavo) == 4.86);
    // The single 0.2 widened, not the decimal.
    QVERIFY(Stored(store.perditaconnettori) == 0.40000000596046448);
    QVERIFY(std::fabs(Stored(store.attenuazione) - 3.35737614703737) < 1e-13);
    QVERIFY(std::fabs(Stored(store.potenzaantenna) - 29.7851642534133) < 1e-12);
    QVERIFY(store.erp == 118.58f);
}

void tst_RadiatedPower::refusals_keep_results_and_say_why_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("cable"); // -1: no option selected
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("tableEntry");

    const QString error = "MESSAGGIO DI ERRORE";
    const QString none;
    QTest::newRow("gain 0") << QStringList{"145", "100", "20", "2", "0"} << 0 << "MANCANO DATI" << error << 24.3;
    QTest::newRow("no connectors typed") << QStringList{"145", "100", "20", "", "6"} << 0 << "MANCANO DATI" << error
                                         << 24.3;
    QTest::newRow("letters for the power") << QStringList{"145", "abc", "20", "2", "6"} << 0 << "MANCANO DATI"
                                           << error << 24.3;
    QTest::newRow("product underflows to 0") << QStringList{"1e-200", "1e-200", "20", "2", "6"} << 0
                                             << "MANCANO DATI" << error << 24.3;
    QTest::newRow("one negative entry") << QStringList{"145", "100", "20", "2", "-3"} << 0 << none << none << 24.3;
    QTest::newRow("three negative entries") << QStringList{"-145", "-100", "20", "2", "-3"} << 0 << none << none
                                            << 24.3;
    QTest::newRow("infinite power, no connectors") << QStringList{"145", "1e999", "20", "0", "6"} << 0 << none
                                                   << none << 24.3;
    QTest::newRow("no cable selected") << QStringList{"1000", "100", "20", "2", "6"} << -1 << none << none << 24.3;
    QTest::newRow("3200.5 MHz") << QStringList{"3200.5", "100", "20", "2", "6"} << 0 << "FREQUENZA ECCESSIVA"
                                << "AVVVERTIMENTO" << 24.3;
    QTest::newRow("3200.5 MHz, no cable") << QStringList{"3200.5", "100", "20", "2", "6"} << -1
                                          << "FREQUENZA ECCESSIVA" << "AVVVERTIMENTO" << 24.3;
    QTest::newRow("infinite frequency") << QStringList{"1e999", "100", "20", "2", "6"} << 0 << "FREQUENZA ECCESSIVA"
                                        << "AVVVERTIMENTO" << 24.3;
    // The lookup itself succeeded in these: its entry is current from now on.
    QTest::newRow("line loss beyond a double") << QStringList{"1000", "100", "4000", "2", "6"} << 0
                                               << "VALORE NON CALCOLABILE" << error << 78.7;
    QTest::newRow("gain beyond a double") << QStringList{"145", "100", "20", "2", "4000"} << 0
                                          << "VALORE NON CALCOLABILE" << error << 24.3;
    QTest::newRow("attenuation factor of 0") << QStringList{"145", "100", "-1e6", "-2", "6"} << 4
                                             << "VALORE NON CALCOLABILE" << error << 12.0;
    QTest::newRow("power beyond a single") << QStringList{"145", "1e39", "20", "2", "6"} << 0
                                           << "VALORE NON CALCOLABILE" << error << 24.3;
    QTest::newRow("infinite power") << QStringList{"145", "1e999", "20", "2", "6"} << 0 << "VALORE NON CALCOLABILE"
                                    << error << 24.3;
}

void tst_RadiatedPower::refusals_keep_results_and_say_why()
{
    QFETCH(QStringList, entries);
    QFETCH(int, cable);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(double, tableEntry);

    RadiatedPowerStore store;
    CalculateRadiatedPower(store, kExample, kRG58, kPlain);
    const RadiatedPowerStore before = store;

    std::vector<std::string> texts;
    for (const QString &entry : entries)
        texts.push_back(entry.toStdString());
    const RadiatedPowerResult r = CalculateRadiatedPower(store, {texts[0], texts[1], texts[2], texts[3], texts[4]},
                                                         cable < 0 ? std::nullopt : std::optional<int>(cable), kPlain);
    QVERIFY(!r.lblerp && !r.lblpt);
    if (message.isEmpty()) {
        QVERIFY(!r.warning);
    } else {
        QVERIFY(r.warning);
        QCOMPARE(QString::fromUtf8(r.warning->message.data(), r.warning->message.size()), message);
        QCOMPARE(QString::fromUtf8(r.warning->title.data(), r.warning->title.size()), title);
    }

    // The entries are stored whatever follows.
    QCOMPARE(store.frequenza.caption(kPlain), NumberText(ParseNumber(texts[0]), kPlain));
    QCOMPARE(store.guadagno.caption(kPlain), NumberText(ParseNumber(texts[4]), kPlain));
    QVERIFY(Stored(store.perdita100m) == tableEntry);
    QCOMPARE(Stored(store.perditacavo), Stored(before.perditacavo));
    QCOMPARE(Stored(store.perditaconnettori), Stored(before.perditaconnettori));
    QCOMPARE(Stored(store.attenuazione), Stored(before.attenuazione));
    QCOMPARE(Stored(store.potenzaantenna), Stored(before.potenzaantenna));
    QCOMPARE(store.erp, before.erp);
}

void tst_RadiatedPower::highest_band_serves_up_to_3200_mhz_data()
{
    QTest::addColumn<int>("cable");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<double>("perMetre100");

    QTest::newRow("RG 58 at 3000.0001") << 0 << "3000.0001" << 177.0;
    QTest::newRow("RG 58 at 3200") << 0 << "3200" << 177.0;
    QTest::newRow("RG 62 at 3100") << 4 << "3100" << 60.7;
    QTest::newRow("RG 217 at 3200") << 3 << "3200" << 40.7;
}

void tst_RadiatedPower::highest_band_serves_up_to_3200_mhz()
{
    QFETCH(int, cable);
    QFETCH(QString, frequency);
    QFETCH(double, perMetre100);

    RadiatedPowerStore store;
    CalculateRadiatedPower(store, kExample, kRG58, kPlain);
    const std::string f = frequency.toStdString();
    const RadiatedPowerResult above = CalculateRadiatedPower(store, {f, "100", "20", "2", "6"}, cable, kPlain);
    QVERIFY(!above.warning);
    QVERIFY(Stored(store.perdita100m) == perMetre100);
    QVERIFY(store.perditaconnettore == 0.4f);

    // The same as at the band's own bound.
    RadiatedPowerStore fresh;
    const RadiatedPowerResult at3000 = CalculateRadiatedPower(fresh, {"3000", "100", "20", "2", "6"}, cable, kPlain);
    QVERIFY(above.lblerp && above.lblpt);
    QCOMPARE(above.lblerp, at3000.lblerp);
    QCOMPARE(above.lblpt, at3000.lblpt);
}

QTEST_APPLESS_MAIN(tst_RadiatedPower)
#include "tst_radiated_power.moc"
