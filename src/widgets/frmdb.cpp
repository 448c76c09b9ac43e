// SPDX-License-Identifier: MIT
#include "widgets/frmdb.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quirsel::ui {

namespace {

const QString kEntryTip = QStringLiteral("inserire i dati e cliccare \"Calcola\"");

} // namespace

frmdB::frmdB(SignalRatioStore &store, const NumberSymbols &symbols, QWidget *parent)
    : CalculatorWindow("frmdB", QStringLiteral("CONVERSIONI TRA DECIBEL E VARIAZIONI DI SEGNALE"), symbols, parent),
      store_(store)
{
    setClientSizeTwips(7770, 6300);

    // Built from the bottom of the stacking order up.
    MakeLabel(this, "Label1", Twips(240, 120, 7215, 615),
              QStringLiteral("Il decibel (dB) è un'unità di misura logaritmica che indica il rapporto esistente "
                             "tra il segnale applicato all'ingresso e il segnale prelevato all'uscita di un "
                             "dispositivo. Il Decibel può esprimere un guadagno o una attenuazione."));
    lblinput1_ = MakeLabel(this, "lblinput1", Twips(360, 2640, 1095, 375), QStringLiteral("lblinput1"));
    lbloutput1_ = MakeLabel(this, "lbloutput1", Twips(3600, 2640, 1095, 375), QStringLiteral("lbloutput1"),
                            {.alignment = Qt::AlignHCenter});
    lbloutput2_ = MakeLabel(this, "lbloutput2", Twips(5160, 2640, 975, 375), QStringLiteral("lbloutput2"),
                            {.alignment = Qt::AlignHCenter});
    lblinput2_ = MakeLabel(this, "lblinput2", Twips(1920, 2640, 1095, 375), QStringLiteral("lblinput2"),
                           {.alignment = Qt::AlignHCenter});
    const Look result{.text = kLayoutGreen, .font = SansFont(8.25, true), .alignment = Qt::AlignHCenter};
    lblout1_ = MakeLabel(this, "lblout1", Twips(3600, 3360, 1095, 255), {}, result);
    lblout2_ = MakeLabel(this, "lblout2", Twips(5160, 3360, 1095, 255), {}, result);
    MakeLabel(this, "Label2", Twips(4680, 600, 2775, 255), QStringLiteral("per separare i decimali usare il punto"),
              {.text = kLayoutBlue, .background = QColor(0xC0, 0xFF, 0xFF), .border = true, .alignment = Qt::AlignHCenter});
    lblvariazione_ = MakeLabel(this, "lblvariazione", Twips(6360, 2640, 1335, 375), {}, {.text = kLayoutRed});
    MakeHorizontalLine(this, "Line1", 240, 7440, 4440, QColor(0xC0, 0xFF, 0xC0), 2);
    MakeHorizontalLine(this, "Line2", 240, 7440, 4440, Qt::black, 1);
    MakeRectangle(this, "Shape1", Twips(240, 4680, 7335, 1455), Qt::black, 1);
    MakeLabel(this, "Label3", Twips(720, 4560, 1695, 255), QStringLiteral("  Facciamo un esempio "));
    MakeLabel(this, "Label4", Twips(360, 4920, 5175, 255),
              QStringLiteral("In un dispositivo che presenta un guadagno o una attenuazione di DB :"));
    QLabel *label5 = MakeLabel(this, "Label5", Twips(360, 5280, 3495, 255),
              QStringLiteral("se si applica in ingresso una tensione di  :"));
    MakeLabel(this, "Label6", Twips(5400, 5280, 1935, 255), QStringLiteral("si ottengono in uscita :"));
    MakeLabel(this, "Label7", Twips(360, 5640, 1215, 255), QStringLiteral("in guadagno  : "));
    MakeLabel(this, "Label8", Twips(4080, 5640, 1455, 255), QStringLiteral(" in attenuazione  : "));
    label9_ = MakeLabel(this, "Label9", Twips(1800, 5640, 1335, 255), {}, {.text = kLayoutNavy});
    label10_ = MakeLabel(this, "Label10", Twips(5760, 5640, 1335, 255), {}, {.text = kLayoutNavy});
    lbldbesempio_ = MakeLabel(this, "lbldbesempio", Twips(5640, 4920, 615, 255), {},
                              {.text = kLayoutRed, .font = SansFont(8.25, true)});
    MakeLabel(this, "Label11", Twips(240, 3960, 3255, 255),
              QStringLiteral(" dopo l'inserimento cliccare su CALCOLA  --->"),
              {.text = kLayoutBlue, .background = QColor(0xFF, 0xFF, 0xFF), .border = true});

    QGroupBox *frame1 = MakeFrame(this, "Frame1", Twips(240, 840, 7215, 1575), QStringLiteral(" Opzioni di calcolo "),
                                  kLayoutGreen);
    QRadioButton *option0 = MakeOption(frame1, 0, Twips(840, 360, 6135, 195),
                                       QStringLiteral("NOTI I DECIBEL TROVARE LA VARIAZIONE IN TENSIONE E IN POTENZA"));
    QRadioButton *option1 = MakeOption(frame1, 1, Twips(840, 720, 6135, 195),
                                       QStringLiteral("NOTE LE TENSIONI DI ENTRATA E USCITA TROVARE I DECIBEL"));
    QRadioButton *option2 = MakeOption(frame1, 2, Twips(840, 1080, 6135, 195),
                                       QStringLiteral("NOTE LE POTENZE DI ENTRATA E USCITA TROVARE I DECIBEL"));
    const Look entry{.background = QColor(0xE0, 0xE0, 0xE0), .font = SansFont(9.75, true)};
    txtinput1_ = MakeEntry(this, "txtinput1", Twips(240, 3360, 1215, 375), entry, kEntryTip);
    txtinput2_ = MakeEntry(this, "txtinput2", Twips(1800, 3360, 1215, 375), entry, kEntryTip);
    QPushButton *cmdcalcola = MakeButton(this, "cmdcalcola", Twips(4560, 3840, 1335, 495), QStringLiteral("CALCOLA"),
                                         {.font = SansFont(8.25, true)});
    QPushButton *cmdesci = makeExitButton(Twips(6120, 3840, 1335, 495), SansFont());
    txtvoltesempio_ = MakeEntry(this, "txtvoltesempio", Twips(3600, 5160, 975, 405),
                                {.background = QColor(0xFF, 0xFF, 0xC0), .font = SansFont(9.75)},
                                QStringLiteral("IL CALCOLO E'  INDIPENDENTE DALL'UNITA' DI MISURA"));

    MakeCopyable({lblinput1_, lblinput2_, lbloutput1_, lbloutput2_, lblout1_, lblout2_, lblvariazione_,
                  lbldbesempio_, label9_, label10_});
    lblinput1_->setBuddy(txtinput1_);
    lblinput2_->setBuddy(txtinput2_);
    // Screen readers name each entry box by the prompt beside it.
    label5->setBuddy(txtvoltesempio_);

    setTabOrder(option0, option1);
    setTabOrder(option1, option2);
    setTabOrder(option2, txtinput1_);
    setTabOrder(txtinput1_, txtinput2_);
    setTabOrder(txtinput2_, cmdcalcola);
    setTabOrder(cmdcalcola, cmdesci);
    setTabOrder(cmdesci, txtvoltesempio_);

    setOptionGroup({option0, option1, option2}, [this] { option1Click(); });
    connect(cmdcalcola, &QPushButton::clicked, this, &frmdB::cmdcalcolaClick);
    connect(txtinput1_, &QLineEdit::textChanged, this, &frmdB::txtinput1Change);
    connect(txtvoltesempio_, &QLineEdit::textChanged, this, &frmdB::txtvoltesempioChange);

    setCompactGeometry();
}

