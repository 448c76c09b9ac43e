// SPDX-License-Identifier: MIT
#include "window_rows.h"

#include "twin.h"
#include "twin_reader.h"
#include "widgets/warning_box.h"
#include "shell/form1.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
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

// One timed opening: what a count of instructions collects (callgrind's
// --toggle-collect names it), so it is never inlined.
[[gnu::noinline]] double TimedOpening(QPushButton &opener, FrameWatch &watch, const std::function<void(QDialog &)> &atFrame)
{
    return ClickToFirstFrame(opener, watch, atFrame);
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
// The window active, the entry focused and emptied.
void ReadyToType(QDialog &window, QLineEdit &entry)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 2000))
        throw std::runtime_error(window.objectName().toStdString() + " did not become active");
    entry.setFocus(Qt::OtherFocusReason);
    entry.clear();
    QCoreApplication::processEvents();
}

double TypeKeys(QDialog &window, QLineEdit &entry, int keys)
{
    ReadyToType(window, entry);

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

void CheckNoWarnings(const std::vector<QString> &warnings, const std::string &where)
{
    if (!warnings.empty())
        throw std::runtime_error(where + " raised the warning " + warnings.front().toStdString());
}

// The place of `child` among the widgets that ReadTwin lists for `window`.
int PartIndex(const QWidget &window, const QWidget &child)
{
    return int(window.findChildren<QWidget *>().indexOf(const_cast<QWidget *>(&child)));
}

// What a keystroke leaves shown in a window's labels, by the text of the
// entry typed into: each label's caption and whether it is hidden.
struct Shown {
    int part;
    QString caption;
    bool hidden;
};
using ShownByEntry = QHash<QString, std::vector<Shown>>;

std::vector<Shown> LabelsOf(const QWidget &window)
{
    std::vector<Shown> shown;
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    for (int i = 0; i < children.size(); ++i)
        if (const auto *label = qobject_cast<const QLabel *>(children[i]))
            shown.push_back({i, label->text(), label->isHidden()});
    return shown;
}

// A calculator's twin whose entry box writes into its labels the captions
// that the program's window showed for the same entry, and shows and hides
// them as it did.
class KeystrokeTwin : public TwinDialog {
public:
    KeystrokeTwin(const TwinOutline &outline, int entry, const ShownByEntry &shown, QWidget *parent)
        : TwinDialog(outline, parent), entry_(static_cast<QLineEdit *>(part(entry))), shown_(shown)
    {
        connect(entry_, &QLineEdit::textChanged, this, &KeystrokeTwin::entryChanged);
    }
    QLineEdit *entry() const { return entry_; }

private:
    void entryChanged(const QString &text)
    {
        const auto found = shown_.constFind(text);
        if (found == shown_.constEnd())
            return;
        for (const Shown &s : *found) {
            auto *label = static_cast<QLabel *>(part(s.part));
            label->setText(s.caption);
            if (label->isHidden() != s.hidden)
                label->setVisible(!s.hidden);
        }
    }

    QLineEdit *entry_;
    const ShownByEntry &shown_;
};

// Runs `open` when `opener` is clicked, for as long as this lives.
class Opens {
public:
    Opens(QPushButton &opener, std::function<void()> open)
    {
        QObject::connect(&opener, &QPushButton::clicked, &scope_, std::move(open));
    }

private:
    QObject scope_;
};

std::string Line(const std::string &what, const QString &compared) { return "twin " + what + ": " + compared.toStdString(); }

} // namespace

std::vector<std::string> OpeningWindows()
{
    std::vector<std::string> names;
    for (const OpeningCase &c : kOpenings)
        names.push_back(c.window);
    return names;
}

