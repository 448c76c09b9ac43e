// SPDX-License-Identifier: MIT
// Nothing that runs the windows unattended waits on a box nobody answers:
// the window suites and the screenshot tool share this guard.
//
// While a ModalGuard lives, every modal dialog that comes up while no
// ModalAnswer waits for it, and every menu, is answered at once and
// reported, naming its class, title and text. A ModalAnswer answers the
// next dialog or menu that comes up; one its answer leaves open is closed
// and reported too. Plain Qt Widgets, without Qt Test, so that a tool can
// use it: what a report does is the guard's owner's to say (a suite fails
// the running test, the screenshot tool fails its run).
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <source_location>

class QWidget;

namespace quirsel::test {

// What a guard does with a box it had to answer: `what` says which box and
// why, `where` is the line of the test or the tool it is charged to.
using ReportFailure = std::function<void(const QString &what, const std::source_location &where)>;

// Watches the whole application while it lives; one at a time.
class ModalGuard {
public:
    explicit ModalGuard(ReportFailure report);
    ~ModalGuard();
    ModalGuard(const ModalGuard &) = delete;
    ModalGuard &operator=(const ModalGuard &) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

// Reports through the guard alive (on standard error when there is none).
void ReportThroughGuard(const QString &what, const std::source_location &where = std::source_location::current());

// A box or menu by its class, name, title and, for a message box, its text:
// QMessageBox warning "MESSAGGIO DI ERRORE": "SOLO VALORI POSITIVI".
QString DescribeBox(const QWidget *box);

// Answers the next modal dialog or menu that comes up while this lives,
// from inside its own event loop: `answer` runs once it is up. One the
// answer leaves open is closed and reported, so that nothing waits for
// ever. The calculator windows a test or the tool makes itself count as no
// such dialog.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget *modal)> answer,
                         std::source_location where = std::source_location::current());
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer &) = delete;
    ModalAnswer &operator=(const ModalAnswer &) = delete;

    // Whether the dialog came up and the answer closed it.
    bool answered() const { return answered_; }

private:
    void poll();

    std::function<void(QWidget *)> answer_;
    std::source_location where_;
    QPointer<QWidget> modalBefore_;
    QPointer<QWidget> popupBefore_;
    QTimer timer_;
    bool waiting_ = true;
    bool answered_ = false;
};

} // namespace quirsel::test
