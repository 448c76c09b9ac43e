// SPDX-License-Identifier: MIT
// The main menu: a borderless window whose four wide buttons open the four
// calculators modally and whose picture button ends the program. It owns
// the calculators' stored values, which live for the whole run.
#pragma once

#include "calculators/microvolt_level.h"
#include "calculators/power_level.h"
#include "calculators/radiated_power.h"
#include "calculators/signal_ratio.h"
#include "numeric/numbers.h"

#include <QWidget>

namespace quirsel::ui {

class Form1 : public QWidget {
public:
    explicit Form1(NumberSymbols symbols, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Opens a calculator window modally; returns when it has been closed.
    template <typename Window, typename Store>
    void openCalculator(Store &store);

    NumberSymbols symbols_;
    SignalRatioStore signalRatio_;
    PowerLevelStore powerLevel_;
    MicrovoltLevelStore microvoltLevel_;
    RadiatedPowerStore radiatedPower_;
};

} // namespace quirsel::ui
