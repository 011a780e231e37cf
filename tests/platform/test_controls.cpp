// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The plain controls the windows are built of: the edit (text setter, clicks, focus on press),
// the tool button that never takes the focus, and the push button that clicks from the keyboard
// but is never a default button. Mouse input goes through the window, as a real mouse's does, so
// that Qt makes its own double-clicks out of two quick clicks.

#include "platform/buttons.h"
#include "platform/edit.h"

#include "support/input.h"
#include "support/test_app.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

using tavrel::Edit;
using tavrel::PushButton;
using tavrel::SpeedButton;

using tavrel::test::activate;
using tavrel::test::click;
using tavrel::test::doubleClick;
using tavrel::test::inWindow;

// Puts controls into a fresh window built by init(), sends simulated mouse and key input to that
// window, and counts the resulting signals with QSignalSpy. m_other is a plain line edit that the
// focus comes from or goes to. Outside the dialog test, the controls are children of m_window, so
// resetting it in cleanup() deletes them. Tests that send input call showActive() first, because
// the input goes to windowHandle() and the focus checks need an active window.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editTextSetterFiresOnChangeOnly();
    void editTextSetterFiresInHiddenWindow();
    void editClickFiresOnReleaseInside();
    void editClickNotWhenReleasedOutside();
    void editDoubleClickClicksOnce();
    void editKeysDoNotClick_data();
    void editKeysDoNotClick();
    void editPressGivesFocusWithoutTabStop();
    void editSelectionSurvivesFocusLossUnlessHidden_data();
    void editSelectionSurvivesFocusLossUnlessHidden();

    void speedButtonNeverTakesFocus();
    void speedButtonDoubleClickClicksTwice();

    void pushButtonTakesFocusOnClick();
    void pushButtonKeysClick_data();
    void pushButtonKeysClick();
    void pushButtonIsNeverDefault();

private:
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window, so it is valid only from init() until cleanup() destroys the window.
    QLineEdit* m_other = nullptr;
};

void TestControls::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setGeometry(100, 100, 320, 200);
    m_other = new QLineEdit(m_window.get());
    m_other->setGeometry(10, 10, 100, 24);
}

void TestControls::cleanup()
{
    m_window.reset();
}

namespace {

// A widget's hasFocus() is true only while its window is active, so showing alone would not be
// enough for the focus checks.
void showActive(QWidget& window)
{
    window.show();
    activate(window);
}

} // namespace

void TestControls::editTextSetterFiresOnChangeOnly()
{
    auto* edit = new Edit(m_window.get());
    showActive(*m_window);
    QSignalSpy changed(edit, &Edit::changed);
    QStringList textsSeen;
    // Reads the text from inside the handler, which proves that the new text is already in place
    // when the signal arrives.
    connect(edit, &Edit::changed, this, [&] { textsSeen << edit->text(); });

    edit->setEditText(QStringLiteral("abc"));
    QCOMPARE(changed.count(), 1);
    edit->setEditText(QStringLiteral("abc"));
    QCOMPARE(changed.count(), 1);
    edit->setEditText(QStringLiteral("abd"));
    QCOMPARE(changed.count(), 2);
    // showText() follows the same rule as setEditText(): the edit already holds "abd", so the
    // count stays at 2, and the empty text then differs and brings it to 3.
    edit->showText("abd");
    QCOMPARE(changed.count(), 2);
    edit->showText("");
    QCOMPARE(changed.count(), 3);
    QCOMPARE(textsSeen, QStringList({"abc", "abd", ""}));
}

void TestControls::editTextSetterFiresInHiddenWindow()
{
    auto* edit = new Edit(m_window.get());
    // The window is not shown at any point in this test, so the signal cannot depend on the
    // control being visible.
    QVERIFY(!m_window->isVisible());
    QSignalSpy changed(edit, &Edit::changed);
    edit->setEditText(QStringLiteral("1"));
    QCOMPARE(changed.count(), 1);
    edit->setEditText(QStringLiteral("1"));
    QCOMPARE(changed.count(), 1);
}

