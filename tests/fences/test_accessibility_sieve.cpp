// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/accessibility_sieve.h"

#include "support/accessibility_recorder.h"

#include <QAccessible>
#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QWidget>

using tavrel::test::AccessibilityRecorder;

namespace {

// Keeps back what a line edit tells of its text and caret.
bool keepsText(QAccessibleEvent& event)
{
    return qobject_cast<QLineEdit*>(event.object()) != nullptr &&
           event.type() != QAccessible::ObjectShow;
}

} // namespace

class TestAccessibilitySieve : public QObject {
    Q_OBJECT
private slots:
    void lineEditTellsItsTextAsItChanges();
    void sieveKeepsBackAndPassesOn();
};

// The sieve is put in place around a line edit's setText: what it keeps back must be sent from
// inside setText, through QAccessible::updateAccessibility.
void TestAccessibilitySieve::lineEditTellsItsTextAsItChanges()
{
    AccessibilityRecorder recorder;
    recorder.switchOn();
    QLineEdit field;
    field.setObjectName(QStringLiteral("field"));
    recorder.clear();
    field.setText(QStringLiteral("12"));
    if (recorder.objectsOf(QStringLiteral("TextUpdated")) != QStringList{QStringLiteral("field")} &&
        recorder.objectsOf(QStringLiteral("TextInserted")) != QStringList{QStringLiteral("field")})
        QFAIL(qPrintable(QStringLiteral("QLineEdit::setText no longer tells its text at once "
                                        "(heard: %1): review src/fences/accessibility_sieve.cpp")
                             .arg(recorder.lines().join(QStringLiteral("; ")))));
}

// While sieving, Qt hands every event to the sieve's hook: what it keeps back reaches nobody,
// what it lets through reaches the hook installed before (here the recorder, as the bridge
// would be), and after it the earlier hook has every event again.
void TestAccessibilitySieve::sieveKeepsBackAndPassesOn()
{
    AccessibilityRecorder recorder;
    recorder.switchOn();
    QLineEdit field;
    field.setObjectName(QStringLiteral("field"));
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    recorder.clear();

    tavrel::fences::startSieving(&keepsText);
    field.setText(QStringLiteral("12"));
    QAccessibleEvent renamed(&other, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    tavrel::fences::stopSieving();
    if (recorder.lines() != QStringList{QStringLiteral("other NameChanged ")})
        QFAIL(qPrintable(QStringLiteral("QAccessible::installUpdateHandler no longer hands "
                                        "updateAccessibility's events to the hook, or the hook "
                                        "before it back (heard: %1): review "
                                        "src/fences/accessibility_sieve.cpp")
                             .arg(recorder.lines().join(QStringLiteral("; ")))));

    recorder.clear();
    field.setText(QStringLiteral("3"));
    if (recorder.objectsOf(QStringLiteral("TextUpdated")) != QStringList{QStringLiteral("field")})
        QFAIL(qPrintable(QStringLiteral("the hook installed before sieving no longer has the "
                                        "events after it (heard: %1): review "
                                        "src/fences/accessibility_sieve.cpp")
                             .arg(recorder.lines().join(QStringLiteral("; ")))));
}

QTEST_MAIN(TestAccessibilitySieve)
#include "test_accessibility_sieve.moc"
