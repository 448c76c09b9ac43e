// SPDX-License-Identifier: MIT
// The program following the freedesktop settings portal's contrast setting,
// through a portal of the test's own on a private session bus: a
// dbus-daemon that tests/shell/private-bus.sh starts for the test (its
// address in QUIRSEL_PORTAL_TEST_BUS), on which the test serves
// org.freedesktop.portal.Settings exactly as documented (ReadOne; Read,
// whose value comes in a further variant; ReadAll; the SettingChanged
// signal). Debian 12's xdg-desktop-portal (1.16) started by a plain session
// bus offers no Settings interface at all, so the real one cannot serve it
// here (docs/testing.md).
//
// Run with QUIRSEL_PORTAL_BUS=none, the test points the program at a socket
// that is not there: the test for no bus at all.
#include "widgets/frmdb.h"
#include "shell/contrast.h"
#include "shell/form1.h"
#include "shell/look.h"
#include "support/widget_test.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace quirsel;
using namespace quirsel::test;

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("contrast");

bool NoBus() { return qEnvironmentVariable("QUIRSEL_PORTAL_BUS") == QLatin1String("none"); }

// What the portal answers to the first question.
enum class Serves {
    One,      // ReadOne: 1
    Zero,     // ReadOne: 0
    OnlyRead, // a portal before version 2: no ReadOne; Read gives 1 in a further variant
    Yes,      // ReadOne: the string "yes"
    Seven,    // ReadOne: 7
    Late,     // ReadOne: 1, a while after the question
    Never,    // no answer to anything
};
using SettingsMap = QMap<QString, QVariantMap>;

// The portal's Settings interface on its own connection to the private bus.
class FakePortal : public QDBusVirtualObject {
public:
    explicit FakePortal(const QString &address)
        : connection_(QDBusConnection::connectToBus(address, QStringLiteral("fake-portal")))
    {
        qDBusRegisterMetaType<SettingsMap>();
        if (!connection_.registerService(kService)
            || !connection_.registerVirtualObject(kPath, this, QDBusConnection::SingleNode))
            qWarning("cannot serve the portal: %s", qPrintable(connection_.lastError().message()));
    }
    ~FakePortal() override { QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal")); }

    void serve(Serves serves, uint value = 1)
    {
        serves_ = serves;
        value_ = value;
        asked_.clear();
    }
    // The methods asked for, in order.
    const QStringList &asked() const { return asked_; }

    void change(const QString &key, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        signal << kNamespace << key << QVariant::fromValue(QDBusVariant(value));
        connection_.send(signal);
    }

    QString introspect(const QString &) const override
    {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.portal.Settings\">"
            "<method name=\"ReadAll\"><arg type=\"as\" name=\"namespaces\" direction=\"in\"/>"
            "<arg type=\"a{sa{sv}}\" name=\"value\" direction=\"out\"/></method>"
            "<method name=\"Read\"><arg type=\"s\" name=\"namespace\" direction=\"in\"/>"
            "<arg type=\"s\" name=\"key\" direction=\"in\"/><arg type=\"v\" name=\"value\" direction=\"out\"/></method>"
            "<method name=\"ReadOne\"><arg type=\"s\" name=\"namespace\" direction=\"in\"/>"
            "<arg type=\"s\" name=\"key\" direction=\"in\"/><arg type=\"v\" name=\"value\" direction=\"out\"/></method>"
            "<signal name=\"SettingChanged\"><arg type=\"s\" name=\"namespace\"/><arg type=\"s\" name=\"key\"/>"
            "<arg type=\"v\" name=\"value\"/></signal>"
            "<property name=\"version\" type=\"u\" access=\"read\"/></interface>");
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != kInterface)
            return false;
        const QString method = message.member();
        asked_ << method;
        if (serves_ == Serves::Never)
            return true;
        const QVariantList args = message.arguments();
        const auto reply = [&](const QVariant &value) {
            connection.send(message.createReply(QVariantList{QVariant::fromValue(QDBusVariant(value))}));
        };
        if (method == QLatin1String("ReadAll")) {
            SettingsMap all;
            all[kNamespace][kKey] = value();
            connection.send(message.createReply(QVariantList{QVariant::fromValue(all)}));
            return true;
        }
        if ((method != QLatin1String("ReadOne") && method != QLatin1String("Read")) || args.size() != 2
            || (serves_ == Serves::OnlyRead && method == QLatin1String("ReadOne"))) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method")));
            return true;
        }
        if (args.at(0).toString() != kNamespace || args.at(1).toString() != kKey) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("no such setting")));
            return true;
        }
        // Read gives the value in a further variant.
        const QVariant answer = method == QLatin1String("Read") ? QVariant::fromValue(QDBusVariant(value())) : value();
        if (serves_ == Serves::Late) {
            QTimer::singleShot(400, [message, connection, answer] {
                connection.send(message.createReply(QVariantList{QVariant::fromValue(QDBusVariant(answer))}));
            });
            return true;
        }
        reply(answer);
        return true;
    }

