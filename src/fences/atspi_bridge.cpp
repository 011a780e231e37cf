// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/atspi_bridge.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>

namespace tavrel::fences {

namespace {

// The platform's AT-SPI bridge, made now if not made yet; none where the platform has another
// accessibility layer (the offscreen platform's), which the bridge's own instance() would take
// for one.
QSpiAccessibleBridge* spiBridge()
{
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    return platform ? dynamic_cast<QSpiAccessibleBridge*>(platform->accessibility()) : nullptr;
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

// Hears a bus signal for Qt D-Bus, which takes its slot by name.
class PropertiesListener : public QObject {
    Q_OBJECT
public:
    PropertiesListener(QObject* context, void (*changed)(QObject*, const QString&))
        : QObject(context), m_changed(changed)
    {}

public slots:
    void propertiesChanged(const QString& interface, const QVariantMap& /*changed*/,
                           const QStringList& /*invalidated*/)
    {
        m_changed(parent(), interface);
    }

private:
    void (*m_changed)(QObject*, const QString&);
};

} // namespace

void connectAtspiBridge(const QString& address)
{
    const char* const variable = "AT_SPI_BUS_ADDRESS";
    qputenv(variable, address.toLocal8Bit());
    spiBridge(); // made now, if not made yet
    qunsetenv(variable);
}

void switchAtspiBridge(bool enabled)
{
    QSpiAccessibleBridge* bridge = spiBridge();
    if (bridge == nullptr || !bridge->dBusConnection().isConnected() ||
        enabled == QAccessible::isActive())
        return;
    bridge->enabledChanged(enabled);
}

QDBusMessage expandedStateChange(QAccessibleInterface& node, const QDBusConnection& bus)
{
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(&node));
    QDBusMessage changed = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    changed << QStringLiteral("expanded") << int(node.state().expanded) << 0
            << QVariant::fromValue(QDBusVariant(reference(bus, path)))
            << reference(bus, QStringLiteral("/org/a11y/atspi/accessible/root"));
    return changed;
}

void tellExpandedState(QAccessibleInterface& node)
{
    QSpiAccessibleBridge* bridge = spiBridge();
    if (bridge == nullptr || !QAccessible::isActive())
        return;
    QDBusConnection bus = bridge->dBusConnection();
    if (bus.isConnected())
        bus.send(expandedStateChange(node, bus));
}

void onPropertiesChanged(QDBusConnection& bus, const QString& path, QObject* context,
                         void (*changed)(QObject* context, const QString& interface))
{
    // From any sender: naming one would cost a blocking look-up of its owner.
    bus.connect(QString(), path, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), new PropertiesListener(context, changed),
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

} // namespace tavrel::fences

#include "atspi_bridge.moc"
