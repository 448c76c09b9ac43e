// SPDX-License-Identifier: MIT
// The signal ratio computations apart from the window: what they store.
#include "core/signal_ratio.h"

#include <QTest>

using namespace quirsel;

class tst_SignalRatio : public QObject {
    Q_OBJECT

private slots:
    void mode0_stores_the_ratio_texts();
    void refusals_leave_the_results_stored();
    void no_mode_selected_computes_nothing_after_the_sign_test();
};

void tst_SignalRatio::mode0_stores_the_ratio_texts()
{
    SignalRatioStore store;
    const NumberSymbols s = PlainSymbols();
    const SignalRatioResult r = CalculateSignalRatio(store, SignalMode::Decibels, "3", {}, s);
    QVERIFY(!r.warning);
    QVERIFY(store.rapportotensione.isText());
    QCOMPARE(store.rapportotensione.caption(s), std::string("1.413"));
    QCOMPARE(store.rapportopotenza.caption(s), std::string("1.995"));
    // Later steps compute with the rounded ratio that the user sees.
    QCOMPARE(store.rapportotensione.number(s), 1.413);
    QCOMPARE(store.valore1.number(s), 3.0);
}

void tst_SignalRatio::refusals_leave_the_results_stored()
{
    SignalRatioStore store;
    const NumberSymbols s = PlainSymbols();
    CalculateSignalRatio(store, SignalMode::Decibels, "20", {}, s);
    CalculateSignalRatio(store, SignalMode::Voltages, "1", "2", s);
    const double rapporto = store.rapporto.number(s);
    const double decibels = store.dbcalcolati.number(s);

    for (const auto &[mode, first, second] : {std::tuple{SignalMode::Decibels, "71", ""},
                                              std::tuple{SignalMode::Decibels, "-1", ""},
                                              std::tuple{SignalMode::Powers, "0", "3"},
                                              std::tuple{SignalMode::Powers, "1e300", "1e-300"}}) {
        const SignalRatioResult r = CalculateSignalRatio(store, mode, first, second, s);
        QVERIFY(r.warning);
        QVERIFY(!r.lblout1 && !r.lblout2 && !r.lblvariazione);
        QCOMPARE(store.rapportotensione.caption(s), std::string("10."));
        QCOMPARE(store.rapportopotenza.caption(s), std::string("100."));
        QCOMPARE(store.rapporto.number(s), rapporto);
        QCOMPARE(store.dbcalcolati.number(s), decibels);
    }
}

void tst_SignalRatio::no_mode_selected_computes_nothing_after_the_sign_test()
{
    SignalRatioStore store;
    const NumberSymbols s = PlainSymbols();
    SignalRatioResult r = CalculateSignalRatio(store, std::nullopt, "5", "5", s);
    QVERIFY(!r.warning && !r.lblout1 && !r.extendedGeometry);
    r = CalculateSignalRatio(store, std::nullopt, "-5", "5", s);
    QCOMPARE(r.warning, std::optional<Warning>(kOnlyPositive));
}

QTEST_APPLESS_MAIN(tst_SignalRatio)
#include "tst_signal_ratio.moc"
