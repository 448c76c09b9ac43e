// SPDX-License-Identifier: MIT
#include "widgets/frmdbmicrovolt.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QLabel>
#include <QLineEdit>

namespace quirsel::ui {

// Recomputes the level at each change of its single entry, without a button. Picking an option
// empties the entry and then shows the view of the new direction.
frmdBmicrovolt::frmdBmicrovolt(MicrovoltLevelStore &store, const NumberSymbols &symbols, QWidget *parent)
    : CalculatorWindow(kMicrovoltLevelLayout, symbols, parent), store_(store), txtin_(control<QLineEdit>("txtin")),
      lblout_(control<QLabel>("lblout"))
{
    onOptionSelected([this] { option1Click(); });
    connect(txtin_, &QLineEdit::textChanged, this, &frmdBmicrovolt::txtinChange);
}

// Resolves a possibly missing selection through EffectiveDirection, so callers need no case for
// it.
MicrovoltDirection frmdBmicrovolt::direction() const
{
    return EffectiveDirection(selectedOption<MicrovoltDirection>());
}

void frmdBmicrovolt::option1Click()
{
    // Recomputes 0 in the new direction when the box held text.
    emptyOptionEntry();
    // Must come last: emptying the box can run txtinChange, which shows MicrovoltEntryView, and
    // the option's view has to be applied over that.
    showView(MicrovoltOptionView(direction()));
}

void frmdBmicrovolt::txtinChange()
{
    const MicrovoltLevelResult result = ConvertMicrovoltLevel(store_, direction(), S(txtin_->text()), symbols());
    warnIfRaised(result.warning, "txtin");
    WriteCaptionIfSet(lblout_, result.lblout);
    showView(MicrovoltEntryView());
}

} // namespace quirsel::ui
