// SPDX-License-Identifier: MIT
#pragma once

#include "core/microvolt_level.h"
#include "widgets/calculator_window.h"

// Declares the dBmicrovolt window, which converts one entry into one label in the selected
// direction.
class QLabel;
class QLineEdit;

namespace quirsel::ui {

// "dBmicrovolt RIFERITO AD IMPEDENZE DI 75 Ohm"
class frmdBmicrovolt : public CalculatorWindow {
public:
    frmdBmicrovolt(MicrovoltLevelStore &store, const NumberSymbols &symbols, QWidget *parent = nullptr);

private:
    MicrovoltDirection direction() const;
    void option1Click();
    void txtinChange();

    // Held by reference, so it must outlive the window.
    MicrovoltLevelStore &store_;
    QLineEdit *txtin_;
    QLabel *lblout_;
};

} // namespace quirsel::ui
