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
#include <QDBusVariant>
#include <QTimer>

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
            if (method == QStringLiteral("ReadOne") &&
                reply.errorName() == QDBusError::errorString(QDBusError::UnknownMethod)) {
                QDBusConnection bus = QDBusConnection::sessionBus();
                ask(bus, QStringLiteral("Read"));
            }
        });
    }

    void take(const QVariant &value) { owner_.take(FromPortal(value)); }

    SystemContrast &owner_;
    bool changedSince_ = false;
};

void SystemContrast::start()
{
    // Even the connection to the bus waits for nothing: it is made once the
    // event loop runs, and the question is asked without waiting.
    if (started_)
        return;
    started_ = true;
    QTimer::singleShot(0, this, [this] { reader_ = std::make_unique<PortalReader>(*this); });
}

} // namespace quirsel::ui

#include "contrast_portal.moc"
