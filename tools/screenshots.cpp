// SPDX-License-Identifier: MIT
// Renders every window of the program, headless, to PNG files: the main
// menu, each calculator as it opens and after a typical calculation, and a
// warning box, in the classic look (<window>.png), in the high-contrast
// look (<window>-hc.png) and in a Windows contrast theme's colours, yellow
// on black (<window>-hc-system.png). Run it with QT_SCALE_FACTOR=2 for the
// high-density pictures, which are named <window>@2x.png.
//
// It never waits on a box: one that comes up unasked while it draws a
// window is answered at once and fails the run, naming the picture it was
// drawing and the box's class, title and text (the window suites' guard).
#include "widgets/frmdb.h"
#include "widgets/frmdbmicrovolt.h"
#include "widgets/frmdbw.h"
#include "widgets/frmerp.h"
#include "widgets/locale_symbols.h"
#include "shell/form1.h"
#include "shell/look.h"
#include "support/contrast_themes.h"
#include "support/modal_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <memory>

using namespace quirsel;
using namespace quirsel::ui;

namespace {

// The looks pictured, each with its own calculators' values.
struct PicturedLook {
    const char *suffix;
    ContrastSetting setting;
};

constexpr int kLooks = 3;

// A calculator as the user meets it: opened, then after a typical calculation.
struct Calculator {
    const char *name;
    std::function<std::unique_ptr<QWidget>(int look)> open;
    std::function<void(QWidget *)> calculate;
};

template <typename Window, typename Store>
std::unique_ptr<QWidget> Open(int look)
{
    static Store stores[kLooks]; // a calculator's values live for the whole run
    return std::make_unique<Window>(stores[look], ItalianSymbols());
}

template <typename T>
T *Find(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("%s has no control named %s", qPrintable(window->objectName()), name);
    return child;
}

// Program writes raise the same change handlers as typing does.
void Type(QWidget *window, const char *entry, const QString &text) { Find<QLineEdit>(window, entry)->setText(text); }
void Press(QWidget *window, const char *button) { Find<QAbstractButton>(window, button)->click(); }

const Calculator kCalculators[] = {
    {"frmdB", Open<frmdB, SignalRatioStore>,
     [](QWidget *w) {
         Type(w, "txtinput1", "20");
         Press(w, "cmdcalcola");
         Type(w, "txtvoltesempio", "2.5");
     }},
    {"frmdBW", Open<frmdBW, PowerLevelStore>, [](QWidget *w) { Type(w, "txtinput", "3"); }},
    {"frmdBmicrovolt", Open<frmdBmicrovolt, MicrovoltLevelStore>,
     [](QWidget *w) {
         Press(w, "Option1_1");
         Type(w, "txtin", "66");
     }},
    {"frmERP", Open<frmERP, RadiatedPowerStore>,
     [](QWidget *w) {
         Type(w, "txtfrequenza", "145");
         Type(w, "txtW", "100");
         Type(w, "txtlunghezza", "20");
         Type(w, "txtnr", "2");
         Type(w, "txtguadagno", "6");
         Press(w, "cmdcalcola");
     }},
};

class Shooter {
public:
    explicit Shooter(QString folder) : folder_(std::move(folder))
    {
        const qreal ratio = qApp->devicePixelRatio();
        if (ratio != 1.0)
            suffix_ = QStringLiteral("@%1x").arg(ratio);
    }

    // `prepare` brings the window into the state pictured (a calculation, say).
    void shoot(QWidget *window, const QString &name, const std::function<void(QWidget *)> &prepare = {})
    {
        drawing_ = name;
        if (prepare)
            prepare(window);
        // Active, as a desktop makes a window it shows: the focus shows.
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
        save(window->grab(), name);
    }

    // `trigger` makes `window` raise a warning; the box is pictured and closed.
    void shootWarning(const QString &name, const std::function<void()> &trigger)
    {
        drawing_ = name;
        const test::ModalAnswer answer([&](QWidget *box) {
            save(box->grab(), name);
            box->close();
        });
        trigger();
        if (!answer.answered())
            fail(QStringLiteral("no warning box appeared"));
    }

    // Fails the run, naming the picture being drawn.
    void fail(const QString &what)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(drawing_), qPrintable(what));
        ok_ = false;
    }

    bool ok() const { return ok_; }

private:
    void save(const QPixmap &picture, const QString &name)
    {
        const QString path = QDir(folder_).filePath(name + suffix_ + QStringLiteral(".png"));
        if (picture.save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok_ = false;
        }
    }

    QString folder_;
    QString suffix_;
    QString drawing_;
    bool ok_ = true;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyClassicLook(app);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    Shooter shooter(folder);
    const test::ModalGuard guard([&](const QString &what, const std::source_location &) { shooter.fail(what); });

    const PicturedLook looks[kLooks] = {
        {"", {}}, {"-hc", {.high = true, .systemColours = std::nullopt}}, {"-hc-system", FromWindows(test::kYellowOnBlack)}};
    for (int look = 0; look < kLooks; ++look) {
        ApplyContrast(app, looks[look].setting);
        const QString suffix = QString::fromLatin1(looks[look].suffix);

        Form1 menu(ItalianSymbols());
        shooter.shoot(&menu, QStringLiteral("menu") + suffix);

        for (const Calculator &calculator : kCalculators) {
            const std::unique_ptr<QWidget> window = calculator.open(look);
            shooter.shoot(window.get(), QString::fromLatin1(calculator.name) + suffix);
            shooter.shoot(window.get(), QString::fromLatin1(calculator.name) + QStringLiteral("-calcolo") + suffix,
                          calculator.calculate);
        }

        const std::unique_ptr<QWidget> window = Open<frmdB, SignalRatioStore>(look);
        window->show();
        shooter.shootWarning(QStringLiteral("warning") + suffix, [&] {
            Type(window.get(), "txtinput1", "80");
            Press(window.get(), "cmdcalcola");
        });
    }
    return shooter.ok() ? 0 : 1;
}
