// SPDX-License-Identifier: MIT
#include "shell/form1.h"

#include "widgets/frmdb.h"
#include "widgets/frmdbmicrovolt.h"
#include "widgets/frmdbw.h"
#include "widgets/frmerp.h"
#include "widgets/colour_scheme.h"
#include "widgets/controls.h"
#include "widgets/layout_builder.h"
#include "widgets/locale_symbols.h"
#include "core/menu_layout.h"
#include "shell/exit_icon.h"
#include "shell/menu_background.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>

namespace quirsel::ui {

Form1::Form1(NumberSymbols symbols, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), symbols_(std::move(symbols)),
      surface_(MenuSurface(devicePixelRatioF()))
{
    setObjectName(Q(kMenuLayout.className));
    setWindowTitle(Q(kMenuLayout.title));
    // A tool window keeps out of the taskbar, but closing this one still ends the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(MenuClientSize());
    setSurfaceColour();
    // The persistent background covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);

    const BuiltControls controls = BuildControls(this, kMenuLayout);
    for (const layout::Control &control : kMenuLayout.controls) {
        // The exit picture is drawn at 32 pixels, on the button's face.
        if (control.picture == "exit") {
            auto *button = controls.get<QPushButton>(control.name);
            button->setIcon(ExitIcon());
            button->setIconSize(QSize(32, 32));
        }
        // Each menu button opens the calculator its table names.
        if (!control.opens.empty())
            connect(controls.get<QPushButton>(control.name), &QPushButton::clicked, this,
                    [this, className = control.opens] { openCalculator(className); });
    }
    controls.widget(layout::FirstShowOf(kMenuLayout).focus)->setFocus(Qt::OtherFocusReason);
    connect(controls.get<QPushButton>("cmdesci"), &QPushButton::clicked, this, &QWidget::close);

    CentreOnScreen(this);

    formLoad();
}

void Form1::setSurfaceColour()
{
    // Its colour set only where it is not the application's face: a window
    // without a palette of its own shares the application's palette object
    // with the controls that look as it does.
    if (testAttribute(Qt::WA_SetPalette))
        setPalette(QPalette());
    if (palette().color(QPalette::Window) != MenuBackgroundColor()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, MenuBackgroundColor());
        setPalette(palette);
    }
}

void Form1::formLoad()
{
    // The title, as Text3D draws it; where the build drew it at this
    // density already (in the classic look), its pixels are copied from
    // that picture.
    const DrawnArea *drawn =
        CurrentColourScheme() == ColourScheme::Classic ? DrawnMenuTitle(surface_.devicePixelRatio()) : nullptr;
    surface_.printAsDrawn(drawn, [this] { DrawMenuTitle(surface_); });
    update();
}

bool Form1::event(QEvent *event)
{
    // The look changed: once the window has taken the new palette, its
    // controls take theirs from it, and the surface and the title are drawn
    // again.
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange) {
        setSurfaceColour();
        RestyleControls(this, kMenuLayout);
        surface_ = MenuSurface(devicePixelRatioF());
        formLoad();
    }
    return done;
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

void Form1::openCalculator(std::string_view className)
{
    if (className == kSignalRatioLayout.className)
        openCalculator<frmdB>(signalRatio_);
    else if (className == kPowerLevelLayout.className)
        openCalculator<frmdBW>(powerLevel_);
    else if (className == kMicrovoltLevelLayout.className)
        openCalculator<frmdBmicrovolt>(microvoltLevel_);
    else if (className == kRadiatedPowerLayout.className)
        openCalculator<frmERP>(radiatedPower_);
}

template <typename Window, typename Store>
void Form1::openCalculator(Store &store)
{
    Window window(store, symbols_, this);
    window.exec();
}

} // namespace quirsel::ui
