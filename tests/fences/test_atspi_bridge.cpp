// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/atspi_bridge.h (Linux, Qt before 6.8): Qt's AT-SPI bridge, made where
// AT_SPI_BUS_ADDRESS names a bus, connects to it, and its enabledChanged slot turns it on and
// off. Against a private bus of the test's own.

#include "fences/atspi_bridge.h"

#include <QProcess>
#include <QTest>

#include <QtGui/private/qspiaccessiblebridge_p.h>

#include <memory>

using namespace tavrel;

class TestAtspiBridge : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bridgeConnectsAndSwitches();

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

QTEST_MAIN(TestAtspiBridge)
#include "test_atspi_bridge.moc"
