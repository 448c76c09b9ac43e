// SPDX-License-Identifier: MIT
// What both start-up programs of the benchmark share: they end as soon as
// their main window has been painted once, and tell the runner when that was
// and how much memory they had held at most.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace quirsel::bench {

// This process's peak resident size in KiB (Linux), or -1.
inline long PeakResidentKiB()
{
    long kib = -1;
    if (std::FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib;
}

// Watches `window` for its first paint event. The report and the quit are
// queued, so they run once the whole frame (children and the flush to the
// platform) is done. The moment goes to standard output as nanoseconds of the
// steady clock, which is CLOCK_MONOTONIC and so the runner's clock too, and
// then the peak resident size so far in KiB, as the kernel keeps it for
// this program's own memory (VmHWM): the resource usage the runner gets at
// the end would also hold the runner's own peak, since a spawned child
// shares the runner's memory until it loads its program.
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
                    std::printf("peak-rss %ld\n", PeakResidentKiB());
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
