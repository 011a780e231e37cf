// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys that click a cell, a tool button or a link once a screen reader opens a window to the
// keyboard: each click as a button's, once per key. Space clicks on its release, with a tool
// button shown pressed while it is held; Return and Enter click on the press; a key held down
// clicks no more; a key with a modifier clicks nothing.

#include "access/keyboard_reach.h"
#include "platform/buttons.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/url_label.h"

#include "support/accessibility_recorder.h"
#include "support/test_app.h"
#include "support/url_catcher.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QTest>

#include <memory>

using namespace tavrel;

namespace {

// One key event on the way: pressed or released, held down (repeated) or not.
struct Key {
    bool press;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool repeated = false;
};
using Keys = QList<Key>;

Key down(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {true, key, modifiers};
}

Key up(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {false, key, modifiers};
}

// What a key held down sends while it repeats: a release and a press, both marked repeated.
Keys held(Qt::Key key, int repeats)
{
    Keys keys;
    for (int i = 0; i < repeats; ++i)
        keys << Key{false, key, Qt::NoModifier, true} << Key{true, key, Qt::NoModifier, true};
    return keys;
}

void send(QWidget* target, const Key& key)
{
    const QString text = key.key == Qt::Key_Space ? QStringLiteral(" ")
                         : key.key == Qt::Key_Return || key.key == Qt::Key_Enter
                             ? QStringLiteral("\r")
                             : QString();
    QKeyEvent event(key.press ? QEvent::KeyPress : QEvent::KeyRelease, key.key, key.modifiers, text,
                    key.repeated);
    QApplication::sendEvent(target, &event);
}

} // namespace

Q_DECLARE_METATYPE(Keys)

class TestKeyboardReach : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void keysClickOnce_data();
    void keysClickOnce();
    void spaceShowsAToolButtonPressedUntilItsRelease();

private:
    std::unique_ptr<test::AccessibilityRecorder> m_recorder;
    std::unique_ptr<Form> m_window;
    test::UrlCatcher m_browser;
    int m_clicks = 0;
};

void TestKeyboardReach::initTestCase()
{
    QDesktopServices::setUrlHandler("http", &m_browser, "open");
}

void TestKeyboardReach::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("http");
}

// A window of a cell, a tool button and a link, opened to the keyboard by a screen reader.
void TestKeyboardReach::init()
{
    m_recorder = std::make_unique<test::AccessibilityRecorder>();
    m_recorder->switchOn();
    m_window = std::make_unique<Form>();
    m_window->setClientSize(300, 100);
    auto* cell = new Edit(m_window.get());
    cell->setObjectName("cell");
    cell->makeBitCell();
    cell->presentAsCheckBox();
    cell->setGeometry(10, 10, 24, 24);
    auto* tool = new SpeedButton(m_window.get());
    tool->setObjectName("tool");
    tool->setGeometry(50, 10, 24, 24);
    auto* link = new UrlLabel("http://example.org", m_window.get());
    link->setObjectName("link");
    link->setGeometry(90, 10, 150, 24);
    m_clicks = 0;
    connect(cell, &Edit::clicked, this, [this] { ++m_clicks; });
    connect(tool, &SpeedButton::clicked, this, [this] { ++m_clicks; });
    m_window->show();
    reachByKeyboard(*m_window);
    m_browser.urls.clear();
}

void TestKeyboardReach::cleanup()
{
    m_window.reset();
    m_recorder.reset();
}

void TestKeyboardReach::keysClickOnce_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("clicksAfterPresses"); // before any key comes up
    QTest::addColumn<int>("clicks");

    const auto row = [](const QString& name, const QString& control, const Keys& keys,
                        int afterPresses, int clicks) {
        QTest::newRow(qPrintable(name)) << control << keys << afterPresses << clicks;
    };
    for (const QString control : {"cell", "tool", "link"}) {
        const auto name = [&control](const char* what) {
            return control + QStringLiteral(", ") + QLatin1String(what);
        };
        row(name("Space"), control, {down(Qt::Key_Space), up(Qt::Key_Space)}, 0, 1);
        row(name("Space held"), control,
            Keys{down(Qt::Key_Space)} + held(Qt::Key_Space, 10) + Keys{up(Qt::Key_Space)}, 0, 1);
        row(name("Return"), control, {down(Qt::Key_Return), up(Qt::Key_Return)}, 1, 1);
        row(name("Return held"), control,
            Keys{down(Qt::Key_Return)} + held(Qt::Key_Return, 10) + Keys{up(Qt::Key_Return)}, 1, 1);
        row(name("Enter on the number pad"), control,
            {down(Qt::Key_Enter, Qt::KeypadModifier), up(Qt::Key_Enter, Qt::KeypadModifier)}, 1, 1);
        row(name("Ctrl+Enter"), control,
            {down(Qt::Key_Control, Qt::ControlModifier), down(Qt::Key_Return, Qt::ControlModifier),
             up(Qt::Key_Return, Qt::ControlModifier), up(Qt::Key_Control)},
            0, 0);
        row(name("Space released without its press"), control, {up(Qt::Key_Space)}, 0, 0);
    }
}

void TestKeyboardReach::keysClickOnce()
{
    QFETCH(QString, control);
    QFETCH(Keys, keys);
    QFETCH(int, clicksAfterPresses);
    QFETCH(int, clicks);
    auto* target = m_window->findChild<QWidget*>(control);
    QVERIFY(target->focusPolicy() & Qt::TabFocus);
    target->setFocus();
    const auto count = [this, &control] {
        return control == u"link" ? int(m_browser.urls.size()) : m_clicks;
    };

    bool released = false;
    for (const Key& key : keys) {
        if (!key.press && !key.repeated && key.key != Qt::Key_Control && !released) {
            released = true;
            QCOMPARE(count(), clicksAfterPresses);
        }
        send(target, key);
    }
    QCOMPARE(count(), clicks);
}

// As a button's: pressed while Space is down, released and clicked when it comes up.
void TestKeyboardReach::spaceShowsAToolButtonPressedUntilItsRelease()
{
    auto* tool = m_window->findChild<SpeedButton*>("tool");
    tool->setFocus();
    send(tool, down(Qt::Key_Space));
    QVERIFY(tool->isDown());
    for (const Key& key : held(Qt::Key_Space, 3))
        send(tool, key);
    QVERIFY(tool->isDown());
    QCOMPARE(m_clicks, 0);
    send(tool, up(Qt::Key_Space));
    QVERIFY(!tool->isDown());
    QCOMPARE(m_clicks, 1);
}

TAVREL_TEST_MAIN(TestKeyboardReach)
#include "test_keyboard_reach.moc"
