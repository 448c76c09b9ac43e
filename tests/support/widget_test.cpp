// SPDX-License-Identifier: MIT
#include "support/widget_test.h"

#include "core/layout.h"

#include "shell/look.h"
#include "support/symbol_sets.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QStyleOption>
#include <QMenu>

#include <algorithm>
#include <map>

namespace quirsel::test {

namespace {

// Charges the failure to `where` instead of to this helper. Unlike the QFAIL macro, the call holds
// no return statement, so a caller that has to stop returns by itself.
void Fail(const QString &what, const std::source_location &where)
{
    QTest::qFail(qPrintable(what), where.file_name(), int(where.line()));
}

// The class and, where it has one, the name of a widget.
QString Identify(const QWidget *widget)
{
    QString what = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        what += QLatin1Char(' ') + widget->objectName();
    return what;
}

// Takes every warning that no recorder of the test takes.
void FailUnexpectedWarning(const QString &message, const QString &title)
{
    // The sink passes on a message and a title but no source location, so the failure carries this
    // line and the two texts have to identify the warning. The two-argument arg() fills both
    // places in one pass, so a "%2" inside the message is not taken for a place to fill.
    Fail(QStringLiteral("a warning that no test expects: \"%1\": \"%2\"").arg(title, message),
         std::source_location::current());
}

} // namespace

// The sink is the last member declared, so it starts to deliver when the list and the callback
// already exist, and it goes first on destruction. Its lambda holds `this`, so the recorder has to
// stay at the address where it was built.
WarningRecorder::WarningRecorder(std::function<void(const RecordedWarning &)> onWarning)
    : onWarning_(std::move(onWarning)),
      sink_([this](const QString &message, const QString &title) {
          // Stored before the callback runs, so a callback that asks for messages() finds the
          // current warning in them. The reference it receives points into the vector: it is good
          // until clear() or until a further warning makes the vector grow.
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

// `elsewhere` is held as a plain pointer and has to outlive the recorder. The focus moves before
// `also` runs, so that callback already sees it gone from the window's control.
FocusTakingWarnings::FocusTakingWarnings(QWidget *elsewhere, std::function<void(const RecordedWarning &)> also)
    : WarningRecorder([elsewhere, also = std::move(also)](const RecordedWarning &warning) {
          elsewhere->setFocus(Qt::OtherFocusReason);
          if (also)
              also(warning);
      })
{
}

// Checks in the order count and texts, title, focus, and stops at the first mismatch, so a step
// reports one failure at most.
bool CompareWarning(const WarningRecorder &raised, const QString &message, const QString &title,
                    const QWidget *focusTarget, std::source_location where)
{
    const char *file = where.file_name();
    const int line = int(where.line());
    // Comparing whole lists checks the number of warnings as well: with "A" expected, a step that
    // raises "A" twice gives two entries against one and fails.
    const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};
    if (!QTest::qCompare(raised.messages(), expected, "raised warnings", "expected warnings", file, line))
        return false;
    if (message.isEmpty())
        return true;
    // front() has an element here: the lists matched and the expected one holds one message.
    if (!QTest::qCompare(raised.warnings().front().title, title, "warning title", "expected title", file, line))
        return false;
    if (!focusTarget)
        return true;
    // Asks the window for its own focus child instead of asking the application, so the check does
    // not depend on which window is active.
    const QWidget *focus = focusTarget->window()->focusWidget();
    if (focus == focusTarget)
        return true;
    Fail(QStringLiteral("after the warning the focus is in %1, not in %2")
             .arg(focus ? focus->objectName() : QStringLiteral("no control"), focusTarget->objectName()),
         where);
    return false;
}

namespace detail {

void ReportMissingChild(const QWidget *window, const char *type, const char *name, const std::source_location &where)
{
    Fail(QStringLiteral("no %1 named %2 in %3").arg(QLatin1String(type), QLatin1String(name), Identify(window)),
         where);
}

void KeepOutOfTheWay(QWidget *standIn, const char *name)
{
    standIn->setObjectName(QStringLiteral("stand-in for ") + QLatin1String(name));
    standIn->setFocusPolicy(Qt::NoFocus);
    standIn->hide();
}

} // namespace detail

QStringList FocusChain(QWidget *first)
{
    QStringList chain;
    QWidget *widget = first;
    // The focus chain is a ring, so the walk ends on coming back to `first`. The test stands at
    // the end because it would be true at once at the top. `first` itself is left out of the list
    // if it takes no focus.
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
    // Selects the old text, so that the first character typed replaces it.
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would send no key at all and leave the old text selected, so Delete
    // removes it.
    if (text.isEmpty()) {
        QTest::keyClick(entry, Qt::Key_Delete);
        return;
    }
    QTest::keyClicks(entry, text);
}

// The paste puts a different value in place first. If the entry holds 5 and 5 is to be typed,
// going through `first` makes the handlers work on another value in between.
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
    // Backspace removes what stands left of the cursor. With the cursor at the start it would
    // remove nothing and the loop below would not end. The loop also needs an editable entry whose
    // handlers do not refill it.
    QTest::keyClick(entry, Qt::Key_End);
    while (!entry->text().isEmpty())
        QTest::keyClick(entry, Qt::Key_Backspace);
}

// A radio button 200 wide and 20 high is clicked at (6, 10), whereas its centre (100, 10) may lie
// beyond a short caption. Other buttons are clicked at their centre.
void Click(QAbstractButton *button)
{
    // Option buttons take clicks on their indicator and caption only.
    const QPoint at = qobject_cast<QRadioButton *>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void Press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A window in which no control has the focus takes the key itself, so its own key handling can
    // still be tested.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

bool ShowActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    // False means that the window did not become active in time; nothing fails here, so the caller
    // has to check the result.
    return QTest::qWaitForWindowActive(window);
}

bool ShowAgain(QWidget *window, SecondShow how)
{
    switch (how) {
    case SecondShow::HideAndShow:
        window->hide();
        window->show();
        break;
    case SecondShow::MinimiseAndRestore:
        window->showMinimized();
        // Lets the minimising be processed before the window is restored, so that the two changes
        // do not run into one.
        QCoreApplication::processEvents();
        window->showNormal();
        break;
    }
    return QTest::qWaitForWindowExposed(window);
}

void AddSecondShowRows()
{
    // The column is an int, so a test fetches it as int and casts it back to SecondShow.
    QTest::addColumn<int>("how");
    QTest::newRow("hidden and shown") << int(SecondShow::HideAndShow);
    QTest::newRow("minimised and restored") << int(SecondShow::MinimiseAndRestore);
}

char *toString(const DrawnFace &face)
{
    // Qt Test finds this overload through the namespace of DrawnFace and frees the text with
    // delete[], which is what qstrdup's allocation calls for.
    return qstrdup(qPrintable(QStringLiteral("%1 %2 pt weight %3").arg(face.family).arg(face.points).arg(face.weight)));
}

DrawnFace FaceDrawn(const QWidget *control)
{
    const QFontInfo info(control->font());
    return {info.family(), info.pointSizeF(), info.weight()};
}

DrawnFace SansDrawn(double points, bool bold)
{
    // DrawnFace compares its points without tolerance, so `points` has to be exactly the size that
    // QFontInfo gives.
    return {QStringLiteral("Liberation Sans"), points, bold ? int(QFont::Bold) : int(QFont::Normal)};
}

DrawnFace SerifDrawn(double points) { return {QStringLiteral("Liberation Serif"), points, int(QFont::Normal)}; }

namespace {

// The window's picture with the control shown or hidden, and the controls
// made later in its parent (which lie over it) hidden; the control's box in
// it. A window too small for the control (frmdB's compact size) is grown for
// the picture.
QImage Picture(QWidget *control, bool shown, QRect &box)
{
    QWidget *window = control->window();
    // A window shown here stays shown afterwards. If it is not exposed in time, the null picture
    // tells the caller, and `box` is left as it was.
    if (!window->isVisible()) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return {};
    }
    box = QRect(control->mapTo(window, QPoint(0, 0)), control->size());
    const QSize minimum = window->minimumSize(), maximum = window->maximumSize(), size = window->size();
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. A control of 100 x
    // 30 at (10, 20) ends at (109, 49) and needs 110 x 50; a window of 90 x 60 grows to 110 x 60.
    const QSize needed = size.expandedTo(QSize(box.right() + 1, box.bottom() + 1));
    if (needed != size)
        window->setFixedSize(needed);
    // Children later in the parent's list are drawn over earlier ones. Those already hidden are
    // not collected, so that restoring the rest does not reveal them.
    QList<QWidget *> over;
    const QObjectList siblings = control->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i)
        if (auto *sibling = qobject_cast<QWidget *>(siblings[i]); sibling && !sibling->isHidden())
            over << sibling;
    for (QWidget *sibling : over)
        sibling->hide();
    // isHidden() reads the control's own flag, not whether its parents are visible, so exactly
    // that flag can be put back after the grab.
    const bool wasHidden = control->isHidden();
    control->setVisible(shown);
    const QImage picture = window->grab().toImage();
    control->setHidden(wasHidden);
    for (QWidget *sibling : over)
        sibling->show();
    if (needed != size) {
        // setFixedSize() overwrote both limits. They are restored before the resize, because the
        // fixed size would otherwise hold the window at its grown size.
        window->setMinimumSize(minimum);
        window->setMaximumSize(maximum);
        window->resize(size);
    }
    return picture;
}

