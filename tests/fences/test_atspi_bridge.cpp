// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/atspi_bridge.h (Linux, Qt before 6.8): Qt's AT-SPI bridge, made where
// AT_SPI_BUS_ADDRESS names a bus, connects to it, and its enabledChanged slot turns it on and
// off, and the fence's expanded-state change goes out in the form of the bridge's own state
// changes. Against a private bus of the test's own, with a stand-in for the AT-SPI registry that
// asks the bridge for every state change.

#include "fences/atspi_bridge.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QList>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <QtGui/private/qspiaccessiblebridge_p.h>

#include <memory>

using namespace tavrel;

namespace {

// One listener for an event, as the registry lists them.
struct Listener {
    QString bus;
    QString event;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Listener& listener)
{
    argument.beginStructure();
    argument << listener.bus << listener.event;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Listener& listener)
{
    argument.beginStructure();
    argument >> listener.bus >> listener.event;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(Listener)

namespace {

// The registry's list of the events someone listens to: every state change. Answered from a
// thread of its own, while the bridge waits for it on this one.
class Registry : public QDBusVirtualObject {
public:
    QString introspect(const QString& /*path*/) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("GetRegisteredEvents"))
            return false;
        QDBusMessage reply = message.createReply();
        reply << QVariant::fromValue(
            QList<Listener>{{QStringLiteral(":1.1"), QStringLiteral("Object:StateChanged:")}});
        return connection.send(reply);
    }
};

// The state changes heard on the bus.
class StateChanges : public QObject {
    Q_OBJECT
public:
    QList<QDBusMessage> heard;

public slots:
    void hear(const QDBusMessage& message) { heard << message; }
};

} // namespace

class TestAtspiBridge : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bridgeConnectsAndSwitches();
    void expandedStateInBridgesForm();

private:
    QProcess m_bus;
    QString m_address;
};

void TestAtspiBridge::initTestCase()
{
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--print-address")});
    if (!m_bus.waitForStarted())
        QSKIP("no dbus-daemon to stand for the accessibility bus");
    QVERIFY(m_bus.waitForReadyRead());
    m_address = QString::fromLocal8Bit(m_bus.readLine()).trimmed();
    QVERIFY2(!m_address.isEmpty(), "dbus-daemon named no address");
}

void TestAtspiBridge::cleanupTestCase()
{
    m_bus.terminate();
    m_bus.waitForFinished();
}

void TestAtspiBridge::bridgeConnectsAndSwitches()
{
    qputenv("AT_SPI_BUS_ADDRESS", m_address.toLocal8Bit());
    const auto bridge = std::make_unique<QSpiAccessibleBridge>();
    qunsetenv("AT_SPI_BUS_ADDRESS");
    if (!bridge->dBusConnection().isConnected())
        QFAIL("Qt's AT-SPI bridge no longer connects to the bus AT_SPI_BUS_ADDRESS names as it "
              "is made: review connectAtspiBridge in src/fences/atspi_bridge.cpp");
    bridge->enabledChanged(true);
    if (!bridge->isActive())
        QFAIL("QSpiAccessibleBridge::enabledChanged(true) no longer turns the bridge on: review "
              "switchAtspiBridge in src/fences/atspi_bridge.cpp");
    bridge->enabledChanged(false);
    QVERIFY2(!bridge->isActive(), "enabledChanged(false) left the bridge on");
}

void TestAtspiBridge::expandedStateInBridgesForm()
{
    qDBusRegisterMetaType<Listener>();
    qDBusRegisterMetaType<QList<Listener>>();
    const QString name = QStringLiteral("registry");
    QThread answering;
    Registry registry;
    registry.moveToThread(&answering);
    answering.start();
    const auto stop = qScopeGuard([&answering] {
        answering.quit();
        answering.wait();
    });
    // Connected from that thread, so that its calls are answered there.
    bool registered = false;
    QMetaObject::invokeMethod(
        &registry,
        [this, &name, &registry, &registered] {
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, name);
            registered =
                bus.registerService(QStringLiteral("org.a11y.atspi.Registry")) &&
                bus.registerVirtualObject(QStringLiteral("/org/a11y/atspi/registry"), &registry);
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(registered);
    QDBusConnection registryBus(name);
    StateChanges changes;
    QVERIFY(registryBus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                                QStringLiteral("StateChanged"), &changes,
                                SLOT(hear(QDBusMessage))));

    qputenv("AT_SPI_BUS_ADDRESS", m_address.toLocal8Bit());
    const auto bridge = std::make_unique<QSpiAccessibleBridge>();
    qunsetenv("AT_SPI_BUS_ADDRESS");
    bridge->enabledChanged(true);
    QCheckBox box;
    box.setChecked(true);
    QAccessibleStateChangeEvent checked(&box, [] {
        QAccessible::State state;
        state.checked = true;
        return state;
    }());
    bridge->notifyAccessibilityUpdate(&checked);
    QTRY_COMPARE(changes.heard.size(), 1);
    const QDBusMessage byQt = changes.heard.front();
    QCOMPARE(byQt.arguments().value(0).toString(), QStringLiteral("checked"));

    QDBusConnection bridgeBus = bridge->dBusConnection();
    QVERIFY(bridgeBus.send(
        fences::expandedStateChange(*QAccessible::queryAccessibleInterface(&box), bridgeBus)));
    QTRY_COMPARE(changes.heard.size(), 2);
    const QDBusMessage ours = changes.heard.back();
    const QString id =
        QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&box)));
    if (ours.signature() != byQt.signature() || ours.path() != byQt.path() ||
        ours.arguments().value(2) != byQt.arguments().value(2))
        QFAIL(qPrintable(QStringLiteral("Qt's bridge sends a state change as %1 %2 (third "
                                        "argument %3), the fence as %4 %5 (%6): review "
                                        "expandedStateChange in src/fences/atspi_bridge.cpp")
                             .arg(byQt.path(), byQt.signature(),
                                  byQt.arguments().value(2).toString(), ours.path(),
                                  ours.signature(), ours.arguments().value(2).toString())));
    QCOMPARE(ours.path(), QStringLiteral("/org/a11y/atspi/accessible/") + id);
    bridge->enabledChanged(false);
    QDBusConnection::disconnectFromBus(name);
}

QTEST_MAIN(TestAtspiBridge)
#include "test_atspi_bridge.moc"
