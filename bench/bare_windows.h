// SPDX-License-Identifier: MIT
// The bare Qt baselines of the in-process rows.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;

namespace quirsel::bench {

// The child widgets of a window, parents before children: the Qt class each
// one is built on, its parent (-1 for the window), its place and caption.
struct WidgetOutline {
    enum class Kind { Plain, Label, Entry, Button, Option, Frame };
    Kind kind = Kind::Plain;
    int parent = -1;
    QRect geometry;
    QString caption;
};

struct WindowOutline {
    QSize size;
    std::vector<WidgetOutline> children;
};

WindowOutline OutlineOf(const QWidget &window);

// A plain QDialog with the same number and kinds of child widgets in the
// same places with the same captions, and nothing else: no look of its own,
// no handlers.
class BareDialog : public QDialog {
public:
    BareDialog(const WindowOutline &outline, QWidget *parent);
};

// A plain QLineEdit whose change handler formats four numbers with snprintf
// into four QLabels.
class BareEntryDialog : public QDialog {
public:
    explicit BareEntryDialog(QWidget *parent);
    QLineEdit *entry() const { return entry_; }

private:
    void entryChanged(const QString &text);

    QLineEdit *entry_;
    std::array<QLabel *, 4> labels_{};
};

} // namespace quirsel::bench