private:
    QVariant value() const
    {
        switch (serves_) {
        case Serves::Yes:
            return QStringLiteral("yes");
        case Serves::Seven:
            return uint(7);
        case Serves::Zero:
            return uint(0);
        default:
            return value_;
        }
    }

    QDBusConnection connection_;
    Serves serves_ = Serves::One;
    uint value_ = 1;
    QStringList asked_;
};

// The private bus, given before the application, and the portal on it.
struct Bus {
    QTemporaryDir folder;
    QString address;
};
Bus *theBus = nullptr;
FakePortal *thePortal = nullptr;

// The program's wiring, as it starts: the menu, the setting followed, the
// menu shown; the question goes out after its first frame.
struct Program {
    Program()
    {
        ui::FollowSystemContrast(*qApp, contrast, *menu);
        QElapsedTimer clock;
        clock.start();
        menu->show();
        if (!QTest::qWaitForWindowExposed(menu.get()))
            qWarning("the menu was not exposed");
        QCoreApplication::processEvents();
        startedIn = clock.elapsed();
    }
    ~Program() { ui::ApplyContrast(*qApp, {}); }

    QColor face() const
    {
        const QImage picture = menu->grab().toImage();
        return picture.pixelColor(picture.width() - 6, picture.height() - 6);
    }

    std::unique_ptr<ui::Form1> menu = std::make_unique<ui::Form1>(PlainSymbols());
    ui::SystemContrast contrast;
    qint64 startedIn = 0;
};

const QColor kClassicFace(0xC0, 0xC0, 0xC0);
const QColor kHighContrastFace(0xFF, 0xFF, 0xFF);

// Lets the event loop run for `ms`, long enough for a reply to come through.
void Settle(int ms = 300) { QTest::qWait(ms); }

} // namespace

Q_DECLARE_METATYPE(Serves)

class tst_Portal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void takes_the_first_answer_without_waiting_data();
    void takes_the_first_answer_without_waiting();
    void late_answer_is_applied_when_it_comes();
    void change_while_a_calculator_is_open_restyles_it_at_once();
    void no_bus_gives_the_classic_look_at_once();
};

void tst_Portal::initTestCase()
{
    if (NoBus())
        return;
    QVERIFY2(theBus && !theBus->address.isEmpty(),
             "no private bus: run the test through tests/shell/private-bus.sh, as ctest does");
    thePortal = new FakePortal(theBus->address);
}

void tst_Portal::cleanupTestCase()
{
    delete thePortal;
    thePortal = nullptr;
}

void tst_Portal::takes_the_first_answer_without_waiting_data()
{
    QTest::addColumn<Serves>("serves");
    QTest::addColumn<bool>("high");
    QTest::addColumn<QStringList>("asked");
    const QStringList readOne{"ReadOne"};
    QTest::newRow("1") << Serves::One << true << readOne;
    QTest::newRow("0") << Serves::Zero << false << readOne;
    QTest::newRow("older portal: Read, 1 in a further variant")
        << Serves::OnlyRead << true << QStringList{"ReadOne", "Read"};
    QTest::newRow("yes") << Serves::Yes << false << readOne;
    QTest::newRow("7") << Serves::Seven << false << readOne;
    QTest::newRow("never answers") << Serves::Never << false << readOne;
}

