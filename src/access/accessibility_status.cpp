// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Built with Qt before 6.8 only.

#include "access/accessibility_status.h"

#include "fences/atspi_bridge.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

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

class StatusFollower : public QObject {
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
            fences::switchAtspiBridge(status.value(QStringLiteral("IsEnabled")).toBool() ||
                                      status.value(QStringLiteral("ScreenReaderEnabled")).toBool());
        });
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

} // namespace

void tellExpandedState(QAccessibleInterface& node)
{
    fences::tellExpandedState(node);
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
        fences::connectAtspiBridge(address);
    }
    auto* follower = new StatusFollower(QCoreApplication::instance());
    fences::onPropertiesChanged(bus, launcherPath, follower,
                                [](QObject* context, const QString& interface) {
                                    // Either property may change alone: read both.
                                    if (interface == statusInterface)
                                        static_cast<StatusFollower*>(context)->readStatus();
                                });
    follower->readStatus();
}

} // namespace tavrel
