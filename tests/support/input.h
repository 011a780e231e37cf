// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The mouse and the keyboard as the window system delivers them: to a window, which Qt routes to
// the control under the pointer or with the focus, to an open popup, or nowhere while a modal
// dialog blocks the window. And the window system's focus: which window is the active one.

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tavrel::test {

// Where `pos` in `widget` (its centre when null) lies in its window.
[[nodiscard]] inline QPoint inWindow(const QWidget* widget, QPoint pos = {})
{
    return widget->mapTo(widget->window(), pos.isNull() ? widget->rect().center() : pos);
}

// Makes `window` the active one as the program does (QWidget::activateWindow), and waits until
// the window system has, and until the events the activation posted have been delivered, as the
// event loop delivers them before the user's next action.
inline void activate(QWidget& window)
{
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCoreApplication::sendPostedEvents();
}

// Another application's window, as far as ours can tell: a window with no widget in it. While it
// is active, no window of ours is, and one of ours activated after it is activated afresh.
class OtherApplication {
public:
    // Takes the window system's focus from whichever of our windows has it; false if it never
    // arrives.
    [[nodiscard]] bool takeFocus()
    {
        m_window.show();
        m_window.requestActivate();
        return QTest::qWaitForWindowActive(&m_window);
    }

private:
    QWindow m_window;
};

// A press and release of the left button.
inline void click(QWidget* widget, QPoint pos = {})
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow(widget, pos));
}

// Two clicks in quick succession at one place: Qt turns the second press into a double-click.
inline void doubleClick(QWidget* widget, QPoint pos = {})
{
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow(widget, pos));
}

// A key pressed on the keyboard, delivered to the window that has the focus.
inline void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// The key that types `ascii`.
inline void press(QWidget* window, char ascii, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window->windowHandle(), ascii, modifiers);
}

// The keys that type `keys`, one after another.
inline void type(QWidget* window, const char* keys)
{
    for (const char* c = keys; *c; ++c)
        press(window, *c);
}

} // namespace tavrel::test
