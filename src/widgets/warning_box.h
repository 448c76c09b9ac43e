// SPDX-License-Identifier: MIT
// The warning box of every calculator, and a seam through which tests
// record warnings instead of showing them.
#pragma once

#include "core/warning_texts.h"

#include <QString>

#include <functional>

class QWidget;

namespace quirsel::ui {

// A modal box with the exclamation icon, the title, the message and one OK
// button; Enter, Esc and the close box count as OK. Returns when dismissed.
void ShowWarning(QWidget *parent, const QString &message, const QString &title);
void ShowWarning(QWidget *parent, const Warning &warning);

// While one of these lives, warnings go to its sink and no box is shown.
class ScopedWarningSink {
public:
    using Sink = std::function<void(const QString &message, const QString &title)>;
    explicit ScopedWarningSink(Sink sink);
    ~ScopedWarningSink();
    ScopedWarningSink(const ScopedWarningSink &) = delete;
    ScopedWarningSink &operator=(const ScopedWarningSink &) = delete;

private:
    Sink previous_;
};

} // namespace quirsel::ui
