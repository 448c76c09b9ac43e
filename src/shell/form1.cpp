// SPDX-License-Identifier: MIT
#include "shell/form1.h"

#include "widgets/frmdb.h"
#include "widgets/frmdbmicrovolt.h"
#include "widgets/frmdbw.h"
#include "widgets/frmerp.h"
#include "widgets/controls.h"
#include "shell/exit_icon.h"

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>

namespace quirsel::ui {

namespace {
const QColor kBackground(0xC0, 0xC0, 0xC0);
const QSize kClientSize(Px(7410), Px(5010));
} // namespace

Form1::Form1(NumberSymbols symbols, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), symbols_(std::move(symbols)),
      surface_(kClientSize, kBackground, SansFont(8.25), devicePixelRatioF())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // A tool window keeps out of the taskbar, but closing this one still ends the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(kClientSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    // The persistent background covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Built from the bottom of the stacking order up.
    MakeLabel(this, "Label1", Twips(200, 4200, 1095, 375), QStringLiteral("ZORVAN"),
              {.text = Qt::white, .font = SansFont(13.5, true)});
    MakeLabel(this, "Label2", Twips(150, 4210, 1095, 350), QStringLiteral("ZORVAN"),
              {.text = Qt::black, .font = SansFont(13.5, true), .transparent = true});
    MakeRectangle(this, "Shape1", Twips(0, 0, 7395, 5010), Qt::black, 2);

    QPushButton *cmdesci = MakeButton(this, "cmdesci", Twips(6240, 4200, 855, 495), {},
                                      {.background = QColor(0x00, 0xC0, 0xC0)});
    cmdesci->setIcon(ExitIcon());
    cmdesci->setIconSize(QSize(32, 32));
    cmdesci->setAccessibleName(QStringLiteral("ESCI"));
    const Look face{.background = kBackground};
    QPushButton *command1 = MakeButton(this, "Command1", Twips(120, 1800, 7095, 495),
                                       QStringLiteral("CALCOLA LE RELAZIONI TRA DECIBEL - TENSIONE -  POTENZA"), face);
    QPushButton *command2 =
        MakeButton(this, "Command2", Twips(120, 2400, 7095, 495),
                   QStringLiteral("EFFETTUA LA CONVERSIONE TRA DBWATT -  DBmilliWATT - WATT "), face);
    QPushButton *command3 = MakeButton(this, "Command3", Twips(120, 3000, 7095, 495),
                                       QStringLiteral("EFFETTUA LA CONVERSIONE TRA DBmicroVOLT E TENSIONE "), face);
    QPushButton *command4 = MakeButton(this, "Command4", Twips(120, 3600, 7095, 495),
                                       QStringLiteral("ATTENUAZIONE IN dB DI UNA LINEA E POTENZA IRRADIATA"), face);

    setTabOrder(command1, command2);
    setTabOrder(command2, command3);
    setTabOrder(command3, command4);
    setTabOrder(command4, cmdesci);
    command1->setFocus(Qt::OtherFocusReason);

    // The one place where each menu button opens its calculator.
    connect(command1, &QPushButton::clicked, this, [this] { openCalculator<frmdB>(signalRatio_); });
    connect(command2, &QPushButton::clicked, this, [this] { openCalculator<frmdBW>(powerLevel_); });
    connect(command3, &QPushButton::clicked, this, [this] { openCalculator<frmdBmicrovolt>(microvoltLevel_); });
    connect(command4, &QPushButton::clicked, this, [this] { openCalculator<frmERP>(radiatedPower_); });
    connect(cmdesci, &QPushButton::clicked, this, &QWidget::close);

    CentreOnScreen(this);

    formLoad();
}

void Form1::formLoad()
{
    Text3D(QStringLiteral("QUIRSEL"), QStringLiteral("Times New Roman"), 50, 1650, 200, 100, 46, 16, 146);
}

void Form1::Text3D(const QString &Strng, const QString &Fnt, std::int16_t Font_size, std::int16_t XVal,
                   std::int16_t YVal, std::int16_t Depth, std::int16_t Redcol, std::int16_t Greencol,
                   std::int16_t Bluecol)
{
    DrawLayeredText(surface_, Strng, Fnt, Font_size, XVal, YVal, Depth, Redcol, Greencol, Bluecol);
    update();
}

void Form1::paintEvent(QPaintEvent *)
{
    // The window may have gone to a screen of another density.
    surface_.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), surface_.image());
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    if (!ClickFocusedButtonOnEnter(this, event))
        QWidget::keyPressEvent(event);
}

template <typename Window, typename Store>
void Form1::openCalculator(Store &store)
{
    Window window(store, symbols_, this);
    window.exec();
}

} // namespace quirsel::ui
