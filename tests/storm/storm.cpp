// SPDX-License-Identifier: MIT
#include "storm.h"

#include "support/widget_test.h"
#include "text_grammar.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace quirsel::storm {

namespace {

// Aborts the whole run when one event takes longer than a user would ever
// wait: a hang must fail the storm, not stall it.
class Watchdog {
public:
    // The thread starts inside the initializer list and reads the mutex, the flag and the time at
    // once. Members are built in declaration order, so thread_ has to stay the last one declared;
    // moved higher up, watch() could run on members not yet built.
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            // Set under the mutex, the flag cannot slip in between the loop's test of done_ and
            // its wait. Otherwise the notify could be lost and join() would sit out the rest of
            // that second.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void beat(const QString &what)
    {
        std::lock_guard lock(mutex_);
        what_ = what.toStdString();
        last_ = std::chrono::steady_clock::now();
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!done_) {
            // The wait gives up the mutex, so beat() can get in meanwhile. The limit is tested
            // about once a second, so the abort may come up to roughly a second late; an early
            // wake does no harm, as both conditions are read again.
            wake_.wait_for(lock, std::chrono::seconds(1));
            if (!done_ && std::chrono::steady_clock::now() - last_ > limit_) {
                std::fprintf(stderr, "storm: no progress for %lld s at %s\n", (long long)limit_.count(),
                             what_.c_str());
                // A thread stuck in an event cannot return a Failure, so the process ends here,
                // with that event named on stderr.
                std::abort();
            }
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::string what_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::thread thread_;
};

const QString kKeys = QStringLiteral("0123456789+-.,eEdD &HhOoabcxyz\t");

QStringList Pastes()
{
    // 3.4e38 lies just inside the range of a float and -3.5e38 just outside it; 1e308 still fits a
    // double, -1e999 does not. The empty string makes Replace clear the entry.
    return {QStringLiteral("1e308"), QStringLiteral("-1e999"), QStringLiteral("3.4e38"), QStringLiteral("-3.5e38"),
            QStringLiteral("1e-400"), QStringLiteral("&HFFFFFFFFFFFFFFFFFFFF"), QStringLiteral("&O777777777777"),
            QStringLiteral("9e999999999"), QStringLiteral("50.000002"), QStringLiteral("-0"), QString(),
            QStringLiteral("1,5"), QStringLiteral("  12 . 5"), QString(100000, QLatin1Char('9')),
            QStringLiteral("0.") + QString(100000, QLatin1Char('0')) + QStringLiteral("1"),
            QStringLiteral("1e") + QString(2000, QLatin1Char('9')), QStringLiteral("abc"), QStringLiteral("120.5")};
}

} // namespace

QString Event::describe() const
{
    switch (kind) {
    case Type:
        return QStringLiteral("type '%1' into entry %2").arg(text).arg(target);
    case Replace:
        // A paste of 100000 nines is reported as its first 20 followed by "...(100000 chars)".
        return QStringLiteral("replace entry %1 by '%2'").arg(target).arg(text.size() > 40 ? text.left(20) + QStringLiteral("...(%1 chars)").arg(text.size()) : text);
    case Backspace:
        return QStringLiteral("backspace in entry %1").arg(target);
    case Option:
        return QStringLiteral("click option %1").arg(target);
    case Button:
        return QStringLiteral("click button %1").arg(target);
    case Reopen:
        return QStringLiteral("close and reopen");
    }
    return {};
}

// The same subject, seed and count repeat the same storm, but only with the same standard library:
// the C++ standard fixes the generator's output, not the distribution's.
std::vector<Event> MakeStorm(const WindowUnderTest &subject, unsigned seed, int count)
{
    std::mt19937 random(seed);
    const QStringList pastes = Pastes();
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    std::vector<Event> events;
    events.reserve(size_t(count));
    while (int(events.size()) < count) {
        // The bounds are cumulative: of 1000 rolls 600 type, 80 replace, 140 backspace, 80 pick an
        // option, 95 a button and 5 reopen. A kind the window lacks passes its rolls down the
        // chain: without entries, a roll of 650 becomes an option click, and without options too,
        // a button click.
        const int roll = pick(1000);
        Event e{Event::Type, 0, {}};
        if (roll < 600 && !subject.entries.isEmpty()) {
            // A braced list is evaluated from left to right, so the target is drawn before the key
            // and a seed keeps its meaning.
            e = {Event::Type, pick(int(subject.entries.size())), QString(kKeys[pick(int(kKeys.size()))])};
        } else if (roll < 680 && !subject.entries.isEmpty()) {
            e = {Event::Replace, pick(int(subject.entries.size())), pastes[pick(int(pastes.size()))]};
        } else if (roll < 820 && !subject.entries.isEmpty()) {
            e = {Event::Backspace, pick(int(subject.entries.size())), {}};
        } else if (roll < 900 && subject.options > 0) {
            e = {Event::Option, pick(subject.options), {}};
        } else if (roll < 995 && !subject.buttons.isEmpty()) {
            e = {Event::Button, pick(int(subject.buttons.size())), {}};
        } else if (roll >= 995) {
            e = {Event::Reopen, 0, {}};
        } else {
            // Nothing fits this roll, so draw again. The loop still ends, because rolls from 995
            // up make a Reopen for any window.
            continue;
        }
        events.push_back(e);
    }
    return events;
}

std::optional<Failure> Run(const WindowUnderTest &subject, const std::vector<Event> &events, const NumberSymbols &symbols)
{
    subject.resetStore();
    std::unique_ptr<QDialog> window = subject.open(symbols);
    window->show();

    std::vector<test::RecordedWarning> raised;
    // The recorder writes into raised by reference, so raised is declared first and outlives it.
    test::WarningRecorder recorder([&](const test::RecordedWarning &w) { raised.push_back(w); });
    Watchdog watchdog(std::chrono::seconds(20));

    auto labels = [&] { return window->findChildren<QLabel *>(); };
    QHash<QString, QString> fixed;
    auto recordFixed = [&] {
        fixed.clear();
        for (QLabel *label : labels())
            if (!subject.writtenLabels.contains(label->objectName()))
                fixed.insert(label->objectName(), label->text());
    };
    // Taken before the first event and not again after a reopen, so later windows are held to the
    // captions of the first.
    recordFixed();
    auto captions = [&] {
        QStringList all;
        for (const QString &name : subject.keptByRefusals) {
            QLabel *label = window->findChild<QLabel *>(name);
            // Hiding or showing a label counts as a change too. A missing label still adds an
            // empty string, which keeps the list aligned with keptByRefusals.
            all << (label ? label->text() + (label->isHidden() ? QStringLiteral(" (hidden)") : QString()) : QString());
        }
        return all;
    };

    for (size_t i = 0; i < events.size(); ++i) {
        const Event &e = events[i];
        watchdog.beat(subject.name + QStringLiteral(": ") + e.describe());
        const QStringList before = captions();
        raised.clear();
        switch (e.kind) {
        case Event::Type:
        case Event::Replace:
        case Event::Backspace: {
            auto *entry = window->findChild<QLineEdit *>(subject.entries[e.target]);
            // An entry that is missing or hidden takes no input, but the checks below still run.
            if (!entry || entry->isHidden())
                break;
            if (e.kind == Event::Type) {
                QTest::keyClicks(entry, e.text);
            } else if (e.kind == Event::Backspace) {
                QTest::keyClick(entry, Qt::Key_Backspace);
            } else {
                entry->selectAll();
                entry->insert(e.text); // as a paste does
            }
            break;
        }
        case Event::Option:
            test::Click(window->findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(e.target)));
            break;
        case Event::Button:
            test::Click(window->findChild<QPushButton *>(subject.buttons[e.target]));
            break;
        case Event::Reopen:
            test::Click(window->findChild<QPushButton *>(QStringLiteral("cmdesci")));
            if (window->isVisible())
                return Failure{i, QStringLiteral("cmdesci did not close the window")};
            // The store is not reset here, so the new window opens on what the old one left. The
            // old window is destroyed only once open() has returned.
            window = subject.open(symbols);
            window->show();
            // This compares only the number of labels; the loop at the end compares their texts.
            // It counts on the unwritten labels having distinct names, since fixed holds one
            // caption for each name.
            if (fixed.size() != labels().size() - subject.writtenLabels.size())
                return Failure{i, QStringLiteral("reopened with other labels")};
            break;
        }

        for (const test::RecordedWarning &w : raised) {
            if (!subject.warnings.count({w.message, w.title}))
                return Failure{i, QStringLiteral("unexpected warning '%1' titled '%2'").arg(w.message, w.title)};
        }
        if (!raised.empty() && e.kind != Event::Option && e.kind != Event::Reopen) {
            const QStringList after = captions();
            // When one event raises several warnings, the last decides. Without a refusalWrites
            // function no change is excused.
            const bool writes = subject.refusalWrites && subject.refusalWrites(raised.back().message, after);
            if (after != before && !writes)
                return Failure{i, QStringLiteral("a refusal changed the results: %1 -> %2")
                                      .arg(before.join(QLatin1Char('|')), after.join(QLatin1Char('|')))};
        }
        for (QLabel *label : labels()) {
            const QString name = label->objectName();
            const bool ok = subject.writtenLabels.contains(name) ? subject.captionOk(name, label->text(), symbols)
                                                              : fixed.value(name) == label->text();
            if (!ok)
                return Failure{i, QStringLiteral("%1 shows '%2'").arg(name, label->text().left(80))};
        }
    }
    return std::nullopt;
}