QRgb At(const QImage &picture, QPoint logical)
{
    // Aims at the middle of the logical pixel, then scales to device pixels: at a ratio of 1.5, x
    // = 3 becomes 3.5 * 1.5 = 5.25 and reads column 5.
    const qreal ratio = picture.devicePixelRatio();
    return picture.pixel(int((logical.x() + 0.5) * ratio), int((logical.y() + 0.5) * ratio));
}

} // namespace

QColor BackgroundShown(QWidget *control)
{
    QRect box;
    const QImage picture = Picture(control, true, box);
    if (picture.isNull())
        return {};
    // Keeps two pixels off the left and top and three off the right and bottom: a box spanning x =
    // 10 to 109 is read at 12 and 106.
    const QRect inner = box.adjusted(2, 2, -3, -3);
    QList<QPair<QRgb, int>> votes;
    for (const QPoint corner : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        const QRgb seen = At(picture, corner);
        auto vote = std::find_if(votes.begin(), votes.end(), [&](const auto &v) { return v.first == seen; });
        if (vote == votes.end())
            votes.append({seen, 1});
        else
            ++vote->second;
    }
    // The four corners guarantee at least one vote. On a tie, max_element keeps the first entry,
    // so the colour met earliest in the corner order wins.
    return QColor(std::max_element(votes.begin(), votes.end(), [](const auto &a, const auto &b) {
                      return a.second < b.second;
                  })->first);
}