void TestControls::editClickFiresOnReleaseInside()
{
    auto* edit = new Edit(m_window.get());
    edit->setGeometry(10, 50, 40, 24);
    showActive(*m_window);
    QSignalSpy clicked(edit, &Edit::clicked);

    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, inWindow(edit, {}));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, inWindow(edit, {}));
    QCOMPARE(clicked.count(), 1);
}

void TestControls::editClickNotWhenReleasedOutside()
{
    auto* edit = new Edit(m_window.get());
    edit->setGeometry(10, 50, 40, 24);
    showActive(*m_window);
    QSignalSpy clicked(edit, &Edit::clicked);

    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, inWindow(edit, {}));
    // The edit covers x 10 to 49 and y 50 to 73, so (200, 150) is outside it but still in the
    // window. Qt sends the release to the widget that took the press, so the edit does see it and
    // has to judge by position.
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(clicked.count(), 0);

    // Nor is a release inside that no press inside began.
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, inWindow(edit, {}));
    QCOMPARE(clicked.count(), 0);
}

void TestControls::editDoubleClickClicksOnce()
{
    auto* edit = new Edit(m_window.get());
    edit->setGeometry(10, 50, 40, 24);
    edit->setReadOnly(true);
    showActive(*m_window);
    QSignalSpy clicked(edit, &Edit::clicked);

    // Qt delivers press, release, double-click, release.
    doubleClick(edit);
    QCOMPARE(clicked.count(), 1);
    // A later single click must count again, so the double-click may not leave state behind that
    // swallows it.
    click(edit);
    QCOMPARE(clicked.count(), 2);
}

// Qt Test runs this slot first and then calls editKeysDoNotClick() once for each row, with init()
// and cleanup() around each call.
void TestControls::editKeysDoNotClick_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("A") << int(Qt::Key_A);
}

void TestControls::editKeysDoNotClick()
{
    QFETCH(int, key);
    auto* edit = new Edit(m_window.get());
    edit->setGeometry(10, 50, 40, 24);
    showActive(*m_window);
    edit->setFocus();
    // Without the focus the key would go elsewhere, and the zero count below would prove nothing.
    QVERIFY(edit->hasFocus());
    QSignalSpy clicked(edit, &Edit::clicked);

    QTest::keyClick(m_window->windowHandle(), Qt::Key(key));
    QCOMPARE(clicked.count(), 0);
}

void TestControls::editPressGivesFocusWithoutTabStop()
{
    // Set up as a bit cell is.
    auto* cell = new Edit(m_window.get());
    cell->setGeometry(10, 50, 20, 24);
    // ClickFocus accepts the focus from the mouse but keeps the control out of the tab order.
    cell->setFocusPolicy(Qt::ClickFocus);
    cell->makeBitCell();
    showActive(*m_window);
    // The cell is the only other control in the window, so Tab from here would land on it if it
    // were a tab stop.
    m_other->setFocus();
    QVERIFY(m_other->hasFocus());

    // Tab passes it by ...
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
    QVERIFY(!cell->hasFocus());

    // ... the press alone gives it the focus.
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, inWindow(cell, {}));
    // Checked before the release, so that the focus can only have come from the press.
    QVERIFY(cell->hasFocus());
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, inWindow(cell, {}));
}

void TestControls::editSelectionSurvivesFocusLossUnlessHidden_data()
{
    QTest::addColumn<bool>("hide");
    QTest::newRow("hidden, as a line edit does") << true;
    QTest::newRow("kept, as a bit cell does") << false;
}

void TestControls::editSelectionSurvivesFocusLossUnlessHidden()
{
    QFETCH(bool, hide);
    auto* edit = new Edit(m_window.get());
    edit->setGeometry(10, 50, 60, 24);
    edit->setHideSelection(hide);
    edit->setEditText("1010");
    showActive(*m_window);
    edit->setFocus();
    // Start 1 and length 2 pick the middle of "1010", which is the "01" expected below when the
    // selection is kept.
    edit->setSelection(1, 2);

    click(m_other);

    QVERIFY(m_other->hasFocus());
    QCOMPARE(edit->selectedText(), hide ? QString() : QString("01"));
}

