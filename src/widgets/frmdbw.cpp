// SPDX-License-Identifier: MIT
#include "widgets/frmdbw.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quirsel::ui {

frmdBW::frmdBW(PowerLevelStore &store, const NumberSymbols &symbols, QWidget *parent)
    : CalculatorWindow("frmdBW", QStringLiteral("Conversioni dBWatt - dBmilliWatt in Watt"), symbols, parent),
      store_(store)
{
    setClientSizeTwips(7845, 4185);

    // Built from the bottom of the stacking order up.
    const QFont bold = SansFont(8.25, true);
    MakeLabel(this, "Label1", Twips(240, 240, 7335, 255),
              QStringLiteral("Il dBWatt (dBW) e il dBmilliwatt (dBm) sono unità di misura di un guadagno o di una "
                             "attenuazione"),
              {.alignment = Qt::AlignHCenter});
    lblinput_ = MakeLabel(this, "lblinput", Twips(480, 2160, 975, 375), {}, {.font = bold});
    lbloutput1_ = MakeLabel(this, "lbloutput1", Twips(1800, 2160, 975, 375), {}, {.font = bold});
    lbloutput2_ = MakeLabel(this, "lbloutput2", Twips(3360, 2160, 975, 375), {}, {.font = bold});
    label5_ = MakeLabel(this, "Label5", Twips(4920, 1920, 975, 375), Q(kDesignLoadCaptions.Label5),
                        {.font = bold});
    label6_ = MakeLabel(this, "Label6", Twips(6480, 1920, 975, 375), Q(kDesignLoadCaptions.Label6),
                        {.font = bold});
    const Look result{.text = kLayoutBlue, .font = bold};
    lblout1_ = MakeLabel(this, "lblout1", Twips(1800, 2640, 1335, 375), {}, result);
    lblout2_ = MakeLabel(this, "lblout2", Twips(3360, 2640, 1335, 375), {}, result);
    lbl50_ = MakeLabel(this, "lbl50", Twips(4920, 2640, 1335, 375), {}, result);
    lbl75_ = MakeLabel(this, "lbl75", Twips(6480, 2640, 1215, 375), {}, result);
    label2_ = MakeLabel(this, "Label2", Twips(240, 3600, 3255, 255),
                        QStringLiteral("calcolabili da da 1 picoWatt a 100 KiloWatt"),
                        {.text = QColor(0x00, 0x00, 0xC0)});
    label2_->setVisible(false);

    QGroupBox *frame1 = MakeFrame(this, "Frame1", Twips(120, 720, 7575, 615), QStringLiteral(" Opzioni "));
    QRadioButton *option0 = MakeOption(frame1, 0, Twips(360, 240, 1815, 255), QStringLiteral("Da dBW a Watt"));
    QRadioButton *option1 = MakeOption(frame1, 1, Twips(3000, 240, 1815, 255), QStringLiteral("Da dBm a Watt"));
    QRadioButton *option2 = MakeOption(frame1, 2, Twips(5520, 240, 1575, 255), QStringLiteral("Da Watt a dBW"));
    txtinput_ = MakeEntry(this, "txtinput", Twips(360, 2640, 855, 375),
                          {.text = kLayoutBlue, .background = QColor(0xFF, 0xFF, 0xC0), .font = SansFont(9.75, true)},
                          QStringLiteral("inserisci il valore selezionato"));
    QPushButton *cmdesci = makeExitButton(Twips(6600, 3360, 1095, 615), bold);

    MakeCopyable({lblinput_, lbloutput1_, lbloutput2_, label5_, label6_, lblout1_, lblout2_, lbl50_, lbl75_});
    lblinput_->setBuddy(txtinput_);

    setTabOrder(option0, option1);
    setTabOrder(option1, option2);
    setTabOrder(option2, txtinput_);
    setTabOrder(txtinput_, cmdesci);

    setOptionGroup({option0, option1, option2}, [this] { option1Click(); });
    connect(txtinput_, &QLineEdit::textChanged, this, &frmdBW::txtinputChange);
}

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
    txtinput_->setText(QString());
    const PowerUnitCaptions captions =
        SelectPowerConversion(*conversion, {S(label5_->text()), S(label6_->text())});
    lblinput_->setText(Q(captions.lblinput));
    lbloutput1_->setText(Q(captions.lbloutput1));
    lbloutput2_->setText(Q(captions.lbloutput2));
    label2_->setVisible(captions.showLabel2);
    if (captions.loadCaptions)
        setLoadCaptions(*captions.loadCaptions);
}

void frmdBW::txtinputChange()
{
    const PowerLevelResult result =
        ConvertPowerLevel(store_, selectedOption<PowerConversion>(), S(txtinput_->text()), symbols());
    warnIfRaised(result.warning, txtinput_);
    WriteCaptionIfSet(lblout1_, result.lblout1);
    WriteCaptionIfSet(lblout2_, result.lblout2);
    WriteCaptionIfSet(lbloutput2_, result.lbloutput2);
    if (result.loadCaptions)
        setLoadCaptions(*result.loadCaptions);
    WriteCaptionIfSet(lbl50_, result.lbl50);
    WriteCaptionIfSet(lbl75_, result.lbl75);
}

} // namespace quirsel::ui
