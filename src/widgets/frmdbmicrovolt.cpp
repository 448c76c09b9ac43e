// SPDX-License-Identifier: MIT
#include "widgets/frmdbmicrovolt.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quirsel::ui {

frmdBmicrovolt::frmdBmicrovolt(MicrovoltLevelStore &store, const NumberSymbols &symbols, QWidget *parent)
    : CalculatorWindow("frmdBmicrovolt", QStringLiteral("dBmicrovolt RIFERITO AD IMPEDENZE DI 75 Ohm"), symbols,
                       parent),
      store_(store)
{
    setClientSizeTwips(6150, 3840);

    MakeLabel(this, "Label1", Twips(240, 120, 5655, 615),
              QStringLiteral("Il dB microvolt E' UNA UNITA' DI MISURA, USATA IN CAMPO TELEVISIVO, CHE ESPRIME IL "
                             "GUADAGNO O L' ATTENUAZIONE IN TENSIONE SU DI UN CARICO DA 75 OHM."));
    QGroupBox *frame1 =
        MakeFrame(this, "Frame1", Twips(240, 1080, 5655, 855), QStringLiteral(" Opzioni di calcolo  "));
    QRadioButton *option0 =
        MakeOption(frame1, 0, Twips(360, 360, 2415, 195), QStringLiteral("da microvolt a dBmicrovolt"));
    QRadioButton *option1 =
        MakeOption(frame1, 1, Twips(3480, 360, 2055, 195), QStringLiteral("da dBmicroV a microvolt"));
    lblinput_ = MakeLabel(this, "lblinput", Twips(360, 2280, 2775, 255), {}, {.font = SansFont(9.75)});
    lbloutput_ = MakeLabel(this, "lbloutput", Twips(360, 2880, 2775, 255), {}, {.font = SansFont(9.75)});
    lbloutput_->setVisible(false);
    txtin_ = MakeEntry(this, "txtin", Twips(3360, 2160, 1335, 375),
                       {.text = QColor(0x00, 0x00, 0xFF), .background = QColor(0xFF, 0xFF, 0xC0),
                        .font = SansFont(9.75, true)});
    lblout_ = MakeLabel(this, "lblout", Twips(3360, 2880, 2055, 255), {}, {.font = SansFont(9.75, true)});
    QPushButton *cmdesci = makeExitButton(Twips(5040, 3240, 975, 495), SansFont());
    MakeLabel(this, "Label2", Twips(360, 3360, 3735, 255),
              QStringLiteral("usare il punto del tastierino numerico per i decimali"),
              {.background = QColor(0xC0, 0xC0, 0xFF), .border = true, .alignment = Qt::AlignHCenter});

    MakeCopyable({lblinput_, lbloutput_, lblout_});
    lblinput_->setBuddy(txtin_);

    setTabOrder(option0, option1);
    setTabOrder(option1, txtin_);
    setTabOrder(txtin_, cmdesci);

    setOptionGroup({option0, option1}, [this] { option1Click(); });
    connect(txtin_, &QLineEdit::textChanged, this, &frmdBmicrovolt::txtinChange);
}

MicrovoltDirection frmdBmicrovolt::direction() const
{
    // With no option selected yet, the handler converts as the second one does.
    return selectedOption<MicrovoltDirection>().value_or(MicrovoltDirection::DecibelMicrovolts);
}

void frmdBmicrovolt::option1Click()
{
    // Recomputes 0 in the new direction when the box held text.
    txtin_->setText(QString());
    const MicrovoltCaptions captions = CaptionsFor(direction());
    lblinput_->setText(Q(captions.lblinput));
    lbloutput_->setText(Q(captions.lbloutput));
}

void frmdBmicrovolt::txtinChange()
{
    const MicrovoltLevelResult result = ConvertMicrovoltLevel(store_, direction(), S(txtin_->text()), symbols());
    warnIfRaised(result.warning, txtin_);
    WriteCaptionIfSet(lblout_, result.lblout);
    // Shown from the first change on, refused or not.
    lbloutput_->setVisible(true);
}

} // namespace quirsel::ui
