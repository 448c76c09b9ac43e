// SPDX-License-Identifier: MIT
// Builds a window's controls from its layout table (core/layout.h), with the
// control builders of controls.h as its back end, and applies the views that
// the core's decisions return. A window built so looks its controls up by
// name.
#pragma once

#include "core/layout.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QRadioButton;

namespace quirsel::ui {

QColor ToQColor(layout::Rgb rgb);
// A layout's font as its stand-in (StandInFace): "MS Sans Serif" is the
// window font (SansFont).
QFont ToQFont(const layout::Font &font);

// The controls built from a table, by name.
class BuiltControls {
public:
    // The control named `name`; a name the table lacks, or a control of
    // another class, is a fault of the program and stops it.
    QWidget *widget(std::string_view name) const;
    template <typename T>
    T *get(std::string_view name) const
    {
        T *control = qobject_cast<T *>(widget(name));
        if (!control)
            wrongClass(name);
        return control;
    }

    // The options of Option1, by index.
    const std::vector<QRadioButton *> &options() const { return options_; }

private:
    friend BuiltControls BuildControls(QWidget *window, const layout::WindowLayout &layout);
    [[noreturn]] static void wrongClass(std::string_view name);

    std::vector<std::pair<std::string_view, QWidget *>> byName_;
    std::vector<QRadioButton *> options_;
};

// Makes every control of the table in `window`, in the table's order (the
// stacking order), then names each entry by its label, makes the copyable
// labels copyable and sets the tab order. The window's own size, title and
// frame are its constructor's.
BuiltControls BuildControls(QWidget *window, const layout::WindowLayout &layout);

// Gives every control that BuildControls made in `window` the colours of
// the current scheme (colour_scheme.h), keeping its text, state and focus.
void RestyleControls(QWidget *window, const layout::WindowLayout &layout);

// Shows, hides and writes the captions a view lists, in its order.
void ApplyUpdates(const BuiltControls &controls, std::span<const layout::ControlUpdate> updates);

} // namespace quirsel::ui
