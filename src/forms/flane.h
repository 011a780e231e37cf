// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/tools.h"
#include "platform/form.h"
#include "register/bit_cell.h"
#include "register/bit_register.h"

#include <QPoint>
#include <QSize>

#include <array>
#include <cstdint>

class QLabel;

namespace tavrel {

class CalcEdit;
class Edit;
class PushButton;
class SpeedButton;

// What sets the byte editor and the word editor apart.
struct LaneEditorLayout {
    const char* name; // the window's name, also its caption until the first showing
    const char* captionPrefix;
    QSize clientSize;
    int bytes; // the register's width: 1 or 2
    int cellTop;
    int cellLefts[16]; // most significant cell first; only 8 * bytes are used
    int hexWidth;
    int toolTop;
    int toolLefts[toolCount];
    QPoint okPosition;
    QPoint closePosition;
    ToolPlace toolPlace; // how the tools are named, hinted and spoken
};

// A modal editor for one lane of the main value: its own register, cells, fields and tools. The
// main window sets `tag` to the lane and shows it; each showing loads that lane, "Ввести" writes
// the editor's number back and closes, "Закрыть" and the title bar close without writing.
class TFLaneEditor : public Form {
    Q_OBJECT
public:
    TBitRegister Register;

    QLabel* Label1;
    CalcEdit* CEdDec;
    QLabel* Label2;
    Edit* EdHex;
    std::array<Edit*, 16> Ed{}; // Ed[i] is the cell "Ed<i>"; only the first cellCount exist
    std::array<SpeedButton*, toolCount> toolButtons{};
    PushButton* BBOk;
    PushButton* BBClose;

    // Binds the cells, the fields and the register; the main window calls it once.
    void SetupCells();

    void FormActivate();
    void EdClick(int bit);
    void CEdDecChange();
    void BBOkClick();
    void BBCloseClick();

    [[nodiscard]] int cellCount() const { return 8 * m_layout.bytes; }

protected:
    explicit TFLaneEditor(const LaneEditorLayout& layout);
    ~TFLaneEditor() override;

    // The lane `tag` of the main value, and writing a number into it.
    [[nodiscard]] virtual std::uint32_t mainLane() const = 0;
    virtual void writeMainLane(std::uint32_t value) = 0;

private:
    void createControls();
    void loadLane();
    // "Ввести": the editor's number into its lane of the main value, then closed as "Закрыть" does.
    void writeBackAndClose();

    const LaneEditorLayout& m_layout;
    std::array<TBitCell, 16> m_cells;
};

class TFByte final : public TFLaneEditor {
    Q_OBJECT
public:
    TFByte();

private:
    [[nodiscard]] std::uint32_t mainLane() const override;
    void writeMainLane(std::uint32_t value) override;
};

class TFWord final : public TFLaneEditor {
    Q_OBJECT
public:
    TFWord();

private:
    [[nodiscard]] std::uint32_t mainLane() const override;
    void writeMainLane(std::uint32_t value) override;
};

} // namespace tavrel
