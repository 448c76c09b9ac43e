// SPDX-License-Identifier: MIT
// The power level conversions apart from the window: what they store.
#include "core/power_level.h"

#include <QTest>

#include <optional>
#include <tuple>

using namespace quirsel;

Q_DECLARE_METATYPE(PowerConversion)

namespace {

// A stored result as the tables write it: its text, or "unset".
QString Stored(const GeneralValue &value)
{
    return value.isUnset() ? QString("unset") : QString::fromStdString(value.caption(PlainSymbols()));
}

} // namespace

class tst_PowerLevel : public QObject {
    Q_OBJECT

private slots:
    void each_conversion_stores_the_texts_it_shows_data();
    void each_conversion_stores_the_texts_it_shows();
    void refusals_and_no_selection_keep_the_stored_results();
};

void tst_PowerLevel::each_conversion_stores_the_texts_it_shows_data()
{
    QTest::addColumn<PowerConversion>("conversion");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<float>("entered");
    QTest::addColumn<QString>("dbw");
    QTest::addColumn<QString>("dbm");
    QTest::addColumn<QString>("watt");

    QTest::newRow("dBW -25") << PowerConversion::Dbw << "-25" << -25.0f << "unset" << "5." << "0.003";
    QTest::newRow("dBW 50.000001 held as 50") << PowerConversion::Dbw << "50.000001" << 50.0f << "unset" << "80."
                                              << "100000.";
    QTest::newRow("dBm -31") << PowerConversion::Dbm << "-31" << -31.0f << "-61." << "unset" << "0.794328";
    QTest::newRow("watt 2") << PowerConversion::Watt << "2" << 2.0f << "3.01" << "33.01" << "unset";
    QTest::newRow("watt 0 stores nothing") << PowerConversion::Watt << "0" << 0.0f << "unset" << "unset" << "unset";
}

void tst_PowerLevel::each_conversion_stores_the_texts_it_shows()
{
    QFETCH(PowerConversion, conversion);
    QFETCH(QString, entry);
    QFETCH(float, entered);
    QFETCH(QString, dbw);
    QFETCH(QString, dbm);
    QFETCH(QString, watt);

    PowerLevelStore store;
    const PowerLevelResult result = ConvertPowerLevel(store, conversion, entry.toStdString(), PlainSymbols());
    QVERIFY(!result.warning);
    QCOMPARE(store.entered, entered);
    QCOMPARE(Stored(store.dbw), dbw);
    QCOMPARE(Stored(store.dbm), dbm);
    QCOMPARE(Stored(store.watt), watt);
}

void tst_PowerLevel::refusals_and_no_selection_keep_the_stored_results()
{
    PowerLevelStore store;
    const NumberSymbols s = PlainSymbols();
    ConvertPowerLevel(store, PowerConversion::Dbm, "-31", s);
    ConvertPowerLevel(store, PowerConversion::Dbw, "3", s);

    const std::tuple<std::optional<PowerConversion>, const char *, std::optional<Warning>> cases[] = {
        {PowerConversion::Dbw, "-31", kDbwRange},
        {PowerConversion::Dbm, "1e39", kDbmRange},
        {PowerConversion::Watt, "-1e39", kNegativeWatts},
        {PowerConversion::Watt, "1e39", kExcessiveWatts},
        {std::nullopt, "7", std::nullopt},
    };
    for (const auto &[conversion, entry, warning] : cases) {
        const PowerLevelResult r = ConvertPowerLevel(store, conversion, entry, s);
        QCOMPARE(r.warning, warning);
        QVERIFY(!r.lblout1 && !r.lblout2 && !r.lbl50 && !r.lbl75 && !r.lbloutput2 && !r.loadCaptions);
        QCOMPARE(Stored(store.dbw), QString("-61."));
        QCOMPARE(Stored(store.dbm), QString("33."));
        QCOMPARE(Stored(store.watt), QString("1.995"));
    }
    QCOMPARE(store.entered, 7.0f);
}

QTEST_APPLESS_MAIN(tst_PowerLevel)
#include "tst_power_level.moc"
