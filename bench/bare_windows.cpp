// SPDX-License-Identifier: MIT
#include "bare_windows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <cstdio>

namespace quirsel::bench {

// Records the child widgets of a window as a flat list and builds plain dialogs to measure
// against. OutlineOf walks the whole widget tree and notes each widget's kind, place, caption and
// parent; BareDialog replays that list in the same order. Parents are stored as indexes into the
// list, which works because findChildren returns a parent before its descendants. BareEntryDialog
// takes no outline: it has a fixed layout and recomputes four labels whenever its entry changes.
WindowOutline OutlineOf(const QWidget &window)
{
    WindowOutline outline{window.size(), {}};
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    for (const QWidget *child : children) {
        WidgetOutline w;
        w.geometry = child->geometry();
        // The window is not in its own list of children, so indexOf gives -1 for its direct
        // children, which BareDialog reads as the dialog itself.
        w.parent = static_cast<int>(children.indexOf(child->parentWidget()));
        // qobject_cast also accepts subclasses, so a widget derived from one of these classes
        // counts as that class. One that matches none stays Plain with an empty caption.
        if (const auto *option = qobject_cast<const QRadioButton *>(child)) {
            w.kind = WidgetOutline::Kind::Option;
            w.caption = option->text();
        } else if (const auto *button = qobject_cast<const QPushButton *>(child)) {
            w.kind = WidgetOutline::Kind::Button;
            w.caption = button->text();
        } else if (qobject_cast<const QLineEdit *>(child)) {
            w.kind = WidgetOutline::Kind::Entry;
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(child)) {
            w.kind = WidgetOutline::Kind::Frame;
            w.caption = frame->title();
        } else if (const auto *label = qobject_cast<const QLabel *>(child)) {
            w.kind = WidgetOutline::Kind::Label;
            w.caption = label->text();
        }
        outline.children.push_back(w);
    }
    return outline;
}

BareDialog::BareDialog(const WindowOutline &outline, QWidget *parent) : QDialog(parent)
{
    setFixedSize(outline.size);
    std::vector<QWidget *> made;
    for (const WidgetOutline &w : outline.children) {
        // made runs parallel to outline.children, so w.parent must be below the current index: a
        // child with parent 0 goes into made[0].
        QWidget *parentWidget = w.parent < 0 ? this : made[static_cast<size_t>(w.parent)];
        QWidget *child = nullptr;
        switch (w.kind) {
        case WidgetOutline::Kind::Plain: child = new QWidget(parentWidget); break;
        case WidgetOutline::Kind::Label: child = new QLabel(w.caption, parentWidget); break;
        case WidgetOutline::Kind::Entry: child = new QLineEdit(parentWidget); break;
        case WidgetOutline::Kind::Button: child = new QPushButton(w.caption, parentWidget); break;
        case WidgetOutline::Kind::Option: child = new QRadioButton(w.caption, parentWidget); break;
        case WidgetOutline::Kind::Frame: child = new QGroupBox(w.caption, parentWidget); break;
        }
        child->setGeometry(w.geometry);
        made.push_back(child);
    }
}

BareEntryDialog::BareEntryDialog(QWidget *parent) : QDialog(parent), entry_(new QLineEdit(this))
{
    setFixedSize(400, 200);
    entry_->setGeometry(20, 20, 80, 25);
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setGeometry(20, 60 + 25 * static_cast<int>(i), 90, 17);
    }
    connect(entry_, &QLineEdit::textChanged, this, &BareEntryDialog::entryChanged);
}

void BareEntryDialog::entryChanged(const QString &text)
{
    const double level = text.toDouble();
    const double watts = std::pow(10.0, level / 10);
    const double values[4] = {level + 30, watts, std::sqrt(watts * 50), std::sqrt(watts * 75)};
    for (size_t i = 0; i < labels_.size(); ++i) {
        char caption[32];
        std::snprintf(caption, sizeof caption, "%.3f", values[i]);
        labels_[i]->setText(QString::fromLatin1(caption));
    }
}

} // namespace quirsel::bench
