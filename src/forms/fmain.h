// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/tools.h"
#include "platform/form.h"
#include "register/bit_cell.h"
#include "register/bit_register.h"

#include <array>

class QLabel;

namespace tavrel {

class CalcEdit;
class Edit;
class PushButton;
class SpeedButton;

// The main window: the value in three views, the tool buttons for byte lanes and the whole
// value, and the buttons that open the byte and word editors and the About box.
class TFMain : public Form {
    Q_OBJECT
public:
    TFMain();
    ~TFMain() override;

    // The main register: its Dword is the program's value.
    TBitRegister Register;

    QLabel* Label1;
    CalcEdit* CEdDec;
    QLabel* Label2;
    Edit* EdHex;
    std::array<Edit*, 32> Ed{}; // Ed[i] is the cell "Ed<i>", showing bit i
    PushButton* Button7;
    PushButton* Button6;
    PushButton* Button5;
    PushButton* Button4;
    PushButton* Button3;
    PushButton* Button2;
    // laneButtons[k][slot]: byte lane k's tool buttons, in the order of Tool
    std::array<std::array<SpeedButton*, toolCount>, mainByteLanes> laneButtons{};
    QWidget* ToolBar1;
    // toolBarButtons[tool]: the tool bar's buttons for the whole value, in the order of Tool
    std::array<SpeedButton*, toolCount> toolBarButtons{};
    SpeedButton* SBAbout;

    void FormActivate();
    void EdClick(int bit);
    void CEdDecChange();
    void SBAboutClick();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

private:
    void createValueFields();
    void createCells();
    void createDialogButtons();
    void createLaneButtons();
    void createToolBar();
    void bindViews();

    std::array<TBitCell, 32> m_cells;
    bool m_setUp = false;
};

} // namespace tavrel
