// SPDX-License-Identifier: MIT
// What the window tests share: the program's look, finding controls by
// name, typing and clicking through the real widgets, and recording the
// warnings that the windows raise.
#pragma once

#include "core/numbers.h"
#include "widgets/warning_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quirsel::test {

struct RecordedWarning {
    QString message;
    QString title;
};

// Records every warning instead of showing a box. `onWarning` runs while the
// warning is "open", that is before the handler that raised it goes on.
class WarningRecorder {
public:
    explicit WarningRecorder(std::function<void(const RecordedWarning &)> onWarning = {});

    const std::vector<RecordedWarning> &warnings() const { return warnings_; }
    QStringList messages() const;
    void clear() { warnings_.clear(); }

private:
    std::vector<RecordedWarning> warnings_;
    std::function<void(const RecordedWarning &)> onWarning_;
    ui::ScopedWarningSink sink_;
};

// Records warnings like WarningRecorder; while one is "open" the focus
// moves to `elsewhere`, as it does into a real warning box, so a test sees
// where the window puts it afterwards.
class FocusTakingWarnings : public WarningRecorder {
public:
    explicit FocusTakingWarnings(QWidget *elsewhere, std::function<void(const RecordedWarning &)> also = {});
};

// The names of the controls that take the focus, in tab order from `first`.
QStringList FocusChain(QWidget *first);

// The child named `name`; fails the test (returns null) when there is none.
template <typename T>
T *Child(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qWarning("no control named %s", name);
    return child;
}

// Replaces the text of an entry box the way a user does: select all, then
// type key by key (each keystroke raises the box's change handler).
void TypeInto(QLineEdit *entry, const QString &text);
// Converts `first` (pasted), then types `text` key by key over it, so that
// a result rewritten with the same value can be told from one never written.
// An empty text is reached by deleting the other one.
void TypeOver(QLineEdit *entry, const QString &first, const QString &text);
// Empties an entry box with Backspace.
void ClearByKeys(QLineEdit *entry);
void Click(QAbstractButton *button);

// Presses a key the way the keyboard does: into the window's focus widget.
void Press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Shows a window and makes it the active one, as the desktop does.
bool ShowActive(QWidget *window);
// The name screen readers announce for a control.
QString AccessibleName(QObject *object);
// Opens a label's context menu, picks the entry `entry` in it and returns
// the clipboard's text afterwards; empty when the menu has no such entry.
QString CopyFromContextMenu(QLabel *label, const QString &entry = QStringLiteral("Copia"));

// Pastes a text over the whole entry: one change, whatever its length.
void PasteInto(QLineEdit *entry, const QString &text);

// The frame's position on the screen and the client size.
QRect Placement(const QWidget *window);

// The symbol set of that name (support/symbol_sets.h), for the tables' QString columns.
NumberSymbols SymbolsByName(const QString &name);

// One opening of a calculator window over a store that outlives it.
template <typename Window>
struct WindowOpening {
    template <typename Store>
    explicit WindowOpening(Store &store, const NumberSymbols &symbols = PlainSymbols())
        : window(std::make_unique<Window>(store, symbols))
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T = QLabel>
    T *operator[](const char *name) const { return Child<T>(window.get(), name); }
    QLineEdit *entry(const char *name) const { return Child<QLineEdit>(window.get(), name); }
    QAbstractButton *button(const char *name) const { return Child<QAbstractButton>(window.get(), name); }
    QString caption(const char *name) const { return Child<QLabel>(window.get(), name)->text(); }
    bool shown(const char *name) const { return !Child<QWidget>(window.get(), name)->isHidden(); }
    QWidget *focus() const { return window->focusWidget(); }

    std::unique_ptr<Window> window;
};

// Builds the application with the program's look and runs the test object.
int RunWidgetTest(int argc, char **argv, QObject *test);

} // namespace quirsel::test

#define QUIRSEL_WIDGET_TEST_MAIN(TestObject)                                   \
    int main(int argc, char **argv)                                           \
    {                                                                         \
        TestObject test;                                                      \
        return quirsel::test::RunWidgetTest(argc, argv, &test);               \
    }