void TestControls::speedButtonNeverTakesFocus()
{
    auto* button = new SpeedButton(m_window.get());
    button->setGeometry(10, 50, 23, 22);
    showActive(*m_window);
    // The focus is parked here first, so that the checks show it staying put and not merely
    // missing from the button.
    m_other->setFocus();
    QSignalSpy clicked(button, &SpeedButton::clicked);

    click(button);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(m_other->hasFocus());
    QVERIFY(!button->hasFocus());

    QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
    QVERIFY(!button->hasFocus());
}

void TestControls::speedButtonDoubleClickClicksTwice()
{
    auto* button = new SpeedButton(m_window.get());
    button->setGeometry(10, 50, 23, 22);
    showActive(*m_window);
    QSignalSpy clicked(button, &SpeedButton::clicked);

    doubleClick(button);
    // Unlike Edit, which counts a double-click once, this button takes the second press as a click
    // of its own, so quick repeated clicks all register.
    QCOMPARE(clicked.count(), 2);
}

void TestControls::pushButtonTakesFocusOnClick()
{
    auto* button = new PushButton(QStringLiteral("Ввести"), m_window.get());
    button->setGeometry(10, 50, 75, 25);
    showActive(*m_window);
    m_other->setFocus();
    QSignalSpy clicked(button, &PushButton::clicked);

    click(button);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(button->hasFocus());
}

void TestControls::pushButtonKeysClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("clicks");

    // The typed parameters turn the Qt constants into exactly the column types. Qt Test requires
    // each streamed value to match its column's type, and a bare Qt::Key or Qt::KeyboardModifier
    // would not.
    const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers, int clicks) {
        QTest::newRow(name) << key << modifiers << clicks;
    };
    row("Space", Qt::Key_Space, Qt::NoModifier, 1);
    row("Return", Qt::Key_Return, Qt::NoModifier, 1);
    row("Enter", Qt::Key_Enter, Qt::NoModifier, 1);
    row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1);
    // Modifiers are not simply ignored: the keypad flag still lets Enter click, while Ctrl stops
    // Return from doing so.
    row("Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0);
    row("A", Qt::Key_A, Qt::NoModifier, 0);
}

void TestControls::pushButtonKeysClick()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, clicks);
    auto* button = new PushButton(QStringLiteral("Ввести"), m_window.get());
    button->setGeometry(10, 50, 75, 25);
    showActive(*m_window);
    // The key is sent to the window, which passes it to the focused control, so the button needs
    // the focus even for the rows that expect no click.
    button->setFocus();
    QSignalSpy clicked(button, &PushButton::clicked);

    QTest::keyClick(m_window->windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(clicked.count(), clicks);
}

void TestControls::pushButtonIsNeverDefault()
{
    // A dialog is where Qt would make a focused push button its default one.
    QDialog dialog;
    dialog.setGeometry(100, 100, 200, 100);
    auto* edit = new QLineEdit(&dialog);
    edit->setGeometry(10, 10, 100, 24);
    auto* button = new PushButton(QStringLiteral("Ввести"), &dialog);
    button->setGeometry(10, 50, 75, 25);
    showActive(dialog);
    QSignalSpy clicked(button, &PushButton::clicked);
    QSignalSpy finished(&dialog, &QDialog::finished);

    // The focus visits the button and then rests in the line edit. Return pressed there makes a
    // QDialog click its default button if it has one, so zero clicks show that the button did not
    // become it, either on showing or by having been focused.
    button->setFocus();
    edit->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Enter);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!button->isDefault());
    QCOMPARE(finished.count(), 0);
}

TAVREL_TEST_MAIN(TestControls)
#include "test_controls.moc"
