// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of tests/fences/in_process_accessibility.h: the platform's switch makes assistive
// technology active in the process, where Qt's public one does not before Qt 6.11, and the update
// handler hears every event.

#include "test_fences/in_process_accessibility.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QList>
#include <QTest>
#include <QVersionNumber>
#include <QWidget>

using namespace tavrel::test;

namespace {

QList<QAccessible::Event>& heard()
{
    static QList<QAccessible::Event> events;
    return events;
}

void note(QAccessibleEvent* event)
{
    heard() << event->type();
}

void noteNothing(QAccessibleEvent* /*event*/) {}

} // namespace

class TestInProcessAccessibility : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void publicSwitchTurnsItOnFromQt611();
    void platformSwitchTurnsItOn();
    void handlerHearsEveryEvent();
};

void TestInProcessAccessibility::cleanup()
{
    fences::setAssistiveTechnologyActive(false);
    fences::hearAccessibilityEvents(nullptr);
    heard().clear();
}

// Why the fence sets the platform's state: before Qt 6.11 the public switch does not, on the
// platform the tests run on. From 6.11 it does (6.11.2), but the releases before it, which the
// program is built on too, still need the fence.
void TestInProcessAccessibility::publicSwitchTurnsItOnFromQt611()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("the tests run on the offscreen platform");
    QAccessible::setActive(true);
    const bool active = QAccessible::isActive();
    QAccessible::setActive(false);
    const bool from611 = QLibraryInfo::version() >= QVersionNumber(6, 11);
    if (active && !from611)
        QFAIL("QAccessible::setActive() now turns assistive technology on by itself on the "
              "offscreen platform before Qt 6.11: tests/fences/in_process_accessibility.cpp "
              "may use it from this release on");
    if (!active && from611)
        QFAIL("QAccessible::setActive() no longer turns assistive technology on on the "
              "offscreen platform, as it did from Qt 6.11: review this canary and "
              "tests/fences/in_process_accessibility.cpp");
}

void TestInProcessAccessibility::platformSwitchTurnsItOn()
{
    fences::setAssistiveTechnologyActive(true);
    if (!QAccessible::isActive())
        QFAIL("QAccessible::isActive() no longer follows the platform's accessibility "
              "(QPlatformAccessibility::setActive): review "
              "tests/fences/in_process_accessibility.cpp");
    fences::setAssistiveTechnologyActive(false);
    QVERIFY2(!QAccessible::isActive(), "assistive technology stays on after the switch is off");
}

void TestInProcessAccessibility::handlerHearsEveryEvent()
{
    QWidget widget;
    fences::setAssistiveTechnologyActive(true);
    QVERIFY(fences::hearAccessibilityEvents(&noteNothing) == nullptr);
    QVERIFY(fences::hearAccessibilityEvents(&note) == &noteNothing);
    QAccessibleEvent focus(&widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent nameChanged(&widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    if (heard() != QList<QAccessible::Event>{QAccessible::Focus, QAccessible::NameChanged})
        QFAIL("the update handler no longer hears each event QAccessible::updateAccessibility "
              "is given (QAccessible::installUpdateHandler): review "
              "tests/fences/in_process_accessibility.cpp");
    QVERIFY(fences::hearAccessibilityEvents(nullptr) == &note);
    QAccessible::updateAccessibility(&focus);
    QCOMPARE(heard().size(), 2);
}

QTEST_MAIN(TestInProcessAccessibility)
#include "test_in_process_accessibility.moc"