double CoveredWith(QWidget *control, const QColor &colour)
{
    QRect box;
    const QImage under = Picture(control, false, box);
    const QImage shown = Picture(control, true, box);
    // The box is in logical coordinates while pixel() wants device ones, so position and size are
    // both scaled.
    const QRect device(box.topLeft() * shown.devicePixelRatio(), box.size() * shown.devicePixelRatio());
    int other = 0, covered = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (under.pixel(x, y) != colour.rgb()) {
                // Pixels already in `colour` beneath the control are left out, since they would
                // look covered even through a transparent one. With 1000 pixels, 200 of them
                // already in the colour and 40 of the rest turned to it, the result is 40 / 800 =
                // 0.05.
                ++other;
                covered += shown.pixel(x, y) == colour.rgb();
            }
    // With nothing to judge, because everything beneath already has the colour or no picture could
    // be taken, the share is 0 and no division takes place.
    return other == 0 ? 0.0 : double(covered) / other;
}

QString AccessibleName(QObject *object)
{
    // The interface belongs to Qt's accessibility cache and is not deleted here. An object without
    // one gives an empty name.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

QString CopyFromContextMenu(QLabel *label, const QString &entry, std::source_location where)
{
    // Emptied first, so that text left from an earlier copy cannot pass for the result of this
    // one.
    QGuiApplication::clipboard()->clear();
    bool picked = false;
    // The menu runs its own event loop: answer it from there, once it is up.
    // A menu without that entry, or with it greyed out, is closed unpicked.
    const ModalAnswer answer(
        [&](QWidget *shown) {
            // A dialog that is no menu is left open on purpose: ModalAnswer then closes and
            // reports it.
            auto *menu = qobject_cast<QMenu *>(shown);
            if (!menu)
                return;
            for (QAction *action : menu->actions()) {
                // Compares the whole action text, so a mnemonic's "&" or a shortcut written into
                // it would have to be in `entry` too.
                if (action->text() == entry && action->isEnabled()) {
                    picked = true;
                    // Makes the entry current, so that Return triggers it through the menu's own
                    // key handling, which also closes the menu.
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        },
        where);
    const QPoint at = label->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &event);
    // Both conditions count: `picked` says that the entry was found, answered() that the menu
    // really closed afterwards.
    return picked && answer.answered() ? QGuiApplication::clipboard()->text() : QString();
}

void PasteInto(QLineEdit *entry, const QString &text)
{
    entry->setFocus(Qt::OtherFocusReason);
    // insert() replaces the selection, so the old text goes and the new one comes in a single
    // step. An empty `text` thus clears the entry. The clipboard is not touched.
    entry->selectAll();
    entry->insert(text);
}

// The corner includes the frame, as QWidget::move() and pos() count it, while the size leaves the
// frame out, as resize() does.
QRect Placement(const QWidget *window) { return QRect(window->frameGeometry().topLeft(), window->size()); }

NumberSymbols SymbolsByName(const QString &name) { return tests::SymbolsByName(name.toStdString()); }

InkMeasure MeasureInk(const QImage &picture, const QRect &area)
{
    // Clipping keeps pixel() within the picture. An area wholly outside it leaves nothing to
    // count, and the result is the default one with invalid colours and a ratio of 1.
    const QRect inside = area.intersected(picture.rect());
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000u];
    if (counts.empty())
        return {};
    // The map is ordered by pixel value, so of two equally frequent colours the lower value is
    // taken as the background.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    const auto rgb = [](QRgb pixel) {
        return layout::Rgb{std::uint8_t(qRed(pixel)), std::uint8_t(qGreen(pixel)), std::uint8_t(qBlue(pixel))};
    };
    // Starts with the background as its own ink, so an area of one colour reports a ratio of 1.
    // After that a single pixel is enough to become the ink, however rare its colour, if its
    // contrast is higher.
    InkMeasure measure{.background = QColor(most->first), .ink = QColor(most->first), .ratio = 1};
    for (const auto &[pixel, count] : counts) {
        const double ratio = layout::ContrastRatio(rgb(pixel), rgb(most->first));
        if (ratio > measure.ratio)
            measure = {.background = QColor(most->first), .ink = QColor(pixel), .ratio = ratio};
    }
    return measure;
}

