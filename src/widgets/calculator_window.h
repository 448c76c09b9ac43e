// SPDX-License-Identifier: MIT
// What every calculator window shares: a fixed dialog frame, modal opening,
// the first option selected by the focus rule when shown, closing only by
// cmdesci and the close box, warnings followed by a move of the focus.
// A window is made anew at each opening; its calculator's stored values live
// outside it and survive closing.
#pragma once

#include "core/layout.h"
#include "core/numbers.h"
#include "core/warning_texts.h"
#include "widgets/layout_builder.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace quirsel::ui {

class CalculatorWindow : public QDialog {
public:
    // Builds the window and its controls from its layout table; cmdesci
    // closes it. A window with outer geometries takes the first.
    CalculatorWindow(const layout::WindowLayout &layout, NumberSymbols symbols, QWidget *parent);

    const NumberSymbols &symbols() const { return symbols_; }

protected:
    // The control of the table named `name`.
    template <typename T>
    T *control(std::string_view name) const
    {
        return controls_.template get<T>(name);
    }

    // Puts the window, at its fixed size, at the outer geometry of the table
    // named `name`: the size includes a classic dialog frame of 4 pixels at
    // the sides and 400 twips in height in all, so the client area the
    // layout counts on is the same on every desktop.
    void setOuterGeometry(std::string_view name);

    // `onSelect` runs once for every change of the selection of Option1
    // (mouse, arrow keys, or the first-show rule at opening).
    void onOptionSelected(std::function<void()> onSelect);
    // The selected option as the computation names it (the enum whose values
    // are the options' indexes), or nothing when none is selected.
    template <typename Choice>
    std::optional<Choice> selectedOption() const
    {
        const int index = selectedIndex();
        return index < 0 ? std::nullopt : std::optional<Choice>(static_cast<Choice>(index));
    }

    // Empties the entry that the table says a change of option empties, if
    // any; its change handler runs.
    void emptyOptionEntry();

    // Shows what a decision of the core returned: the outer geometry it
    // names, then its updates in order.
    void showView(const layout::View &view);

    // Shows the warning a computation raised, if it raised one, and then puts
    // the focus where the table says for a warning of `source`'s handler.
    void warnIfRaised(const std::optional<Warning> &warning, std::string_view source);

    void showEvent(QShowEvent *event) override;
    // A change of the application's palette restyles every control.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Fixes the client area at this size and centres the window on the screen.
    void setClientSizeTwips(int width, int height);
    void setOuterGeometryTwips(int left, int top, int width, int height);
    // Index of the selected option, or -1 when none is.
    int selectedIndex() const;

    const layout::WindowLayout &layout_;
    NumberSymbols symbols_;
    BuiltControls controls_;
    bool firstShowDone_ = false;
};

} // namespace quirsel::ui
