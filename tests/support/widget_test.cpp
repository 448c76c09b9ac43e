// SPDX-License-Identifier: MIT
#include "support/widget_test.h"

#include "shell/look.h"
#include "support/symbol_sets.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

namespace quirsel::test {

WarningRecorder::WarningRecorder(std::function<void(const RecordedWarning &)> onWarning)
    : onWarning_(std::move(onWarning)),
      sink_([this](const QString &message, const QString &title) {
          warnings_.push_back({message, title});
          if (onWarning_)
              onWarning_(warnings_.back());
      })
{
}

QStringList WarningRecorder::messages() const
{
    QStringList list;
    for (const RecordedWarning &w : warnings_)
        list << w.message;
    return list;
}

FocusTakingWarnings::FocusTakingWarnings(QWidget *elsewhere, std::function<void(const RecordedWarning &)> also)
    : WarningRecorder([elsewhere, also = std::move(also)](const RecordedWarning &warning) {
          elsewhere->setFocus(Qt::OtherFocusReason);
          if (also)
              also(warning);
      })
{
}

QStringList FocusChain(QWidget *first)
{
    QStringList chain;
    QWidget *widget = first;
    do {
        if (widget->focusPolicy() != Qt::NoFocus)
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return chain;
}

void TypeInto(QLineEdit *entry, const QString &text)
{
    entry->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(entry, Qt::Key_Delete);
        return;
    }
    QTest::keyClicks(entry, text);
}

void TypeOver(QLineEdit *entry, const QString &first, const QString &text)
{
    PasteInto(entry, first);
    if (text.isEmpty())
        ClearByKeys(entry);
    else
        TypeInto(entry, text);
}

void ClearByKeys(QLineEdit *entry)
{
    entry->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(entry, Qt::Key_End);
    while (!entry->text().isEmpty())
        QTest::keyClick(entry, Qt::Key_Backspace);
}

void Click(QAbstractButton *button)
{
    // Option buttons take clicks on their indicator and caption only.
    const QPoint at = qobject_cast<QRadioButton *>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void Press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

bool ShowActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QString AccessibleName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

QString CopyFromContextMenu(QLabel *label, const QString &entry)
{
    QGuiApplication::clipboard()->clear();
    bool found = false;
    // The menu runs its own event loop: answer it from there, once it is up.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        answer.stop();
        for (QAction *action : menu->actions()) {
            if (action->text() == entry) {
                found = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    answer.start();
    const QPoint at = label->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &event);
    return found ? QGuiApplication::clipboard()->text() : QString();
}

void PasteInto(QLineEdit *entry, const QString &text)
{
    entry->setFocus(Qt::OtherFocusReason);
    entry->selectAll();
    entry->insert(text);
}

QRect Placement(const QWidget *window) { return QRect(window->frameGeometry().topLeft(), window->size()); }

NumberSymbols SymbolsByName(const QString &name) { return tests::SymbolsByName(name.toStdString()); }

namespace {

// The offscreen platform says what it cannot do on every resize and raise;
// those notices are no findings of the tests and would drown them.
QtMessageHandler previousHandler = nullptr;

void QuietPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

} // namespace

int RunWidgetTest(int argc, char **argv, QObject *test)
{
    previousHandler = qInstallMessageHandler(QuietPlatformNotices);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ApplyClassicLook(app);
    return QTest::qExec(test, argc, argv);
}

} // namespace quirsel::test