std::vector<CaptionArea> CaptionAreas(QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    // Maps to window coordinates first and scales afterwards: at a ratio of 1.5, a logical area of
    // 30 x 10 at (10, 20) becomes 45 x 15 at (15, 30).
    const auto inWindow = [&](const QWidget *control, const QRect &rect) {
        const QRect logical(control->mapTo(window, rect.topLeft()), rect.size());
        return QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize());
    };
    std::vector<CaptionArea> areas;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // Asks whether the control would show if the window did, so the areas can be had from a
        // window that is still hidden.
        if (!control->isVisibleTo(window))
            continue;
        QRect rect;
        if (auto *label = qobject_cast<QLabel *>(control)) {
            if (label->text().trimmed().isEmpty())
                continue;
            rect = label->contentsRect();
        } else if (auto *option = qobject_cast<QRadioButton *>(control)) {
            // The style works out where the caption goes, so the mark, whose colours would disturb
            // an ink measurement, stays outside the area.
            QStyleOptionButton style;
            style.initFrom(option);
            style.text = option->text();
            rect = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        } else if (auto *frame = qobject_cast<QGroupBox *>(control)) {
            if (frame->title().trimmed().isEmpty())
                continue;
            QStyleOptionGroupBox style;
            style.initFrom(frame);
            style.text = frame->title();
            // The frame is named as well as the label so that the style lays the box out as a
            // titled one; the call below then asks for the label's part alone.
            style.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            rect = frame->style()->subControlRect(QStyle::CC_GroupBox, &style, QStyle::SC_GroupBoxLabel, frame);
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
            if (button->text().trimmed().isEmpty())
                continue;
            // Four pixels off each side keep the button's border from being counted as ink.
            rect = button->rect().adjusted(4, 4, -4, -4);
        } else if (auto *entry = qobject_cast<QLineEdit *>(control)) {
            if (entry->text().isEmpty())
                continue;
            rect = entry->rect().adjusted(4, 4, -4, -4);
        } else {
            continue;
        }
        areas.push_back({control->objectName(), inWindow(control, rect)});
    }
    return areas;
}

namespace {

// The offscreen platform says what it cannot do on every resize and raise;
// those notices are no findings of the tests and would drown them.
QtMessageHandler previousHandler = nullptr;

void QuietPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Drops warnings that start with this text and passes on the rest, including messages of
    // another type with the same beginning.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

} // namespace

int RunWidgetTest(int argc, char **argv, QObject *test, const std::function<void(QApplication &)> &beforeLook)
{
    // Installed before the application exists, so that notices from the platform's start are
    // filtered too. The earlier handler is kept because QuietPlatformNotices hands the remaining
    // messages to it.
    previousHandler = qInstallMessageHandler(QuietPlatformNotices);
    // Has to come before QApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (beforeLook)
        beforeLook(app);
    ui::ApplyClassicLook(app);
    // Declared after the application, so the guard and the sink are both gone before it is
    // destroyed. A recorder made inside a test is nested within this sink and takes the warnings
    // first.
    const ModalGuard guard(Fail);
    const ui::ScopedWarningSink unexpected(FailUnexpectedWarning);
    // qExec returns the number of failed tests, which main() hands on as the exit code, so 0 means
    // that the suite passed.
    return QTest::qExec(test, argc, argv);
}

} // namespace quirsel::test
