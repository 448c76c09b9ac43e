// SPDX-License-Identifier: MIT
// What both start-up programs of the benchmark share: they end as soon as
// their main window has been painted once, and tell the runner when that was.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace quirsel::bench {

// Watches `window` for its first paint event. The report and the quit are
// queued, so they run once the whole frame (children and the flush to the
// platform) is done. The moment goes to standard output as nanoseconds of the
// steady clock, which is CLOCK_MONOTONIC and so the runner's clock too.
// With QUIRSEL_BENCH_GRAB set (the runner's check, never a timed run), the
// window as it shows then is also saved as a PNG file of that name.
class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QWidget &window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                this,
                [window = static_cast<QWidget *>(watched)] {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::printf("first-frame %lld\n",
                                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                    std::fflush(stdout);
                    if (const QString grab = qEnvironmentVariable("QUIRSEL_BENCH_GRAB"); !grab.isEmpty())
                        window->grab().save(grab, "PNG");
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace quirsel::bench
