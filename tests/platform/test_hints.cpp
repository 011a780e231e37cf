// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Hints: where they are in effect (a control's own setting, else its parent's, up to the window),
// that a hint shows only there, and how long the pointer rests before one shows.

#include "platform/hints.h"

#include "support/test_app.h"

#include <QHelpEvent>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <memory>

using tavrel::hintInEffect;
using tavrel::setParentShowHint;
using tavrel::setShowHint;

namespace {

// What Qt sends a control when the pointer has rested on it.
void restPointerOn(QWidget& widget)
{
    const QPoint pos = widget.rect().center();
    QHelpEvent event(QEvent::ToolTip, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &event);
}

} // namespace

class TestHints : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowsDefaultToNoHints();
    void controlsFollowTheirParents();
    void ownSettingOverridesParent();
    void hintShowsWhereInEffect();
    void hintSuppressedElsewhere();
    void hintWaitsHalfASecond();

private:
    std::unique_ptr<QWidget> window;
    QWidget* panel = nullptr;
    QWidget* control = nullptr;
};

void TestHints::init()
{
    window = std::make_unique<QWidget>();
    window->setGeometry(100, 100, 200, 120);
    panel = new QWidget(window.get());
    panel->setGeometry(0, 0, 200, 60);
    control = new QWidget(panel);
    control->setGeometry(10, 10, 40, 30);
    control->setToolTip(QStringLiteral("Сдвиг влево"));
}

void TestHints::cleanup()
{
    window.reset();
    // A hint left showing by one test would be seen by the next.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestHints::windowsDefaultToNoHints()
{
    QVERIFY(!hintInEffect(*window));
    QVERIFY(!hintInEffect(*panel));
    QVERIFY(!hintInEffect(*control));
}

void TestHints::controlsFollowTheirParents()
{
    setShowHint(*window, true);
    QVERIFY(hintInEffect(*panel));
    QVERIFY(hintInEffect(*control));

    // The window's parent, if any, is no part of it.
    QWidget outer;
    setShowHint(outer, true);
    QWidget dialog(&outer, Qt::Dialog);
    QWidget inDialog(&dialog);
    QVERIFY(!hintInEffect(dialog));
    QVERIFY(!hintInEffect(inDialog));
}

void TestHints::ownSettingOverridesParent()
{
    setShowHint(*window, true);
    setShowHint(*panel, false);
    QVERIFY(!hintInEffect(*control));

    setShowHint(*control, true);
    QVERIFY(hintInEffect(*control));
    QVERIFY(!hintInEffect(*panel));

    setParentShowHint(*panel);
    setParentShowHint(*control);
    setShowHint(*window, false);
    QVERIFY(!hintInEffect(*control));
}

void TestHints::hintShowsWhereInEffect()
{
    setShowHint(*control, true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    restPointerOn(*control);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Сдвиг влево"));
}

void TestHints::hintSuppressedElsewhere()
{
    // Qt itself would show any control's tool tip.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    restPointerOn(*control);
    QVERIFY(!QToolTip::isVisible());
}

void TestHints::hintWaitsHalfASecond()
{
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    QCOMPARE(control->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, control), 500);
}

TAVREL_TEST_MAIN(TestHints)
#include "test_hints.moc"
