// SPDX-License-Identifier: MIT
#pragma once

#include "core/power_level.h"
#include "widgets/calculator_window.h"

// Declares the power level window, with one entry, its result labels and two captions that change
// with the conversion.
class QLabel;
class QLineEdit;

namespace quirsel::ui {

// "Conversioni dBWatt - dBmilliWatt in Watt"
class frmdBW : public CalculatorWindow {
public:
    frmdBW(PowerLevelStore &store, const NumberSymbols &symbols, QWidget *parent = nullptr);

private:
    void option1Click();
    void txtinputChange();
    void setLoadCaptions(const LoadCaptions &captions);

    // Held by reference, so it must outlive the window.
    PowerLevelStore &store_;
    QLineEdit *txtinput_;
    QLabel *lbloutput2_;
    QLabel *label5_;
    QLabel *label6_;
    QLabel *lblout1_;
    QLabel *lblout2_;
    QLabel *lbl50_;
    QLabel *lbl75_;
};

} // namespace quirsel::ui
