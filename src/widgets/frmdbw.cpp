// SPDX-License-Identifier: MIT
#include "widgets/frmdbw.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QLabel>
#include <QLineEdit>

namespace quirsel::ui {

// Converts a power level at each change of the entry, in the direction of the selected option.
// Results go to the labels piece by piece, and a caption that the core leaves unset keeps its
// text.
frmdBW::frmdBW(PowerLevelStore &store, const NumberSymbols &symbols, QWidget *parent)
    : CalculatorWindow(kPowerLevelLayout, symbols, parent), store_(store), txtinput_(control<QLineEdit>("txtinput")),
      lbloutput2_(control<QLabel>("lbloutput2")), label5_(control<QLabel>("Label5")),
      label6_(control<QLabel>("Label6")), lblout1_(control<QLabel>("lblout1")), lblout2_(control<QLabel>("lblout2")),
      lbl50_(control<QLabel>("lbl50")), lbl75_(control<QLabel>("lbl75"))
{
    onOptionSelected([this] { option1Click(); });
    connect(txtinput_, &QLineEdit::textChanged, this, &frmdBW::txtinputChange);
}

// Takes both captions together, as the core returns them in one LoadCaptions.
void frmdBW::setLoadCaptions(const LoadCaptions &captions)
{
    label5_->setText(Q(captions.Label5));
    label6_->setText(Q(captions.Label6));
}

void frmdBW::option1Click()
{
    const std::optional<PowerConversion> conversion = selectedOption<PowerConversion>();
    if (!conversion)
        return;
    // Converts 0 in the new direction when the box held text; an empty box
    // raises nothing and the results stay.
    emptyOptionEntry();
    // Reads the captions of Label5 and Label6 only after the entry is emptied, because
    // txtinputChange may just have rewritten them, and the view is chosen from what they show now.
    showView(PowerConversionView(*conversion, {S(label5_->text()), S(label6_->text())}));
}

void frmdBW::txtinputChange()
{
    // The selection is passed on even when it is empty; unlike option1Click, this handler does not
    // return early.
    const PowerLevelResult result =
        ConvertPowerLevel(store_, selectedOption<PowerConversion>(), S(txtinput_->text()), symbols());
    warnIfRaised(result.warning, "txtinput");
    WriteCaptionIfSet(lblout1_, result.lblout1);
    WriteCaptionIfSet(lblout2_, result.lblout2);
    WriteCaptionIfSet(lbloutput2_, result.lbloutput2);
    if (result.loadCaptions)
        setLoadCaptions(*result.loadCaptions);
    WriteCaptionIfSet(lbl50_, result.lbl50);
    WriteCaptionIfSet(lbl75_, result.lbl75);
}

} // namespace quirsel::ui
