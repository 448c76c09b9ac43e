// SPDX-License-Identifier: MIT
#include "widgets/warning_box.h"

#include <QMessageBox>

#include <utility>

namespace quirsel::ui {

namespace {

// Shows a warning in a modal box, or hands its texts to a sink when one is installed. Both
// ShowWarning overloads reach the same check.
ScopedWarningSink::Sink &CurrentSink()
{
    static ScopedWarningSink::Sink sink;
    return sink;
}

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

void ShowWarning(QWidget *parent, const QString &message, const QString &title)
{
    // An empty std::function tests false, so the box is the default.
    if (const auto &sink = CurrentSink()) {
        sink(message, title);
        return;
    }
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("warning"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Screen readers announce an alert by its name and description.
    box.setAccessibleName(title);
    box.setAccessibleDescription(message);
    box.exec();
}

void ShowWarning(QWidget *parent, const Warning &warning)
{
    ShowWarning(parent, FromView(warning.message), FromView(warning.title));
}

// Keeps the sink it replaces, so scopes can nest; they must end in reverse order for the right one
// to come back.
ScopedWarningSink::ScopedWarningSink(Sink sink) : previous_(std::exchange(CurrentSink(), std::move(sink))) {}

ScopedWarningSink::~ScopedWarningSink() { CurrentSink() = std::move(previous_); }

} // namespace quirsel::ui
