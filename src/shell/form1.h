// SPDX-License-Identifier: MIT
// The main menu: a borderless window whose four wide buttons open the four
// calculators modally and whose picture button ends the program. It owns
// the calculators' stored values, which live for the whole run.
#pragma once

#include "core/microvolt_level.h"
#include "core/power_level.h"
#include "core/radiated_power.h"
#include "core/signal_ratio.h"
#include "core/numbers.h"
#include "shell/banner.h"

#include <QWidget>

#include <cstdint>
#include <string_view>

namespace quirsel::ui {

class Form1 : public QWidget {
public:
    explicit Form1(NumberSymbols symbols, QWidget *parent = nullptr);

    // Draws Strng as a layered title into the window's persistent background.
    void Text3D(const QString &Strng, const QString &Fnt, std::int16_t Font_size, std::int16_t XVal,
                std::int16_t YVal, std::int16_t Depth, std::int16_t Redcol, std::int16_t Greencol,
                std::int16_t Bluecol);

    // What the window paints under its controls.
    const QImage &persistentBackground() const { return surface_.image(); }

protected:
    // A change of the application's palette (the look) draws the window
    // again in it, its controls keeping their state and the focus.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setSurfaceColour();
    void formLoad();

    // Opens the calculator of this class name modally; returns when it has
    // been closed.
    void openCalculator(std::string_view className);
    template <typename Window, typename Store>
    void openCalculator(Store &store);

    NumberSymbols symbols_;
    SignalRatioStore signalRatio_;
    PowerLevelStore powerLevel_;
    MicrovoltLevelStore microvoltLevel_;
    RadiatedPowerStore radiatedPower_;
    DrawingSurface surface_;
};

} // namespace quirsel::ui
