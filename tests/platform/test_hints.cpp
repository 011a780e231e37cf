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
    std::unique_ptr<QWidget> m_window;
    QWidget* m_panel = nullptr;
    QWidget* m_control = nullptr;
};

void TestHints::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setGeometry(100, 100, 200, 120);
    m_panel = new QWidget(m_window.get());
    m_panel->setGeometry(0, 0, 200, 60);
    m_control = new QWidget(m_panel);
    m_control->setGeometry(10, 10, 40, 30);
    m_control->setToolTip(QStringLiteral("Сдвиг влево"));
}

void TestHints::cleanup()
{
    m_window.reset();
    // A hint left showing by one test would be seen by the next.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestHints::windowsDefaultToNoHints()
{
    QVERIFY(!hintInEffect(*m_window));
    QVERIFY(!hintInEffect(*m_panel));
    QVERIFY(!hintInEffect(*m_control));
}

void TestHints::controlsFollowTheirParents()
{
    setShowHint(*m_window, true);
    QVERIFY(hintInEffect(*m_panel));
    QVERIFY(hintInEffect(*m_control));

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
    setShowHint(*m_window, true);
    setShowHint(*m_panel, false);
    QVERIFY(!hintInEffect(*m_control));

    setShowHint(*m_control, true);
    QVERIFY(hintInEffect(*m_control));
    QVERIFY(!hintInEffect(*m_panel));

    setParentShowHint(*m_panel);
    setParentShowHint(*m_control);
    setShowHint(*m_window, false);
    QVERIFY(!hintInEffect(*m_control));
}

void TestHints::hintShowsWhereInEffect()
{
    setShowHint(*m_control, true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    restPointerOn(*m_control);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Сдвиг влево"));
}

void TestHints::hintSuppressedElsewhere()
{
    // Qt itself would show any control's tool tip.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    restPointerOn(*m_control);
    QVERIFY(!QToolTip::isVisible());
}

void TestHints::hintWaitsHalfASecond()
{
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    QCOMPARE(m_control->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, m_control),
             500);
}

TAVREL_TEST_MAIN(TestHints)
#include "test_hints.moc"
