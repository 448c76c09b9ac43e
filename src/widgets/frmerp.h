// SPDX-License-Identifier: MIT
#pragma once

#include "core/radiated_power.h"
#include "widgets/calculator_window.h"

class QLabel;
class QLineEdit;

namespace quirsel::ui {

// "POTENZA EFFETTIVA IRRADIATA - E R P". Computes only when CALCOLA is
// clicked: editing an entry or picking another cable changes nothing shown.
class frmERP : public CalculatorWindow {
public:
    frmERP(RadiatedPowerStore &store, const NumberSymbols &symbols, QWidget *parent = nullptr);

private:
    void cmdcalcolaClick();

    RadiatedPowerStore &store_;
    QLineEdit *txtfrequenza_;
    QLineEdit *txtW_;
    QLineEdit *txtlunghezza_;
    QLineEdit *txtnr_;
    QLineEdit *txtguadagno_;
    QLabel *lblerp_;
    QLabel *lblpt_;
};

} // namespace quirsel::ui
