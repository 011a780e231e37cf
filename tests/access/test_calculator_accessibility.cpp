// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears of the decimal field's calculator: each key once (a key typed is
// said by the screen reader's own key echo, a key clicked by the display), the drop-down button
// expanded exactly while the calculator is open, and nothing from a field on its way out.

#include "platform/calc_edit.h"
#include "platform/calculator_popup.h"

#include "support/accessibility_recorder.h"
#include "support/quiet_offscreen.h"
#include "support/test_app.h"

#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace tavrel;
using test::AccessibilityRecorder;

namespace {

using Steps = std::function<void(CalculatorPopup&)>;

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QToolButton* key(const CalculatorPopup& popup, const char* name)
{
    auto* button = popup.findChild<QToolButton*>(QStringLiteral("calcKey_") + QLatin1String(name));
    if (!button)
        qFatal("no key %s", name);
    return button;
}

void pressByAction(QObject* object)
{
    QAccessible::queryAccessibleInterface(object)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
}

} // namespace

class TestCalculatorAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::quietOffscreenWarnings(); }
    void init();
    void cleanup();

    void keysHeardOnce_data();
    void keysHeardOnce();
    void dropDownExpandedWhileOpen();
    void hiddenByOthersToldOnceTheHidingIsOver();
    void nothingOfAPopupHalfDestroyed();

private:
    std::unique_ptr<AccessibilityRecorder> m_recorder;
    std::unique_ptr<QWidget> m_window;
    CalcEdit* m_field = nullptr;
};

// A window with the decimal field, as a screen reader meets it.
void TestCalculatorAccessibility::init()
{
    m_recorder = std::make_unique<AccessibilityRecorder>();
    m_recorder->switchOn();
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName("window");
    m_field = new CalcEdit(m_window.get());
    m_field->setObjectName("field");
    m_field->setMinValue(0);
    m_field->setMaxValue(4294967295.0);
    m_field->setDecimalPlaces(0);
    m_field->setGeometry(10, 10, 120, 24);
    m_field->setValue(12);
    m_window->show();
    m_field->setFocus();
    settle();
    m_recorder->clear();
}

void TestCalculatorAccessibility::cleanup()
{
    if (CalculatorPopup* popup = m_field ? m_field->calculator() : nullptr)
        popup->hide();
    m_window.reset();
    m_recorder.reset();
}

void TestCalculatorAccessibility::keysHeardOnce_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("announced");

    const auto row = [](const char* name, const Steps& steps, const QStringList& announced) {
        QTest::newRow(name) << steps << announced;
    };
    row("a digit typed: the key echo says it",
        [](CalculatorPopup& popup) { QTest::keyClick(&popup, Qt::Key_7); }, {});
    row("keys typed", [](CalculatorPopup& popup) { QTest::keyClicks(&popup, "7+8"); }, {});
    row("a digit clicked",
        [](CalculatorPopup& popup) { QTest::mouseClick(key(popup, "7"), Qt::LeftButton); }, {"7"});
    row("keys clicked",
        [](CalculatorPopup& popup) {
            for (const char* name : {"7", "Add", "8"})
                QTest::mouseClick(key(popup, name), Qt::LeftButton);
        },
        {"7", "7", "8"});
    row("a digit pressed by the screen reader",
        [](CalculatorPopup& popup) {
            pressByAction(key(popup, "7"));
            QTRY_COMPARE(popup.displayText(), "7");
        },
        {"7"});
    row("an error typed: the echo cannot say it",
        [](CalculatorPopup& popup) { QTest::keyClicks(&popup, "/0="); }, {"Error"});
}

void TestCalculatorAccessibility::keysHeardOnce()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, announced);
    m_field->openCalculator();
    settle();
    m_recorder->clear();

    steps(*m_field->calculator());
    settle();
    QCOMPARE(m_recorder->announcements(), announced);
}

// A screen reader reads the drop-down button's state from what it was last told: it must hear
// the button expand before the calculator takes the keys, and collapse as it closes.
void TestCalculatorAccessibility::dropDownExpandedWhileOpen()
{
    QToolButton* drop = m_field->dropDownButton();
    QTest::mouseClick(drop, Qt::LeftButton);
    QVERIFY(m_field->calculator() && m_field->calculator()->isVisible());
    settle();
    const qsizetype expanded =
        m_recorder->lines().indexOf("calculatorButton StateChanged expanded");
    const qsizetype focus = m_recorder->indexOf("Focus", "tavrel::CalculatorPopup");
    QVERIFY2(expanded >= 0 && focus > expanded, qPrintable(m_recorder->lines().join(u'\n')));

    m_recorder->clear();
    QTest::keyClick(m_field->calculator(), Qt::Key_Escape);
    settle();
    QVERIFY(!m_field->calculator()->isVisible());
    QVERIFY2(m_recorder->lines().contains("calculatorButton StateChanged not expanded"),
             qPrintable(m_recorder->lines().join(u'\n')));
}

// Hidden by anything but its own keys, the calculator tells that its button collapsed and where
// the keys went once the hiding is over: its owner may be on its way out, half destroyed, and
// then takes the popup with it before anything is told of it.
void TestCalculatorAccessibility::hiddenByOthersToldOnceTheHidingIsOver()
{
    m_field->openCalculator();
    settle();
    m_recorder->clear();

    m_field->calculator()->hide();
    QCOMPARE(m_recorder->objectsOf("StateChanged") + m_recorder->objectsOf("Focus"), QStringList());
    settle();
    QCOMPARE(m_recorder->lines().filter(QRegularExpression(" (StateChanged|Focus)")),
             (QStringList{"calculatorButton StateChanged not expanded", "field Focus "}));
}

// Destroyed with its calculator open, the field closes it while it is whole: neither the popup
// nor the button it hangs under is told of once its own destructor has run. (From the widget's
// base destructor Qt 6.8 tells that the focus leaves a focused widget on its way out, and Qt 6.11
// that each widget is gone; neither is ours to keep.)
void TestCalculatorAccessibility::nothingOfAPopupHalfDestroyed()
{
    m_field->openCalculator();
    settle();
    m_recorder->clear();

    delete m_field;
    m_field = nullptr;
    settle();
    for (const test::Heard& heard : m_recorder->events()) {
        const bool qtsOwn =
            heard.event == "ObjectDestroyed" || (heard.object == "field" && heard.event == "Focus");
        QVERIFY2(qtsOwn || heard.kind != "QWidget", qPrintable(heard.line() + u' ' + heard.kind));
    }
}

TAVREL_TEST_MAIN(TestCalculatorAccessibility)
#include "test_calculator_accessibility.moc"
