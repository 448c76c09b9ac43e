// SPDX-License-Identifier: MIT
#include "widgets/frmerp.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quirsel::ui {

// Computes radiated power from five entries and the selected cable when the button is clicked.
// That click is the only signal connected here, so results stay until the next one.
frmERP::frmERP(RadiatedPowerStore &store, const NumberSymbols &symbols, QWidget *parent)
    : CalculatorWindow(kRadiatedPowerLayout, symbols, parent), store_(store),
      txtfrequenza_(control<QLineEdit>("txtfrequenza")), txtW_(control<QLineEdit>("txtW")),
      txtlunghezza_(control<QLineEdit>("txtlunghezza")), txtnr_(control<QLineEdit>("txtnr")),
      txtguadagno_(control<QLineEdit>("txtguadagno")), lblerp_(control<QLabel>("lblerp")),
      lblpt_(control<QLabel>("lblpt"))
{
    connect(control<QPushButton>("cmdcalcola"), &QPushButton::clicked, this, &frmERP::cmdcalcolaClick);
}

void frmERP::cmdcalcolaClick()
{
    // The five texts stay alive in named strings until the handler ends, so the braced input may
    // refer to them without copying. The braces fill it by position, so their order matters.
    const std::string frequenza = S(txtfrequenza_->text());
    const std::string potenza = S(txtW_->text());
    const std::string lunghezza = S(txtlunghezza_->text());
    const std::string connettori = S(txtnr_->text());
    const std::string guadagno = S(txtguadagno_->text());
    const RadiatedPowerResult result =
        CalculateRadiatedPower(store_, {frequenza, potenza, lunghezza, connettori, guadagno},
                               selectedOption<int>(), symbols());
    // Comes before the captions; a result that leaves them unset keeps the previous figures on
    // show.
    warnIfRaised(result.warning, "cmdcalcola");
    WriteCaptionIfSet(lblerp_, result.lblerp);
    WriteCaptionIfSet(lblpt_, result.lblpt);
}

} // namespace quirsel::ui