std::vector<Event> Shrink(const WindowUnderTest &subject, std::vector<Event> events, const NumberSymbols &symbols)
{
    // Run stops at the first broken invariant, so what follows it cannot matter: a failure at
    // event 4 keeps events 0 to 4.
    if (const auto failure = Run(subject, events, symbols))
        events.resize(failure->event + 1);
    // Eight events are tried without blocks of 4, then 2, then 1; halving 1 gives 0 and ends the
    // loop. Each trial starts from a reset store, and any failure counts, not just the one first
    // seen.
    for (size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t start = 0; start < events.size();) {
            std::vector<Event> fewer(events.begin(), events.begin() + std::ptrdiff_t(start));
            fewer.insert(fewer.end(), events.begin() + std::ptrdiff_t(std::min(events.size(), start + chunk)), events.end());
            // After a successful cut start stays put, because the next block has moved into its
            // place.
            if (!fewer.empty() && Run(subject, fewer, symbols))
                events = std::move(fewer);
            else
                start += chunk;
        }
    }
    return events;
}

bool IsAnyPatternText(const QString &caption, const NumberSymbols &symbols)
{
    // The caller does not say which form the caption has, so either value of the flag will do.
    const std::string text = caption.toStdString();
    return check::IsPatternText(text, true, 6, symbols) || check::IsPatternText(text, false, 6, symbols);
}

bool IsGeneralText(const QString &caption, int digits, const NumberSymbols &symbols)
{
    return check::IsGeneralText(caption.toStdString(), digits, symbols);
}

} // namespace quirsel::storm
