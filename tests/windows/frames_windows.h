// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's windows as Windows has them: each one's own window handle, shown as the program
// shows it.

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/form.h"
#include "support/modal.h"

#include <QString>

#include <functional>
#include <initializer_list>

#include <windows.h>

namespace tavrel::test {

// One of the four windows of the program running in the test, by its object name.
inline Form* formNamed(const QString& name)
{
    for (Form* form : std::initializer_list<Form*>{FMain, FAbout, FByte, FWord})
        if (form && form->objectName() == name)
            return form;
    return nullptr;
}

inline HWND handleOf(const QWidget& window)
{
    return reinterpret_cast<HWND>(window.winId());
}

// Runs `check` while `form` is shown as the program shows it: the main window as the start-up
// left it, a dialog modally.
inline void whileShownAsInProgram(Form& form, const std::function<void()>& check)
{
    if (&form == Form::mainForm()) {
        check();
        return;
    }
    whileShown(form, check);
    form.showModal();
}

} // namespace tavrel::test
