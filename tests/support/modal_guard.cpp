// SPDX-License-Identifier: MIT
#include "support/modal_guard.h"

#include "widgets/calculator_window.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>

#include <cstdio>
#include <utility>

namespace quirsel::test {

namespace {

// ModalAnswers alive that still wait for their dialog.
int waitingAnswers = 0;

ReportFailure &CurrentReport()
{
    static ReportFailure report;
    return report;
}

// A calculator window that a test or the tool made and showed itself, with
// no window that opened it: the thing under test, not a box to answer.
bool IsOwnWindow(const QWidget *window)
{
    return dynamic_cast<const ui::CalculatorWindow *>(window) && !window->parentWidget();
}

// Ends a dialog's or a menu's event loop, whatever its buttons and close handling say.
void Dismiss(QWidget *box)
{
    if (auto *dialog = qobject_cast<QDialog *>(box))
        dialog->done(QDialog::Rejected);
    else
        box->close();
}

} // namespace

QString DescribeBox(const QWidget *box)
{
    QString what = QString::fromLatin1(box->metaObject()->className());
    if (!box->objectName().isEmpty())
        what += QLatin1Char(' ') + box->objectName();
    what += QStringLiteral(" \"%1\"").arg(box->windowTitle());
    if (const auto *message = qobject_cast<const QMessageBox *>(box))
        what += QStringLiteral(": \"%1\"").arg(message->text());
    return what;
}

void ReportThroughGuard(const QString &what, const std::source_location &where)
{
    if (const ReportFailure &report = CurrentReport())
        report(what, where);
    else
        std::fprintf(stderr, "%s:%u: %s\n", where.file_name(), unsigned(where.line()), qPrintable(what));
}

// Answers at once every modal dialog and every menu that no ModalAnswer
// waits for, and reports it.
class ModalGuard::Filter : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The platform's own show that follows, and one after a restore, are no new dialogs.
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType() || waitingAnswers > 0)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const char *kind = nullptr;
        if (qobject_cast<QMenu *>(widget))
            kind = "a menu";
        else if (qobject_cast<QDialog *>(widget) && widget->isWindow() && widget->isModal() && !IsOwnWindow(widget))
            kind = "a modal dialog";
        if (!kind)
            return false;
        ReportThroughGuard(
            QStringLiteral("%1 that nobody answers came up: %2").arg(QLatin1String(kind), DescribeBox(widget)));
        // Shown by exec(), whose event loop starts right after: answer it from there.
        const QPointer<QWidget> box(widget);
        QTimer::singleShot(0, widget, [box] {
            if (box)
                Dismiss(box);
        });
        return false;
    }
};

ModalGuard::ModalGuard(ReportFailure report) : filter_(std::make_unique<Filter>())
{
    CurrentReport() = std::move(report);
    QApplication::instance()->installEventFilter(filter_.get());
}

ModalGuard::~ModalGuard() { CurrentReport() = {}; }

ModalAnswer::ModalAnswer(std::function<void(QWidget *modal)> answer, std::source_location where)
    : answer_(std::move(answer)), where_(where), modalBefore_(QApplication::activeModalWidget()),
      popupBefore_(QApplication::activePopupWidget())
{
    ++waitingAnswers;
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(0);
}

ModalAnswer::~ModalAnswer()
{
    if (waiting_)
        --waitingAnswers;
}

void ModalAnswer::poll()
{
    QWidget *box = QApplication::activePopupWidget();
    if (!box || box == popupBefore_) {
        box = QApplication::activeModalWidget();
        if (!box || box == modalBefore_ || IsOwnWindow(box))
            return;
    }
    timer_.stop();
    waiting_ = false;
    --waitingAnswers;
    const QPointer<QWidget> open(box);
    answer_(box);
    if (open && open->isVisible()) {
        ReportThroughGuard(QStringLiteral("the answer left ") + DescribeBox(open) + QStringLiteral(" open"), where_);
        Dismiss(open);
        return;
    }
    answered_ = true;
}

} // namespace quirsel::test
