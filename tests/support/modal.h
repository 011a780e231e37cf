// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Checks inside a window shown modally: a test of one dialog needs no other window.

#include "platform/form.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace tavrel::test {

// Ends a dialog's showing when it goes out of scope, unless something has ended it already: a
// check that fails inside the dialog's loop returns early, and the loop would wait for ever.
class EndsShowing {
public:
    explicit EndsShowing(Form& dialog) : m_dialog(dialog) {}
    ~EndsShowing()
    {
        if (!m_dialog.isVisible() || m_dialog.modalResult() != Form::mrNone)
            return;
        // A calculator left open inside the dialog would keep the mouse and keys to itself.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        m_dialog.closeForm();
    }
    EndsShowing(const EndsShowing&) = delete;
    EndsShowing& operator=(const EndsShowing&) = delete;

private:
    Form& m_dialog;
};

// Runs `inside` once `dialog` is being shown modally, then lets the caller's action (which shows
// it) proceed: `whileShown(*FByte, [&] { ...; click BBOk; }); click Button2;`. However `inside`
// ends, the showing ends with it.
inline void whileShown(Form& dialog, std::function<void()> inside)
{
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog, inside = std::move(inside)] {
            const EndsShowing ends(dialog);
            QTRY_VERIFY(dialog.isVisible());
            inside();
        },
        Qt::QueuedConnection);
}

} // namespace tavrel::test
