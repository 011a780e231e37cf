// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/accessibility_activation.h: Qt tells the observer each time assistive
// technology starts and ends.

#include "fences/accessibility_activation.h"
#include "test_fences/in_process_accessibility.h"

#include <QList>
#include <QTest>

using namespace tavrel;

namespace {

QList<bool>& heard()
{
    static QList<bool> changes;
    return changes;
}

void note(bool active)
{
    heard() << active;
}

} // namespace

class TestAccessibilityActivation : public QObject {
    Q_OBJECT

private slots:
    void toldOfEachChange();
};

void TestAccessibilityActivation::toldOfEachChange()
{
    fences::onAccessibilityActiveChanged(&note);
    fences::onAccessibilityActiveChanged(&note); // heard once all the same
    test::fences::setAssistiveTechnologyActive(true);
    test::fences::setAssistiveTechnologyActive(false);
    if (heard() != QList<bool>{true, false})
        QFAIL("Qt no longer tells its activation observers when assistive technology starts and "
              "ends (QAccessible::installActivationObserver): review "
              "src/fences/accessibility_activation.cpp");
}

QTEST_MAIN(TestAccessibilityActivation)
#include "test_accessibility_activation.moc"
