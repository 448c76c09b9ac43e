// SPDX-License-Identifier: MIT
// What every calculator window shares: a fixed dialog frame, modal opening,
// the first option selected by the focus rule when shown, closing only by
// cmdesci and the close box, warnings followed by a move of the focus.
// A window is made anew at each opening; its calculator's stored values live
// outside it and survive closing.
#pragma once

#include "core/numbers.h"
#include "core/warning_texts.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QRadioButton;

namespace quirsel::ui {

class CalculatorWindow : public QDialog {
public:
    CalculatorWindow(const char *className, const QString &caption, NumberSymbols symbols, QWidget *parent);

    const NumberSymbols &symbols() const { return symbols_; }

protected:
    // Fixes the client area at this size and centres the window on the screen.
    void setClientSizeTwips(int width, int height);
    // Sets the frame's position and the size including a classic dialog
    // frame of 4 pixels at the sides and 400 twips in height in all, so the
    // client area the layout counts on is the same on every desktop.
    void setOuterGeometryTwips(int left, int top, int width, int height);

    // The option group Option1: `onSelect` runs once for every change of the
    // selection (mouse, arrow keys, or the focus rule at opening).
    void setOptionGroup(std::vector<QRadioButton *> options, std::function<void()> onSelect = {});
    // The selected option as the computation names it (the enum whose values
    // are the options' indexes), or nothing when none is selected.
    template <typename Choice>
    std::optional<Choice> selectedOption() const
    {
        const int index = selectedIndex();
        return index < 0 ? std::nullopt : std::optional<Choice>(static_cast<Choice>(index));
    }

    // The button cmdesci, which closes the window.
    QPushButton *makeExitButton(const QRect &geometry, const QFont &font);

    // Shows the warning a computation raised, if it raised one, and then puts
    // the focus into `focusTarget`.
    void warnIfRaised(const std::optional<Warning> &warning, QWidget *focusTarget);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Index of the selected option, or -1 when none is.
    int selectedIndex() const;

    NumberSymbols symbols_;
    std::vector<QRadioButton *> options_;
    bool firstShowDone_ = false;
};

} // namespace quirsel::ui
