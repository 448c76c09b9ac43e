// SPDX-License-Identifier: MIT
#include "widgets/frmdb.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quirsel::ui {

// Ties the window that converts between decibels and signal changes to its core calculations. The
// constructor lets the base class build the controls from kSignalRatioLayout, looks up by name
// those it keeps, and then connects the handlers. The two computing handlers pass the entry texts
// and the shared store to a core function and write back only the captions that its result sets.
frmdB::frmdB(SignalRatioStore &store, const NumberSymbols &symbols, QWidget *parent)
    : CalculatorWindow(kSignalRatioLayout, symbols, parent), store_(store),
      txtinput1_(control<QLineEdit>("txtinput1")), txtinput2_(control<QLineEdit>("txtinput2")),
      txtvoltesempio_(control<QLineEdit>("txtvoltesempio")), lblout1_(control<QLabel>("lblout1")),
      lblout2_(control<QLabel>("lblout2")), lblvariazione_(control<QLabel>("lblvariazione")),
      lbldbesempio_(control<QLabel>("lbldbesempio")), label9_(control<QLabel>("Label9")),
      label10_(control<QLabel>("Label10"))
{
    onOptionSelected([this] { option1Click(); });
    connect(control<QPushButton>("cmdcalcola"), &QPushButton::clicked, this, &frmdB::cmdcalcolaClick);
    connect(txtinput1_, &QLineEdit::textChanged, this, &frmdB::txtinput1Change);
    connect(txtvoltesempio_, &QLineEdit::textChanged, this, &frmdB::txtvoltesempioChange);
}

void frmdB::option1Click()
{
    const std::optional<SignalMode> mode = selectedOption<SignalMode>();
    // With no option selected there is no view to choose, so the window stays as it is.
    if (!mode)
        return;
    showView(SignalModeView(*mode));
}

void frmdB::cmdcalcolaClick()
{
    const SignalRatioResult result = CalculateSignalRatio(store_, selectedOption<SignalMode>(),
                                                          S(txtinput1_->text()), S(txtinput2_->text()), symbols());
    // Raised before any caption changes, so the labels still hold the previous results at this
    // point.
    warnIfRaised(result.warning, "cmdcalcola");
    WriteCaptionIfSet(lblout1_, result.lblout1);
    WriteCaptionIfSet(lblout2_, result.lblout2);
    // Only ever switches to "extended"; no handler here switches back.
    if (result.extendedGeometry)
        setOuterGeometry("extended");
    WriteCaptionIfSet(lbldbesempio_, result.lbldbesempio);
    // Needs more than its text: the label may be hidden, and writing a caption alone would not
    // show it.
    if (result.lblvariazione) {
        lblvariazione_->setText(Q(*result.lblvariazione));
        lblvariazione_->setVisible(true);
    }
}

void frmdB::txtinput1Change()
{
    // If the box held text, this fires textChanged and txtvoltesempioChange runs with an empty
    // text before the next line.
    txtvoltesempio_->setText(QString());
    lbldbesempio_->setText(QString());
}

void frmdB::txtvoltesempioChange()
{
    const ExampleResult result = CalculateExample(store_, S(txtvoltesempio_->text()), symbols());
    warnIfRaised(result.warning, "txtvoltesempio");
    WriteCaptionIfSet(label9_, result.Label9);
    WriteCaptionIfSet(label10_, result.Label10);
}

} // namespace quirsel::ui
