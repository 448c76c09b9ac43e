// SPDX-License-Identifier: MIT
#pragma once

#include "core/signal_ratio.h"
#include "widgets/calculator_window.h"

// Declares the decibel and signal change window, whose handlers compute through a borrowed store
// and write to labels looked up once at construction.
class QLabel;
class QLineEdit;

namespace quirsel::ui {

// "CONVERSIONI TRA DECIBEL E VARIAZIONI DI SEGNALE"
class frmdB : public CalculatorWindow {
public:
    frmdB(SignalRatioStore &store, const NumberSymbols &symbols, QWidget *parent = nullptr);

private:
    void option1Click();
    void cmdcalcolaClick();
    void txtinput1Change();
    void txtvoltesempioChange();

    // Held by reference, so it must outlive the window; both calculations receive it.
    SignalRatioStore &store_;
    QLineEdit *txtinput1_;
    QLineEdit *txtinput2_;
    QLineEdit *txtvoltesempio_;
    QLabel *lblout1_;
    QLabel *lblout2_;
    QLabel *lblvariazione_;
    QLabel *lbldbesempio_;
    QLabel *label9_;
    QLabel *label10_;
};

} // namespace quirsel::ui
