// SPDX-License-Identifier: MIT
#include "window_rows.h"

#include "bare_windows.h"
#include "widgets/warning_box.h"
#include "shell/form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace quirsel::bench {

namespace {

// Each calculator is one entry in these lists: its window, the menu button
// that opens it and, for the keystroke rows, what gets the window ready and
// the entry box that is typed into.
struct OpeningCase {
    const char *window;
    const char *menuButton;
};

// A text put into an entry box, or a click when there is no text.
struct Step {
    const char *control;
    const char *text = nullptr;
};

struct KeystrokeCase {
    const char *window;
    const char *menuButton;
    std::vector<Step> prepare;
    const char *entry;
    const char *about;
};

const OpeningCase kOpenings[] = {
    {"frmdB", "Command1"},
    {"frmdBW", "Command2"},
    {"frmdBmicrovolt", "Command3"},
    {"frmERP", "Command4"},
};

// The worked example of frmdB computes with the voltage ratio of 20 dB, and
// its entry box lies in the lower part that CALCOLA uncovers; frmdBW opens
// on "Da dBW a Watt".
const std::vector<KeystrokeCase> kKeystrokes = {
    {"frmdBW", "Command2", {}, "txtinput", "dBW conversion"},
    {"frmdB", "Command1", {{"txtinput1", "20"}, {"cmdcalcola"}}, "txtvoltesempio", "worked example"},
};

// Keys that walk an entry through "1", "12", "12.", "12.5" and back to empty.
const Qt::Key kCycle[] = {Qt::Key_1,         Qt::Key_2,         Qt::Key_Period,    Qt::Key_5,
                          Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace};

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Watches the whole application for the first paint of a dialog window and
// calls back once that frame is complete (the call is queued behind it).
class FrameWatch : public QObject {
public:
    FrameWatch() { qApp->installEventFilter(this); }

    void arm(std::function<void(QDialog &)> onFrame) { onFrame_ = std::move(onFrame); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (onFrame_ && event->type() == QEvent::Paint) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow()) {
                QMetaObject::invokeMethod(
                    dialog, [dialog, onFrame = std::move(onFrame_)] { onFrame(*dialog); }, Qt::QueuedConnection);
                onFrame_ = nullptr;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QDialog &)> onFrame_;
};

// Closes whatever modal window is still open after ten seconds, so that a
// window that never paints ends the run instead of hanging it.
class Watchdog {
public:
    Watchdog()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
                fired_ = true;
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
            });
        timer_.start(10'000);
    }
    bool fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

// Clicks `opener` and returns the time until the modal window it opens has
// shown its first frame; the window is closed right after that frame.
double ClickToFirstFrame(QPushButton &opener, FrameWatch &watch, const std::function<void(QDialog &)> &atFrame = {})
{
    std::optional<Clock::time_point> framed;
    watch.arm([&](QDialog &dialog) {
        framed = Clock::now();
        if (atFrame)
            atFrame(dialog);
        dialog.close();
    });
    Watchdog watchdog;
    const Clock::time_point clicked = Clock::now();
    QTest::mouseClick(&opener, Qt::LeftButton);
    watch.arm({});
    if (!framed || watchdog.fired())
        throw std::runtime_error(opener.objectName().toStdString() + " opened no window that painted");
    return Ms(*framed - clicked);
}

// Clicks `opener` and runs `body` while the modal window it opened is up,
// then closes that window.
void WhileOpen(QPushButton &opener, const std::function<void(QDialog &)> &body)
{
    bool ran = false;
    std::exception_ptr error;
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ran = true;
        try {
            body(*dialog);
        } catch (...) {
            error = std::current_exception();
        }
        dialog->close();
    });
    QTest::mouseClick(&opener, Qt::LeftButton);
    if (error)
        std::rethrow_exception(error);
    if (!ran)
        throw std::runtime_error(opener.objectName().toStdString() + " opened no modal window");
}

template <typename T>
T &ChildOf(QWidget &window, const char *name)
{
    T *child = window.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        throw std::runtime_error(window.objectName().toStdString() + " has no control " + name);
    return *child;
}

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget &widget) : widget_(widget) { widget.installEventFilter(this); }
    ~PaintCounter() override { widget_.removeEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &widget_;
    int count_ = 0;
};

// Types `keys` keystrokes into `entry`, each followed by the event loop's
// turn that repaints what the keystroke changed; microseconds per keystroke.
double TypeKeys(QDialog &window, QLineEdit &entry, int keys)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 2000))
        throw std::runtime_error(window.objectName().toStdString() + " did not become active");
    entry.setFocus(Qt::OtherFocusReason);
    entry.clear();
    QCoreApplication::processEvents();

    PaintCounter paints(entry);
    const Clock::time_point start = Clock::now();
    for (int k = 0; k < keys; ++k) {
        QTest::keyClick(&entry, kCycle[k % std::size(kCycle)]);
        QCoreApplication::processEvents();
    }
    const Clock::duration spent = Clock::now() - start;
    if (paints.count() < keys)
        throw std::runtime_error("keystrokes into " + entry.objectName().toStdString() + " were not all repainted");
    return Ms(spent) * 1000.0 / keys;
}

