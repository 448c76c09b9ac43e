// SPDX-License-Identifier: MIT
// The microvolt level conversions apart from the window: what they store.
#include "core/microvolt_level.h"

#include <QTest>

#include <limits>

using namespace quirsel;

Q_DECLARE_METATYPE(MicrovoltDirection)

namespace {
// What the store held before: a refusal leaves it there.
constexpr float kEarlierResult = 42.0f;
} // namespace

class tst_MicrovoltLevel : public QObject {
    Q_OBJECT

private slots:
    void stores_the_entry_and_the_single_shown_data();
    void stores_the_entry_and_the_single_shown();
};

void tst_MicrovoltLevel::stores_the_entry_and_the_single_shown_data()
{
    QTest::addColumn<MicrovoltDirection>("direction");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("entered");
    QTest::addColumn<float>("lastResult");

    const auto uv = MicrovoltDirection::Microvolts;
    const auto db = MicrovoltDirection::DecibelMicrovolts;
    QTest::newRow("µV 2") << uv << "2" << 2.0 << 6.02f;
    QTest::newRow("µV 0 becomes 1") << uv << "0" << 1.0 << 0.0f;
    QTest::newRow("µV -5 becomes 1") << uv << "-5" << 1.0 << 0.0f;
    QTest::newRow("µV 1e999 refused") << uv << "1e999" << std::numeric_limits<double>::infinity() << kEarlierResult;
    QTest::newRow("dBµV 110: single of 316227.77") << db << "110" << 110.0 << 316227.77f;
    QTest::newRow("dBµV -1 kept as typed, refused") << db << "-1" << -1.0 << kEarlierResult;
    QTest::newRow("dBµV 120.01 refused") << db << "120.01" << 120.01 << kEarlierResult;
}

void tst_MicrovoltLevel::stores_the_entry_and_the_single_shown()
{
    QFETCH(MicrovoltDirection, direction);
    QFETCH(QString, entry);
    QFETCH(double, entered);
    QFETCH(float, lastResult);

    MicrovoltLevelStore store;
    store.lastResult = kEarlierResult;
    const NumberSymbols s = PlainSymbols();
    const MicrovoltLevelResult result = ConvertMicrovoltLevel(store, direction, entry.toStdString(), s);
    QCOMPARE(store.entered.number(s), entered);
    QCOMPARE(store.lastResult, lastResult);
    QCOMPARE(result.lblout.has_value(), lastResult != kEarlierResult);
}

QTEST_APPLESS_MAIN(tst_MicrovoltLevel)
#include "tst_microvolt_level.moc"
