// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/label_focus.h: a plain QLabel taking the focus tells assistive technology
// of a text document it makes; the fence's label tells nothing.

#include "fences/label_focus.h"
#include "test_fences/in_process_accessibility.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QLabel>
#include <QList>
#include <QTest>

using namespace tavrel;

namespace {

// The text events heard, by the object they were about.
QList<const QObject*>& toldOfText()
{
    // Static because the update handler is a plain function with no context argument. The pointers
    // are only compared, never dereferenced, so they may outlive their labels.
    static QList<const QObject*> objects;
    return objects;
}

void note(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    // Other events, such as Focus, are dropped here, so a label that sends only those still counts
    // as telling nothing of text.
    if (type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
        type == QAccessible::TextUpdated)
        toldOfText() << event->object();
}

void focus(QLabel& label)
{
    label.setFocusPolicy(Qt::StrongFocus);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // Sent straight to the label, which is never shown, so no window has to be activated.
    // sendEvent returns after the label has handled the event, so what it told meanwhile is
    // already in the list.
    QCoreApplication::sendEvent(&label, &in);
}

} // namespace

class TestLabelFocus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void qtLabelTellsOfText();
    void fencedLabelTellsNothing();
};

void TestLabelFocus::init()
{
    test::fences::hearAccessibilityEvents(&note);
    test::fences::setAssistiveTechnologyActive(true);
}

void TestLabelFocus::cleanup()
{
    test::fences::setAssistiveTechnologyActive(false);
    test::fences::hearAccessibilityEvents(nullptr);
    // The list outlives each test: the entry that qtLabelTellsOfText leaves would otherwise fail
    // the isEmpty check in fencedLabelTellsNothing.
    toldOfText().clear();
}

void TestLabelFocus::qtLabelTellsOfText()
{
    QLabel label(QStringLiteral("www.example.org"));
    label.setTextFormat(Qt::PlainText);
    focus(label);
    if (!toldOfText().contains(&label))
        QFAIL("QLabel::focusInEvent no longer tells assistive technology of a text as it takes "
              "the focus: src/fences/label_focus.cpp may leave the focus to QLabel's handler");
}

void TestLabelFocus::fencedLabelTellsNothing()
{
    fences::PlainFocusLabel label(QStringLiteral("www.example.org"));
    label.setTextFormat(Qt::PlainText);
    focus(label);
    QVERIFY2(toldOfText().isEmpty(), "the fence's label told of a text as it took the focus");
}

QTEST_MAIN(TestLabelFocus)
#include "test_label_focus.moc"