void tst_Portal::takes_the_first_answer_without_waiting()
{
    if (NoBus())
        QSKIP("this run has no bus");
    QFETCH(Serves, serves);
    QFETCH(bool, high);
    QFETCH(QStringList, asked);
    thePortal->serve(serves);
    const Program program;
    // The menu came up in the classic look at once, whatever the portal does.
    QVERIFY2(program.startedIn < 2000, qPrintable(QString::number(program.startedIn)));
    QTRY_COMPARE(thePortal->asked(), asked);
    Settle();
    QCOMPARE(program.contrast.current().high, high);
    QCOMPARE(program.face(), high ? kHighContrastFace : kClassicFace);
}

void tst_Portal::late_answer_is_applied_when_it_comes()
{
    if (NoBus())
        QSKIP("this run has no bus");
    thePortal->serve(Serves::Late);
    const Program program;
    QTRY_COMPARE(thePortal->asked(), QStringList{"ReadOne"});
    QCOMPARE(program.face(), kClassicFace);
    QTRY_COMPARE(program.face(), kHighContrastFace);
}

// The program started with a portal that answers 1; the setting changes
// while a calculator is open, in use, and back.
void tst_Portal::change_while_a_calculator_is_open_restyles_it_at_once()
{
    if (NoBus())
        QSKIP("this run has no bus");
    thePortal->serve(Serves::One);
    const Program program;
    QTRY_COMPARE(program.face(), kHighContrastFace);

    SignalRatioStore store;
    ui::frmdB calculator(store, PlainSymbols());
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    TypeInto(Child<QLineEdit>(&calculator, "txtinput1"), "20");
    Click(Child<QAbstractButton>(&calculator, "cmdcalcola"));
    auto *example = Child<QLineEdit>(&calculator, "txtvoltesempio");
    TypeInto(example, "2.5");
    QCOMPARE(calculator.focusWidget(), example);
    auto *result = Child<QLabel>(&calculator, "lblout1");
    const auto resultColour = [&] { return result->palette().color(QPalette::WindowText); };
    QCOMPARE(resultColour(), QColor(0x00, 0x50, 0x00));
    const auto state = [&] {
        return QStringList{Child<QLineEdit>(&calculator, "txtinput1")->text(), example->text(), result->text(),
                           Child<QLabel>(&calculator, "Label9")->text(), calculator.focusWidget()->objectName()};
    };
    const QStringList before = state();
    QCOMPARE(before.at(2), QString("10."));

    thePortal->change(kKey, uint(0));
    QTRY_COMPARE(resultColour(), QColor(0x00, 0x80, 0x00));
    QCOMPARE(program.face(), kClassicFace);
    QCOMPARE(state(), before);

    // Another key of the namespace changes nothing; the key back to 1
    // restyles again; a value of another type is no preference.
    thePortal->change(QStringLiteral("color-scheme"), uint(1));
    Settle();
    QCOMPARE(resultColour(), QColor(0x00, 0x80, 0x00));
    thePortal->change(kKey, uint(1));
    QTRY_COMPARE(resultColour(), QColor(0x00, 0x50, 0x00));
    QCOMPARE(state(), before);
    thePortal->change(kKey, QStringLiteral("yes"));
    QTRY_COMPARE(resultColour(), QColor(0x00, 0x80, 0x00));
    QCOMPARE(state(), before);
}

void tst_Portal::no_bus_gives_the_classic_look_at_once()
{
    if (!NoBus())
        QSKIP("runs as tst_portal_no_bus, without a bus");
    const Program program;
    QVERIFY2(program.startedIn < 2000, qPrintable(QString::number(program.startedIn)));
    Settle();
    QVERIFY(!program.contrast.current().high);
    QCOMPARE(program.face(), kClassicFace);
}

int main(int argc, char **argv)
{
    // The bus before the application, so that nothing reaches another one.
    Bus bus;
    if (NoBus()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus.folder.filePath("no-bus")).toUtf8());
    } else if (bus.address = qEnvironmentVariable("QUIRSEL_PORTAL_TEST_BUS"); !bus.address.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toUtf8());
        theBus = &bus;
    } else {
        // Never the desktop's own bus: the test serves a portal's name.
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus.folder.filePath("no-bus")).toUtf8());
    }
    tst_Portal test;
    return RunWidgetTest(argc, argv, &test);
}

#include "tst_portal.moc"
