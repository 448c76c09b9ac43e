// SPDX-License-Identifier: MIT
// The line loss table: which band a frequency falls in, what each cable
// loses there, and connector losses that stay single precision.
#include "core/coax_loss_table.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace quirsel;

class tst_CoaxLossTable : public QObject {
    Q_OBJECT

private slots:
    void finds_the_band_and_cable_entry_data();
    void finds_the_band_and_cable_entry();
    void gives_no_entry_data();
    void gives_no_entry();
    void connector_loss_widens_as_a_single();
};

void tst_CoaxLossTable::finds_the_band_and_cable_entry_data()
{
    QTest::addColumn<int>("cable");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("perMetre100");
    QTest::addColumn<float>("perConnector");

    // Each bound belongs to its own band; just above it the next band starts.
    QTest::newRow("RG 58 at -5") << 0 << -5.0 << 4.59 << 0.1f;
    QTest::newRow("RG 58 at 0") << 0 << 0.0 << 4.59 << 0.1f;
    QTest::newRow("RG 58 at 10") << 0 << 10.0 << 4.59 << 0.1f;
    QTest::newRow("RG 58 at 10.0001") << 0 << 10.0001 << 10.8 << 0.1f;
    QTest::newRow("RG 58 at 50") << 0 << 50.0 << 10.8 << 0.1f;
    QTest::newRow("RG 58 at 50.0001") << 0 << 50.0001 << 16.1 << 0.2f;
    QTest::newRow("RG 58 at 100") << 0 << 100.0 << 16.1 << 0.2f;
    QTest::newRow("RG 58 at 100.0001") << 0 << 100.0001 << 24.3 << 0.2f;
    QTest::newRow("RG 58 at 200") << 0 << 200.0 << 24.3 << 0.2f;
    QTest::newRow("RG 58 at 200.0001") << 0 << 200.0001 << 39.4 << 0.3f;
    QTest::newRow("RG 58 at 400") << 0 << 400.0 << 39.4 << 0.3f;
    QTest::newRow("RG 58 at 400.0001") << 0 << 400.0001 << 78.7 << 0.3f;
    QTest::newRow("RG 58 at 1000") << 0 << 1000.0 << 78.7 << 0.3f;
    QTest::newRow("RG 58 at 1000.0001") << 0 << 1000.0001 << 177.0 << 0.4f;
    QTest::newRow("RG 58 at 3000") << 0 << 3000.0 << 177.0 << 0.4f;
    QTest::newRow("RG 58 just below 10") << 0 << std::nextafter(10.0, 0.0) << 4.59 << 0.1f;
    QTest::newRow("RG 58 just above 10") << 0 << std::nextafter(10.0, 20.0) << 10.8 << 0.1f;
    QTest::newRow("RG 58 at minus infinity") << 0 << -std::numeric_limits<double>::infinity() << 4.59 << 0.1f;

    QTest::newRow("RG 8 - 213 at 5") << 1 << 5.0 << 1.8 << 0.1f;
    QTest::newRow("RG 8 - 213 at 100") << 1 << 100.0 << 6.23 << 0.2f;
    QTest::newRow("RG 8 - 213 at 300") << 1 << 300.0 << 13.5 << 0.3f;
    QTest::newRow("RG 8 - 213 at 3000") << 1 << 3000.0 << 52.5 << 0.4f;
    QTest::newRow("TV 6.8 mm at 300") << 2 << 300.0 << 15.0 << 0.3f;
    QTest::newRow("TV 6.8 mm at 50") << 2 << 50.0 << 6.2 << 0.1f;
    QTest::newRow("RG 217 at 1000") << 3 << 1000.0 << 18.0 << 0.3f;
    QTest::newRow("RG 217 at 80") << 3 << 80.0 << 4.59 << 0.2f;
    QTest::newRow("RG 62 at 150") << 4 << 150.0 << 12.0 << 0.2f;
    QTest::newRow("RG 62 at 30") << 4 << 30.0 << 6.23 << 0.1f;
    QTest::newRow("RG 62 at 2000") << 4 << 2000.0 << 60.7 << 0.4f;
}

void tst_CoaxLossTable::finds_the_band_and_cable_entry()
{
    QFETCH(int, cable);
    QFETCH(double, frequency);
    QFETCH(double, perMetre100);
    QFETCH(float, perConnector);

    const std::optional<CoaxLossEntry> entry = LookupLineLoss(cable, frequency);
    QVERIFY(entry);
    // Exactly the nearest double to each decimal and the nearest single to
    // each connector loss (QCOMPARE would forgive a near miss).
    QVERIFY2(entry->LossPer100m == perMetre100, qPrintable(QString::number(entry->LossPer100m, 'g', 17)));
    QVERIFY2(entry->LossPerConnector == perConnector, qPrintable(QString::number(entry->LossPerConnector, 'g', 9)));
}

void tst_CoaxLossTable::gives_no_entry_data()
{
    QTest::addColumn<int>("cable");
    QTest::addColumn<double>("frequency");

    QTest::newRow("RG 58 at 3000.0001") << 0 << 3000.0001;
    QTest::newRow("RG 58 just above 3000") << 0 << std::nextafter(3000.0, 4000.0);
    QTest::newRow("RG 58 at 3200") << 0 << 3200.0;
    QTest::newRow("RG 62 at 3000.0001") << 4 << 3000.0001;
    QTest::newRow("RG 58 at infinity") << 0 << std::numeric_limits<double>::infinity();
    QTest::newRow("cable 5 at 100") << 5 << 100.0;
    QTest::newRow("cable -1 at 100") << -1 << 100.0;
    QTest::newRow("cable 5 at 0") << 5 << 0.0;
    QTest::newRow("cable -1 at 3000") << -1 << 3000.0;
    QTest::newRow("cable -1 at 5000") << -1 << 5000.0;
    QTest::newRow("largest cable index") << std::numeric_limits<int>::max() << 10.0;
    QTest::newRow("smallest cable index") << std::numeric_limits<int>::min() << 10.0;
}

void tst_CoaxLossTable::gives_no_entry()
{
    QFETCH(int, cable);
    QFETCH(double, frequency);
    QVERIFY(!LookupLineLoss(cable, frequency));
}

void tst_CoaxLossTable::connector_loss_widens_as_a_single()
{
    const double two = 2 * static_cast<double>(LookupLineLoss(0, 10)->LossPerConnector);
    QVERIFY(two == 0.20000000298023224);
    QVERIFY(two != 0.2);
    QVERIFY(static_cast<double>(LookupLineLoss(2, 200.0001)->LossPerConnector) == 0.30000001192092896);
    QVERIFY(static_cast<double>(LookupLineLoss(3, 3000)->LossPerConnector) == 0.40000000596046448);
}

QTEST_APPLESS_MAIN(tst_CoaxLossTable)
#include "tst_coax_loss_table.moc"