void frmdB::setCompactGeometry() { setOuterGeometryTwips(2100, 2000, 7890, 4900); }

void frmdB::setExtendedGeometry() { setOuterGeometryTwips(2100, 1000, 7890, 6700); }

void frmdB::option1Click()
{
    const std::optional<SignalMode> mode = selectedOption<SignalMode>();
    if (!mode)
        return;
    const bool decibels = *mode == SignalMode::Decibels;
    setCompactGeometry();
    lblinput2_->setVisible(!decibels);
    txtinput2_->setVisible(!decibels);
    lbloutput2_->setVisible(decibels);
    lblout2_->setVisible(decibels);
    lblvariazione_->setVisible(false);
    switch (*mode) {
    case SignalMode::Decibels:
        lblinput1_->setText(QStringLiteral("DECIBEL"));
        lbloutput1_->setText(QStringLiteral("RAPPORTO  in TENSIONE"));
        lbloutput2_->setText(QStringLiteral("RAPPORTO in POTENZA"));
        break;
    case SignalMode::Voltages:
        lblinput1_->setText(QStringLiteral("TENSIONE ENTRATA"));
        lblinput2_->setText(QStringLiteral("TENSIONE USCITA"));
        lbloutput1_->setText(QStringLiteral("DECIBEL"));
        break;
    case SignalMode::Powers:
        lblinput1_->setText(QStringLiteral("POTENZA ENTRATA"));
        lblinput2_->setText(QStringLiteral("POTENZA USCITA"));
        lbloutput1_->setText(QStringLiteral("DECIBEL"));
        break;
    }
}

void frmdB::cmdcalcolaClick()
{
    const SignalRatioResult result = CalculateSignalRatio(store_, selectedOption<SignalMode>(),
                                                          S(txtinput1_->text()), S(txtinput2_->text()), symbols());
    warnIfRaised(result.warning, txtinput1_);
    WriteCaptionIfSet(lblout1_, result.lblout1);
    WriteCaptionIfSet(lblout2_, result.lblout2);
    if (result.extendedGeometry)
        setExtendedGeometry();
    WriteCaptionIfSet(lbldbesempio_, result.lbldbesempio);
    if (result.lblvariazione) {
        lblvariazione_->setText(Q(*result.lblvariazione));
        lblvariazione_->setVisible(true);
    }
}

void frmdB::txtinput1Change()
{
    txtvoltesempio_->setText(QString());
    lbldbesempio_->setText(QString());
}

void frmdB::txtvoltesempioChange()
{
    const ExampleResult result = CalculateExample(store_, S(txtvoltesempio_->text()), symbols());
    warnIfRaised(result.warning, txtvoltesempio_);
    WriteCaptionIfSet(label9_, result.Label9);
    WriteCaptionIfSet(label10_, result.Label10);
}

} // namespace quirsel::ui
