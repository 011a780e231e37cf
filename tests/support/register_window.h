// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The register bound to real controls the way a window binds them, for the checks that need
// them: typing into the field, the system clipboard, the error box.

#include "platform/calc_edit.h"
#include "platform/clipboard.h"
#include "platform/edit.h"
#include "register_rig.h"

#include <QWidget>

#include <array>

namespace tavrel::test {

// The controls a RegisterWindow binds, in one window, constructed before it.
struct WidgetControls {
    WidgetControls() : calcEdit(new CalcEdit(&window)), hexEdit(new Edit(&window))
    {
        window.resize(600, 120);
        calcEdit->setGeometry(10, 10, 160, 24);
        calcEdit->setDecimalPlaces(0);
        hexEdit->setGeometry(180, 10, 100, 24);
        hexEdit->setReadOnly(true);
        for (int i = 0; i < 32; ++i) {
            cellPointers[i] = new Edit(&window);
            cellPointers[i]->setGeometry(10 + 18 * (31 - i), 50, 18, 24);
        }
    }

    QWidget window;
    CalcEdit* calcEdit;
    Edit* hexEdit;
    std::array<Edit*, 32> cellPointers{};
};

struct RegisterWindow : WidgetControls, RegisterRigOf<CalcEdit, Edit> {
    RegisterWindow() : RegisterRigOf(*calcEdit, *hexEdit, cellPointers, systemClipboard())
    {
        QObject::connect(calcEdit, &CalcEdit::changed, &window, [this] { fieldChanged(); });
    }
};

} // namespace tavrel::test
