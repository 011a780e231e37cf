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
#include "support/input.h"
#include "support/modal.h"

#include <cstddef>
#include <memory>

namespace tavrel::test {

// The main window's tool bar button for `tool`.
[[nodiscard]] inline SpeedButton* toolBarButton(Tool tool)
{
    return FMain->toolBarButtons.at(static_cast<std::size_t>(tool));
}

class Program {
public:
    Program()
    {
        m_main = std::make_unique<TFMain>();
        FMain = m_main.get();
        Form::setMainForm(FMain);
        m_about = std::make_unique<TFAbout>();
        FAbout = m_about.get();
        m_byte = std::make_unique<TFByte>();
        FByte = m_byte.get();
        m_word = std::make_unique<TFWord>();
        FWord = m_word.get();
        FMain->show();
        Form::activate(FMain);
        // The tests begin where a user does: with the window system's focus on the main window.
        activate(*FMain);
    }
    ~Program()
    {
        m_word.reset();
        m_byte.reset();
        m_about.reset();
        m_main.reset();
        FMain = nullptr;
        FAbout = nullptr;
        FByte = nullptr;
        FWord = nullptr;
        Form::setMainForm(nullptr);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

private:
    std::unique_ptr<TFMain> m_main;
    std::unique_ptr<TFAbout> m_about;
    std::unique_ptr<TFByte> m_byte;
    std::unique_ptr<TFWord> m_word;
};

} // namespace tavrel::test