void Prepare(QDialog &window, const std::vector<Step> &steps)
{
    for (const Step &step : steps) {
        if (step.text)
            ChildOf<QLineEdit>(window, step.control).setText(QString::fromUtf8(step.text));
        else
            QTest::mouseClick(&ChildOf<QAbstractButton>(window, step.control), Qt::LeftButton);
    }
}

// A plain window with one button that opens `Dialog` modally, as the main
// menu opens a calculator.
template <typename Dialog, typename... Args>
class BareMenu {
public:
    explicit BareMenu(Args... args)
    {
        window_.resize(494, 334);
        button_ = new QPushButton(QStringLiteral("Apri"), &window_);
        button_->setObjectName(QStringLiteral("bare"));
        button_->setGeometry(8, 120, 473, 33);
        QObject::connect(button_, &QPushButton::clicked, &window_, [this, args...] {
            Dialog dialog(args..., &window_);
            dialog.exec();
        });
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_))
            throw std::runtime_error("the bare menu was not shown");
    }
    QPushButton &button() { return *button_; }

private:
    QWidget window_;
    QPushButton *button_;
};

void CheckNoWarnings(const std::vector<QString> &warnings, const std::string &where)
{
    if (!warnings.empty())
        throw std::runtime_error(where + " raised the warning " + warnings.front().toStdString());
}

} // namespace

std::vector<Row> WindowRows(const WindowRuns &runs)
{
    std::vector<QString> warnings;
    ui::ScopedWarningSink sink([&](const QString &message, const QString &) { warnings.push_back(message); });

    ui::Form1 menu(ItalianSymbols());
    menu.show();
    if (!QTest::qWaitForWindowExposed(&menu))
        throw std::runtime_error("the main menu was not shown");
    FrameWatch watch;
    std::vector<Row> rows;

    for (const OpeningCase &c : kOpenings) {
        if (runs.openings == 0)
            break;
        QPushButton &opener = ChildOf<QPushButton>(menu, c.menuButton);
        // The first opening warms the caches and takes the outline for the bare dialog.
        WindowOutline outline;
        QString opened;
        ClickToFirstFrame(opener, watch, [&](QDialog &window) {
            opened = window.objectName();
            outline = OutlineOf(window);
        });
        if (opened != QLatin1String(c.window))
            throw std::runtime_error(std::string(c.menuButton) + " opened " + opened.toStdString());
        BareMenu<BareDialog, const WindowOutline &> bare(outline);
        ClickToFirstFrame(bare.button(), watch);

        Row row{.what = std::string("opening ") + c.window + " (" + std::to_string(outline.children.size())
                        + " child widgets)",
                .unit = "ms", .target = 1.10, .quirsel = {}, .baseline = {}, .skipped = {}};
        for (int i = 0; i < runs.openings; ++i) {
            for (const bool ofQuirsel : {i % 2 == 0, i % 2 != 0}) {
                if (ofQuirsel)
                    row.quirsel.push_back(ClickToFirstFrame(opener, watch));
                else
                    row.baseline.push_back(ClickToFirstFrame(bare.button(), watch));
            }
        }
        CheckNoWarnings(warnings, std::string("opening ") + c.window);
        rows.push_back(std::move(row));
    }

    for (const KeystrokeCase &c : kKeystrokes) {
        if (runs.keystrokeRuns == 0)
            break;
        QPushButton &opener = ChildOf<QPushButton>(menu, c.menuButton);
        BareMenu<BareEntryDialog> bare;
        std::vector<double> times;
        auto typeIntoQuirsel = [&](int keys) {
            WhileOpen(opener, [&](QDialog &window) {
                if (window.objectName() != QLatin1String(c.window))
                    throw std::runtime_error(std::string(c.menuButton) + " opened " + window.objectName().toStdString());
                Prepare(window, c.prepare);
                times.push_back(TypeKeys(window, ChildOf<QLineEdit>(window, c.entry), keys));
            });
        };
        auto typeIntoBare = [&](int keys) {
            WhileOpen(bare.button(), [&](QDialog &window) {
                times.push_back(TypeKeys(window, *static_cast<BareEntryDialog &>(window).entry(), keys));
            });
        };
        typeIntoQuirsel(runs.keystrokes / 10);
        typeIntoBare(runs.keystrokes / 10);
        times.clear();

        Row row{.what = std::string("keystroke ") + c.window + " " + c.entry + " (" + c.about + ")",
                .unit = "µs", .target = 1.10, .quirsel = {}, .baseline = {}, .skipped = {}};
        for (int i = 0; i < runs.keystrokeRuns; ++i) {
            for (const bool ofQuirsel : {i % 2 == 0, i % 2 != 0}) {
                if (ofQuirsel)
                    typeIntoQuirsel(runs.keystrokes);
                else
                    typeIntoBare(runs.keystrokes);
                (ofQuirsel ? row.quirsel : row.baseline).push_back(times.back());
            }
        }
        CheckNoWarnings(warnings, std::string("typing into ") + c.entry);
        rows.push_back(std::move(row));
    }

    return rows;
}

} // namespace quirsel::bench
