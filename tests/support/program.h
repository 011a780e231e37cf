// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The whole program as the start-up builds it: the four windows created hidden in order, the
// main window shown and activated (which runs its set-up). One per test, destroyed after it.

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/calc_edit.h"
#include "platform/edit.h"
#include "platform/form.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace tavrel::test {

class Program {
public:
    Program()
    {
        main = std::make_unique<TFMain>();
        FMain = main.get();
        Form::setMainForm(FMain);
        about = std::make_unique<TFAbout>();
        FAbout = about.get();
        byte = std::make_unique<TFByte>();
        FByte = byte.get();
        word = std::make_unique<TFWord>();
        FWord = word.get();
        FMain->show();
        Form::activate(FMain);
        QApplication::setActiveWindow(FMain);
    }
    ~Program()
    {
        word.reset();
        byte.reset();
        about.reset();
        main.reset();
        FMain = nullptr;
        FAbout = nullptr;
        FByte = nullptr;
        FWord = nullptr;
        Form::setMainForm(nullptr);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

private:
    std::unique_ptr<TFMain> main;
    std::unique_ptr<TFAbout> about;
    std::unique_ptr<TFByte> byte;
    std::unique_ptr<TFWord> word;
};

// Ends a dialog's showing when it goes out of scope, unless something has ended it already: a
// check that fails inside the dialog's loop returns early, and the loop would wait for ever.
class EndsShowing {
public:
    explicit EndsShowing(Form& dialog) : dialog(dialog) {}
    ~EndsShowing()
    {
        if (!dialog.isVisible() || dialog.modalResult() != Form::mrNone)
            return;
        // A calculator left open inside the dialog would keep the mouse and keys to itself.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        dialog.closeForm();
    }
    EndsShowing(const EndsShowing&) = delete;
    EndsShowing& operator=(const EndsShowing&) = delete;

private:
    Form& dialog;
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
