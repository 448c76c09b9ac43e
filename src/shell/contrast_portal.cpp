// SPDX-License-Identifier: MIT
// The contrast setting on Linux: the freedesktop settings portal on the
// session bus. One asynchronous call at start (ReadOne; a portal older than
// version 2 has only Read, whose value comes in a further variant), and the
// portal's SettingChanged signal after it. No bus, no portal, no answer, an
// error or a value of another type: no preference, without waiting.
#include "shell/contrast.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QCoreApplication>
#include <QDBusVariant>
#include <QEvent>

namespace quirsel::ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("contrast");

// Higher contrast for an unsigned 1, in at most two variants.
ContrastSetting FromPortal(QVariant value)
{
    for (int wrapped = 0; wrapped < 2 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++wrapped)
        value = qvariant_cast<QDBusVariant>(value).variant();
    const bool high = value.metaType() == QMetaType::fromType<uint>() && value.toUInt() == 1;
    return {.high = high, .systemColours = std::nullopt};
}

} // namespace

class PortalReader : public QObject {
    Q_OBJECT
public:
    explicit PortalReader(SystemContrast &owner) : owner_(owner)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        // Qt 6.4 connects a signal to a slot taking a QDBusVariant only once
        // the type is registered. No service is named: Qt would first ask
        // the bus for its owner and wait for the answer.
        qRegisterMetaType<QDBusVariant>();
        bus.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(settingChanged(QString, QString, QDBusVariant)));
        ask(bus, QStringLiteral("ReadOne"));
    }

private slots:
    void settingChanged(const QString &space, const QString &key, const QDBusVariant &value)
    {
        if (space != kNamespace || key != kKey)
            return;
        changedSince_ = true; // an answer to the first question is older
        take(value.variant());
    }

private:
    void ask(QDBusConnection &bus, const QString &method)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
        call << kNamespace << kKey;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, method](QDBusPendingCallWatcher *done) {
            done->deleteLater();
            const QDBusMessage reply = done->reply();
            if (reply.type() == QDBusMessage::ReplyMessage) {
                if (!reply.arguments().isEmpty() && !changedSince_)
                    take(reply.arguments().constFirst());
                return;
            }
            // A portal without ReadOne answers that it has no such method.
            if (method == QStringLiteral("ReadOne")
                && reply.errorName() == QDBusError::errorString(QDBusError::UnknownMethod)) {
                QDBusConnection bus = QDBusConnection::sessionBus();
                ask(bus, QStringLiteral("Read"));
            }
        });
    }

    void take(const QVariant &value) { owner_.take(FromPortal(value)); }

    SystemContrast &owner_;
    bool changedSince_ = false;
};

// Starts the reading once a window has been painted, after whatever else
// the event loop has to do then (the frame's flush): connecting to the bus
// costs a round trip to it.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(SystemContrast &owner, QWidget &window) : QObject(&owner), owner_(owner)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        owner_.start();
        deleteLater();
        return true;
    }

private:
    SystemContrast &owner_;
};

void SystemContrast::start()
{
    // The question waits for no answer.
    if (started_)
        return;
    started_ = true;
    reader_ = std::make_unique<PortalReader>(*this);
}

void SystemContrast::startAfterFirstFrame(QWidget &window)
{
    if (!started_)
        new AfterFirstFrame(*this, window);
}

} // namespace quirsel::ui

#include "contrast_portal.moc"
