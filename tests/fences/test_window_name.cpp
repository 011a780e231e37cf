// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/window_name.h: how Qt names a window not shown yet, against the name the
// fence gives it.

#include "fences/window_name.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

using namespace tavrel;

class TestWindowName : public QObject {
    Q_OBJECT

private slots:
    void unshownWindow_data();
    void unshownWindow();
};

// The first row leaves the accessible name empty and expects the caption. The second sets one and
// expects it to win over the caption.
void TestWindowName::unshownWindow_data()
{
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("by its caption") << QString() << QStringLiteral("Двоичный калькулятор");
    QTest::newRow("by its accessible name")
        << QStringLiteral("Главное") << QStringLiteral("Главное");
}

void TestWindowName::unshownWindow()
{
    QFETCH(QString, accessibleName);
    QFETCH(QString, expected);
    QWidget window;
    // The caption is set in both rows; otherwise the second row could not show which of the two
    // names takes precedence.
    window.setWindowTitle(QStringLiteral("Двоичный калькулятор"));
    window.setAccessibleName(accessibleName);
    QCOMPARE(fences::accessibleWindowName(window), expected);

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(node);
    // Qt's own answer for the same window, which is not shown at any point in this test.
    const QString byQt = node->text(QAccessible::Name);
#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
    // From 6.11 on, the row without an accessible name must see Qt differ from the caption. The
    // row that has one passes whatever Qt answers, since its condition is already false at
    // isEmpty().
    if (accessibleName.isEmpty() && byQt == expected)
        QFAIL("Qt names a window not shown yet by its caption again: src/fences/window_name.cpp "
              "may give Qt's name from this release on");
#else
    // Before Qt 6.11 the fence gives what Qt gives.
    if (byQt != expected)
        QFAIL(qPrintable(QStringLiteral("Qt names a window not shown yet \"%1\", not \"%2\": "
                                        "review src/fences/window_name.h")
                             .arg(byQt, expected)));
#endif
}

QTEST_MAIN(TestWindowName)
#include "test_window_name.moc"