std::vector<Row> WindowRows(const WindowRuns &runs)
{
    std::vector<QString> warnings;
    ui::ScopedWarningSink sink([&](const QString &message, const QString &) { warnings.push_back(message); });

    ui::Form1 menu(ItalianSymbols());
    menu.show();
    if (!QTest::qWaitForWindowExposed(&menu))
        throw std::runtime_error("the main menu was not shown");
    TwinMenu twinMenu(ReadTwin(menu));
    twinMenu.show();
    if (!QTest::qWaitForWindowExposed(&twinMenu))
        throw std::runtime_error("the menu's twin was not shown");
    FrameWatch watch;
    std::vector<Row> rows;
    const bool counting = !runs.side.empty();

    for (const OpeningCase &c : kOpenings) {
        if (runs.openings == 0)
            break;
        if (!runs.window.empty() && runs.window != c.window)
            continue;
        QPushButton &opener = ChildOf<QPushButton>(menu, c.menuButton);
        auto &twinOpener = static_cast<QPushButton &>(*twinMenu.part(PartIndex(menu, opener)));
        // The first opening warms the caches and reads the twin.
        TwinOutline outline;
        QString opened;
        ClickToFirstFrame(opener, watch, [&](QDialog &window) {
            opened = window.objectName();
            outline = ReadTwin(window);
        });
        if (opened != QLatin1String(c.window))
            throw std::runtime_error(std::string(c.menuButton) + " opened " + opened.toStdString());
        Opens twin(twinOpener, [&] {
            TwinDialog dialog(outline, &twinMenu);
            dialog.exec();
        });
        ClickToFirstFrame(twinOpener, watch);

        Row row{.what = std::string("opening ") + c.window + " (" + std::to_string(outline.parts.size())
                        + " child widgets)",
                .unit = "ms", .target = 1.10, .quirsel = {}, .baseline = {}, .skipped = {}};
        row.instructionsTarget = 1.05;
        // The first timed opening of each side is grabbed at its first
        // frame, after its time was taken; not while instructions are counted.
        QImage grabs[2];
        for (int i = 0; i < runs.openings; ++i) {
            for (const bool ofQuirsel : {i % 2 == 0, i % 2 != 0}) {
                if (counting && (runs.side == "quirsel") != ofQuirsel)
                    continue;
                QImage &grab = grabs[ofQuirsel ? 0 : 1];
                std::function<void(QDialog &)> atFrame;
                if (!counting && grab.isNull())
                    atFrame = [&grab](QDialog &window) { grab = window.grab().toImage(); };
                (ofQuirsel ? row.quirsel : row.baseline)
                    .push_back(TimedOpening(ofQuirsel ? opener : twinOpener, watch, atFrame));
            }
        }
        if (!counting) {
            bool same = false;
            row.twin = Line(c.window, CompareGrabs(grabs[0], grabs[1], &outline, same));
            row.twinIdentical = same;
        }
        CheckNoWarnings(warnings, std::string("opening ") + c.window);
        rows.push_back(std::move(row));
    }

    for (const KeystrokeCase &c : kKeystrokes) {
        if (runs.keystrokeRuns == 0)
            break;
        QPushButton &opener = ChildOf<QPushButton>(menu, c.menuButton);
        auto &twinOpener = static_cast<QPushButton &>(*twinMenu.part(PartIndex(menu, opener)));
        // The twin is read from the window made ready, with the entry
        // emptied, and what each keystroke of the cycle shows is recorded.
        TwinOutline outline;
        int entryPart = -1;
        ShownByEntry shown;
        WhileOpen(opener, [&](QDialog &window) {
            Prepare(window, c.prepare);
            auto &entry = ChildOf<QLineEdit>(window, c.entry);
            ReadyToType(window, entry);
            outline = ReadTwin(window);
            entryPart = PartIndex(window, entry);
            shown.insert(entry.text(), LabelsOf(window));
            for (const Qt::Key key : kCycle) {
                QTest::keyClick(&entry, key);
                QCoreApplication::processEvents();
                shown.insert(entry.text(), LabelsOf(window));
            }
        });
        Opens twin(twinOpener, [&] {
            KeystrokeTwin dialog(outline, entryPart, shown, &twinMenu);
            dialog.exec();
        });

        std::vector<double> times;
        QImage grabs[2];
        // Typed so far, then "12.5" more, and the window grabbed.
        auto typeAndGrab = [&](QDialog &window, QLineEdit &entry, int keys, QImage *grab) {
            times.push_back(TypeKeys(window, entry, keys));
            if (!grab)
                return;
            for (size_t k = 0; k < 4; ++k)
                QTest::keyClick(&entry, kCycle[k]);
            QCoreApplication::processEvents();
            *grab = window.grab().toImage();
        };
        auto typeIntoQuirsel = [&](int keys, QImage *grab = nullptr) {
            WhileOpen(opener, [&](QDialog &window) {
                if (window.objectName() != QLatin1String(c.window))
                    throw std::runtime_error(std::string(c.menuButton) + " opened " + window.objectName().toStdString());
                Prepare(window, c.prepare);
                typeAndGrab(window, ChildOf<QLineEdit>(window, c.entry), keys, grab);
            });
        };
        auto typeIntoTwin = [&](int keys, QImage *grab = nullptr) {
            WhileOpen(twinOpener, [&](QDialog &window) {
                typeAndGrab(window, *static_cast<KeystrokeTwin &>(window).entry(), keys, grab);
            });
        };
        typeIntoQuirsel(runs.keystrokes / 10, &grabs[0]);
        typeIntoTwin(runs.keystrokes / 10, &grabs[1]);
        times.clear();

        Row row{.what = std::string("keystroke ") + c.window + " " + c.entry + " (" + c.about + ")",
                .unit = "µs", .target = 1.10, .quirsel = {}, .baseline = {}, .skipped = {}};
        bool same = false;
        row.twin = Line(std::string(c.window) + " " + c.entry + " \"12.5\"", CompareGrabs(grabs[0], grabs[1], &outline, same));
        row.twinIdentical = same;
        for (int i = 0; i < runs.keystrokeRuns; ++i) {
            for (const bool ofQuirsel : {i % 2 == 0, i % 2 != 0}) {
                if (ofQuirsel)
                    typeIntoQuirsel(runs.keystrokes);
                else
                    typeIntoTwin(runs.keystrokes);
                (ofQuirsel ? row.quirsel : row.baseline).push_back(times.back());
            }
        }
        CheckNoWarnings(warnings, std::string("typing into ") + c.entry);
        rows.push_back(std::move(row));
    }

    return rows;
}

} // namespace quirsel::bench
