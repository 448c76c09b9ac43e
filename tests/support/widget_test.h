// SPDX-License-Identifier: MIT
// What the window tests share: the program's look, finding controls by
// name, typing and clicking through the real widgets, recording the
// warnings that the windows raise, and answering modal boxes.
//
// No suite waits on a box nobody answers: RunWidgetTest turns every warning
// that no recorder takes into a failure of the running test (no box is
// shown), and answers at once, again as a failure, any other modal dialog or
// menu that comes up while no ModalAnswer waits for it (support/modal_guard.h).
#pragma once

#include "core/numbers.h"
#include "support/modal_guard.h"
#include "widgets/warning_box.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <source_location>
#include <utility>
#include <vector>

namespace quirsel::test {

struct RecordedWarning {
    QString message;
    QString title;
};

// Records every warning instead of showing a box; the innermost recorder
// alive takes them. `onWarning` runs while the warning is "open", that is
// before the handler that raised it goes on.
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

// Checks what a step raised against what it should have: nothing when
// `message` is empty, else exactly that one warning, titled `title`, after
// which the focus stands in `focusTarget` (unchecked when null). A mismatch
// fails the running test at the caller's line; returns whether all held.
bool CompareWarning(const WarningRecorder &raised, const QString &message, const QString &title,
                    const QWidget *focusTarget = nullptr,
                    std::source_location where = std::source_location::current());

// While one lives, a warning opens the real box, for a test that looks at
// the box itself; answer it with a ModalAnswer.
class ShowingRealWarnings {
public:
    ShowingRealWarnings() : sink_({}) {}

private:
    ui::ScopedWarningSink sink_;
};

// The names of the controls that take the focus, in tab order from `first`.
QStringList FocusChain(QWidget *first);

namespace detail {
void ReportMissingChild(const QWidget *window, const char *type, const char *name, const std::source_location &where);
void KeepOutOfTheWay(QWidget *standIn, const char *name);
template <typename T>
struct StandInFor {
    using type = T;
};
template <>
struct StandInFor<QAbstractButton> {
    using type = QPushButton;
};
} // namespace detail

// The child named `name`. When there is none the test fails, naming the
// control and its type, and goes on with a hidden stand-in instead of
// crashing the whole suite on a null pointer.
template <typename T>
T *Child(QWidget *window, const char *name, std::source_location where = std::source_location::current())
{
    if (T *child = window->findChild<T *>(QString::fromLatin1(name)))
        return child;
    detail::ReportMissingChild(window, T::staticMetaObject.className(), name, where);
    auto *standIn = new typename detail::StandInFor<T>::type(window);
    detail::KeepOutOfTheWay(standIn, name);
    return standIn;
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

// How a window is shown a second time while it stays open.
enum class SecondShow { HideAndShow, MinimiseAndRestore };
// Shows an open window again, as the desktop does after hiding or
// minimising it; returns whether it is exposed again.
bool ShowAgain(QWidget *window, SecondShow how);
// A column "how" (an int holding a SecondShow) with a row for each way.
void AddSecondShowRows();

// The face a control's text is drawn in, as the font database matched it
// (QFontInfo), not the name the control asks for.
struct DrawnFace {
    QString family;
    double points = 0;
    int weight = 0;

    friend bool operator==(const DrawnFace &, const DrawnFace &) = default;
};
// For QCOMPARE's message.
char *toString(const DrawnFace &face);
DrawnFace FaceDrawn(const QWidget *control);
// The faces these suites see the layouts' "MS Sans Serif" and "Times New
// Roman" drawn in: Liberation Sans and Liberation Serif, on Debian and under
// Wine (which has neither of Windows' own cuts) alike.
DrawnFace SansDrawn(double points = 8.25, bool bold = false);
DrawnFace SerifDrawn(double points);

// The colour a control shows where nothing is drawn on it, as the window's
// grabbed picture has it: at its inner corners (inside a border), the colour
// most of them show, with the controls that lie over it hidden. A hidden
// control is shown for the grab.
QColor BackgroundShown(QWidget *control);
// The share of the pixels of what lies under the control (the window's
// picture with it hidden) not in `colour` that it shows in `colour`: next to
// none for a control that lets what lies under it show through, where only
// an edge of its own text may blend to that colour.
double CoveredWith(QWidget *control, const QColor &colour);

// A caption as its pixels show it in a grabbed picture: the colour most of
// its area has (what lies under the text), the pixel that stands out most
// against it (the darkest or lightest of the ink), and their contrast ratio
// (WCAG 2.2). Antialiasing leaves a thin text's ink short of its pure colour.
struct InkMeasure {
    QColor background;
    QColor ink;
    double ratio = 1;
};
InkMeasure MeasureInk(const QImage &picture, const QRect &area);

// Every caption a window shows, by its control's name, with the area of its
// text in the window's grabbed picture (device pixels): labels inside any
// border, the text beside an option's mark, a frame's caption, the inside
// of a button or an entry box holding text, inside its edges.
struct CaptionArea {
    QString name;
    QRect area;
};
std::vector<CaptionArea> CaptionAreas(QWidget *window);

// The name screen readers announce for a control.
QString AccessibleName(QObject *object);
// Opens a label's context menu, picks the entry `entry` in it and returns
// the clipboard's text afterwards; empty when the label has no menu or the
// menu no such entry, or one greyed out (the menu is closed unpicked). A
// menu that stays open fails the test at the caller's line.
QString CopyFromContextMenu(QLabel *label, const QString &entry = QStringLiteral("Copia"),
                            std::source_location where = std::source_location::current());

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
    QLineEdit *entry(const char *name, std::source_location where = std::source_location::current()) const
    {
        return Child<QLineEdit>(window.get(), name, where);
    }
    QAbstractButton *button(const char *name, std::source_location where = std::source_location::current()) const
    {
        return Child<QAbstractButton>(window.get(), name, where);
    }
    QString caption(const char *name, std::source_location where = std::source_location::current()) const
    {
        return Child<QLabel>(window.get(), name, where)->text();
    }
    bool shown(const char *name, std::source_location where = std::source_location::current()) const
    {
        return !Child<QWidget>(window.get(), name, where)->isHidden();
    }
    QWidget *focus() const { return window->focusWidget(); }

    std::unique_ptr<Window> window;
};

// Builds the application with the program's look and runs the test object,
// with no warning box and no unanswered modal dialog left to wait on.
// `beforeLook` prepares the application before the look is applied, as a
// desktop does (its theme's palette, say).
int RunWidgetTest(int argc, char **argv, QObject *test, const std::function<void(QApplication &)> &beforeLook = {});

} // namespace quirsel::test

#define QUIRSEL_WIDGET_TEST_MAIN(TestObject)                                   \
    int main(int argc, char **argv)                                           \
    {                                                                         \
        TestObject test;                                                      \
        return quirsel::test::RunWidgetTest(argc, argv, &test);               \
    }
