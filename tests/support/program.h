// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The whole program as the start-up builds it: the four windows created hidden in order, the
// main window shown and activated (which runs its set-up). One per test, destroyed after it.

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/form.h"
#include "support/modal.h"

#include <QApplication>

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

} // namespace tavrel::test
