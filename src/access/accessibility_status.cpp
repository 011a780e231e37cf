// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Built with Qt before 6.8 only.

#include "access/accessibility_status.h"

#include <QAccessible>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
// The bridge's own switch: Qt has no public one. Private, but fixed for the Qt releases that
// need it.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>

namespace tavrel {

namespace {

const QString launcher = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const char* const busVariable = "AT_SPI_BUS_ADDRESS";

// How long the start-up waits for the launcher to name the accessibility bus. It answers at once
// when it works; one that does not would keep assistive technology from the program anyway.
constexpr int launcherMilliseconds = 2000;

// The platform's AT-SPI bridge, made now if not made yet; none where the platform has another
// accessibility layer (the offscreen platform's), which the bridge's own instance() would take
// for one.
QSpiAccessibleBridge* spiBridge()
{
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    return platform ? dynamic_cast<QSpiAccessibleBridge*>(platform->accessibility()) : nullptr;
}

// Switches the bridge on while the status says assistive technology runs, off otherwise.
void follow(bool enabled)
{
    QSpiAccessibleBridge* bridge = spiBridge();
    if (bridge == nullptr || !bridge->dBusConnection().isConnected() ||
        enabled == QAccessible::isActive())
        return;
    bridge->enabledChanged(enabled);
}

class StatusFollower : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the status, and follows it once the launcher answers.
    void readStatus()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            launcher, launcherPath, propertiesInterface, QStringLiteral("GetAll"));
        get << statusInterface;
        auto* call =
            new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
        connect(call, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* done) {
            const QDBusPendingReply<QVariantMap> reply = *done;
            done->deleteLater();
            if (reply.isError())
                return;
            // Either one enables the bridge.
            const QVariantMap status = reply.value();
            follow(status.value(QStringLiteral("IsEnabled")).toBool() ||
                   status.value(QStringLiteral("ScreenReaderEnabled")).toBool());
        });
    }

public slots:
    void propertiesChanged(const QString& interface, const QVariantMap& /*changed*/,
                           const QStringList& /*invalidated*/)
    {
        // Either property may change alone: read both.
        if (interface == statusInterface)
            readStatus();
    }
};

// The accessibility bus's address, from its launcher if that runs; empty otherwise.
QString accessibilityBus(const QDBusConnection& bus)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(launcher, launcherPath, launcher,
                                                      QStringLiteral("GetAddress"));
    ask.setAutoStartService(false);
    const QDBusMessage reply = bus.call(ask, QDBus::Block, launcherMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                      : QString();
}

// An object as AT-SPI names it: the bus name and the path of the application that holds it.
QVariant reference(const QDBusConnection& bus, const QString& path)
{
    QDBusArgument object;
    object.beginStructure();
    object << bus.baseService() << QDBusObjectPath(path);
    object.endStructure();
    return QVariant::fromValue(object);
}

} // namespace

void tellExpandedState(QAccessibleInterface& node)
{
    QSpiAccessibleBridge* bridge = spiBridge();
    if (bridge == nullptr || !QAccessible::isActive())
        return;
    QDBusConnection bus = bridge->dBusConnection();
    if (!bus.isConnected())
        return;
    // The bridge's own names and form for a state change (detail, new value, 0, the object, the
    // application), as it sends "checked".
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(&node));
    QDBusMessage changed = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    changed << QStringLiteral("expanded") << int(node.state().expanded) << 0
            << QVariant::fromValue(QDBusVariant(reference(bus, path)))
            << reference(bus, QStringLiteral("/org/a11y/atspi/accessible/root"));
    bus.send(changed);
}

void followAccessibilityStatus()
{
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The bridge can be switched on only once connected to the accessibility bus, which Qt 6.4
    // does as it makes the bridge only where it finds the bus: where assistive technology runs
    // already, or on X, whose root window names the bus. Told the bus's address, it connects
    // whatever runs and leaves the bridge off; it then reads no status, which the follower
    // does. The programs this one starts are not told.
    if (!qEnvironmentVariableIsSet(busVariable)) {
        const QString address = accessibilityBus(bus);
        if (address.isEmpty())
            return;
        qputenv(busVariable, address.toLocal8Bit());
        spiBridge(); // made now, if not made yet
        qunsetenv(busVariable);
    }
    auto* follower = new StatusFollower(QCoreApplication::instance());
    // From any sender: naming the launcher would cost a blocking look-up of its owner.
    bus.connect(QString(), launcherPath, propertiesInterface, QStringLiteral("PropertiesChanged"),
                follower, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    follower->readStatus();
}

} // namespace tavrel

#include "accessibility_status.moc"
