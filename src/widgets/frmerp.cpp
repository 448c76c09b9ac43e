// SPDX-License-Identifier: MIT
#include "widgets/frmerp.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

namespace quirsel::ui {

namespace {

const QString kAdaptTip = QStringLiteral("IMPEDENZE DIVERSE DEVONO ESSERE ADATTATE");

} // namespace

frmERP::frmERP(RadiatedPowerStore &store, const NumberSymbols &symbols, QWidget *parent)
    : CalculatorWindow("frmERP", QStringLiteral("POTENZA EFFETTIVA IRRADIATA - E R P"), symbols, parent),
      store_(store)
{
    setClientSizeTwips(6975, 5025);

    MakeLabel(this, "Label1", Twips(240, 240, 6495, 615),
              QStringLiteral("LA POTENZA EFFETTIVA IRRADIATA E' FUNZIONE DELLA POTENZA DEL TX, DELLA FREQUENZA,  "
                             "DELLA LUNGHEZZA  E  QUALITA' DELLA LINEA,   DELLE PERDITE COMPLESSIVE E DEL GUADAGNO "
                             "DELL'ANTENNA - VIENE DENOMINATA \" E R P \""));
    QLabel *label2 = MakeLabel(this, "Label2", Twips(240, 1200, 1815, 255), QStringLiteral("FREQUENZA in MHz"));
    QLabel *label3 = MakeLabel(this, "Label3", Twips(240, 1680, 2535, 255), QStringLiteral("POTENZA D' USCITA TX in Watt"));
    QLabel *label4 = MakeLabel(this, "Label4", Twips(240, 2160, 2415, 255), QStringLiteral("LUNGHEZZA DEL COAX in mt"));
    QLabel *label5 = MakeLabel(this, "Label5", Twips(240, 2640, 2535, 255), QStringLiteral("NR. DEI CONNETTORI USATI"));
    QLabel *label6 = MakeLabel(this, "Label6", Twips(240, 3120, 3015, 495),
              QStringLiteral("GUADAGNO ISO DELL'ANTENNA in dB (dipolo 1/2 onda =  + 2.1 dB dipolo ISO)"));

    QGroupBox *frame1 = MakeFrame(this, "Frame1", Twips(4800, 1080, 1575, 2295), QStringLiteral(" Tipi di cavo "),
                                  kLayoutBlue);
    frame1->setToolTip(QStringLiteral("NATURALMENTE IMPEDENZE DIVERSE DEVONO ESSERE ADATTATE"));
    QRadioButton *option0 = MakeOption(frame1, 0, Twips(240, 360, 855, 355), QStringLiteral("RG 58"));
    QRadioButton *option1 = MakeOption(frame1, 1, Twips(240, 720, 1215, 255), QStringLiteral("RG 8 - 213"));
    QRadioButton *option2 = MakeOption(frame1, 2, Twips(240, 1080, 1095, 255), QStringLiteral("TV 6.8 mm"), kAdaptTip);

    const Look entry{.text = kLayoutBlue, .font = SansFont(9.75, true)};
    txtfrequenza_ = MakeEntry(this, "txtfrequenza", Twips(3360, 1080, 735, 375), entry);
    txtW_ = MakeEntry(this, "txtW", Twips(3360, 1560, 735, 375), entry, QStringLiteral("POTENZA MEDIA AL WATTMETRO"));
    txtlunghezza_ = MakeEntry(this, "txtlunghezza", Twips(3360, 2040, 735, 375), entry);
    txtnr_ = MakeEntry(this, "txtnr", Twips(3360, 2520, 735, 375), entry);
    txtguadagno_ = MakeEntry(this, "txtguadagno", Twips(3360, 3000, 735, 375), entry,
                             QStringLiteral("guadagno dell'ant. rispetto al dipolo isotropico"));
    // Screen readers name each entry box by the prompt beside it.
    label2->setBuddy(txtfrequenza_);
    label3->setBuddy(txtW_);
    label4->setBuddy(txtlunghezza_);
    label5->setBuddy(txtnr_);
    label6->setBuddy(txtguadagno_);

    QPushButton *cmdcalcola = MakeButton(this, "cmdcalcola", Twips(5760, 3600, 975, 495), QStringLiteral("CALCOLA"));
    QPushButton *cmdesci = makeExitButton(Twips(5760, 4320, 975, 495), SansFont());
    lblerp_ = MakeLabel(this, "lblerp", Twips(240, 3720, 4335, 255), {},
                        {.text = kLayoutRed, .font = SansFont(9.75, true)});
    QRadioButton *option3 = MakeOption(frame1, 3, Twips(240, 1440, 1095, 255), QStringLiteral("RG 217"));
    lblpt_ = MakeLabel(this, "lblpt", Twips(240, 4200, 4455, 255), {}, {.font = SansFont(9.75)});
    MakeCopyable({lblerp_, lblpt_});
    QRadioButton *option4 = MakeOption(frame1, 4, Twips(240, 1800, 1095, 255), QStringLiteral("RG 62"), kAdaptTip);
    MakeLabel(this, "Label7", Twips(240, 4560, 4455, 255),
              QStringLiteral("I RISULTATI SONO OVVIAMENTE TEORICI ED INDICATIVI"));

    // "RG 217" and "RG 62" stand in the frame with the other cables but are
    // reached by Tab only after the buttons.
    QWidget *const chain[] = {option0, option1,      option2,    txtfrequenza_, txtW_,   txtlunghezza_,
                              txtnr_,  txtguadagno_, cmdcalcola, cmdesci,       option3, option4};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    setOptionGroup({option0, option1, option2, option3, option4});
    connect(cmdcalcola, &QPushButton::clicked, this, &frmERP::cmdcalcolaClick);
}

void frmERP::cmdcalcolaClick()
{
    const std::string frequenza = S(txtfrequenza_->text());
    const std::string potenza = S(txtW_->text());
    const std::string lunghezza = S(txtlunghezza_->text());
    const std::string connettori = S(txtnr_->text());
    const std::string guadagno = S(txtguadagno_->text());
    const RadiatedPowerResult result =
        CalculateRadiatedPower(store_, {frequenza, potenza, lunghezza, connettori, guadagno},
                               selectedOption<int>(), symbols());
    warnIfRaised(result.warning, txtfrequenza_);
    WriteCaptionIfSet(lblerp_, result.lblerp);
    WriteCaptionIfSet(lblpt_, result.lblpt);
}

} // namespace quirsel::ui
