// SPDX-License-Identifier: MIT
#include "support/widget_test.h"

#include "shell/look.h"

#include <QApplication>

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
