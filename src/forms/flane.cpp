// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/flane.h"

#include "access/value_announcer.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "forms/shared_controls.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/clipboard.h"
#include "platform/edit.h"
#include "platform/handler.h"
#include "platform/look.h"

#include <QLabel>

#include <algorithm>
#include <functional>

namespace tavrel {

TFByte* FByte = nullptr;
TFWord* FWord = nullptr;

namespace {

// Geometry of the two editors, in client pixels at 96 dpi.
constexpr LaneEditorLayout byteLayout{
    .name = "FByte",
    .captionPrefix = "Байт ",
    .clientSize = {321, 175},
    .bytes = 1,
    .cellTop = 63,
    .cellLefts = {7, 25, 42, 59, 84, 102, 119, 136},
    .hexWidth = 49,
    .toolTop = 105,
    .toolLefts = {5, 37, 69, 100, 131, 163, 195, 227},
    .okPosition = {8, 144},
    .closePosition = {88, 144},
    .toolPlace = ToolPlace::ByteEditor,
};

constexpr LaneEditorLayout wordLayout{
    .name = "FWord",
    .captionPrefix = "Слово ",
    .clientSize = {355, 182},
    .bytes = 2,
    .cellTop = 71,
    .cellLefts = {13, 30, 47, 64, 90, 107, 125, 142, 175, 192, 209, 226, 253, 270, 287, 304},
    .hexWidth = 73,
    .toolTop = 113,
    .toolLefts = {13, 45, 77, 108, 140, 172, 204, 236},
    .okPosition = {13, 152},
    .closePosition = {93, 152},
    .toolPlace = ToolPlace::WordEditor,
};

// Each tool has its place, left to right: one left out of a list above would stand at 0.
constexpr bool toolsLeftToRight(const LaneEditorLayout& layout)
{
    return std::ranges::adjacent_find(layout.toolLefts, std::greater_equal<>()) ==
           std::ranges::end(layout.toolLefts);
}
static_assert(toolsLeftToRight(byteLayout) && toolsLeftToRight(wordLayout));

constexpr QRect label1Rect{8, 24, 49, 24};
constexpr QRect decimalRect{64, 16, 89, 32};
constexpr QRect label2Rect{192, 24, 51, 24};
constexpr QPoint hexPosition{248, 16};
constexpr int fieldHeight = 32;
constexpr QSize pushButtonSize{75, 25};

} // namespace

TFLaneEditor::TFLaneEditor(const LaneEditorLayout& layout)
    : Form(Qt::Dialog), Register(systemClipboard()), m_layout(layout)
{
    setObjectName(layout.name);
    setCaption(layout.name);
    setClientSize(layout.clientSize.width(), layout.clientSize.height());
    setMainFormCenter(true);
    setBackground(*this, colors::white);
    createControls();
    // Last, as in the main window: the edits have faces of their own.
    setFont(uiFont(11));
    CEdDec->setFocus();

    connect(this, &Form::activated, this, guarded(this, &TFLaneEditor::FormActivate));
    connect(CEdDec, &CalcEdit::changed, this, guarded(this, &TFLaneEditor::CEdDecChange));
    connect(BBOk, &QPushButton::clicked, this, guarded(this, &TFLaneEditor::BBOkClick));
    connect(BBClose, &QPushButton::clicked, this, guarded(this, &TFLaneEditor::BBCloseClick));
    new ValueAnnouncer(*this, *Label1, *CEdDec, *Label2, *EdHex);
}

TFLaneEditor::~TFLaneEditor() = default;

void TFLaneEditor::createControls()
{
    // Created in tab order: the two fields, then the two push buttons.
    Label1 = makeFieldLabel(this, "Label1", "DEC:", label1Rect);
    CEdDec = makeDecimalField(this, decimalRect);
    Label2 = makeFieldLabel(this, "Label2", "HEX:", label2Rect);
    EdHex = makeHexField(this, 2 * m_layout.bytes,
                         QRect(hexPosition, QSize(m_layout.hexWidth, fieldHeight)));

    const auto makePush = [this](const char* name, const QString& caption, QPoint at) {
        auto* button = new PushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(QRect(at, pushButtonSize));
        return button;
    };
    BBOk = makePush("BBOk", "Ввести", m_layout.okPosition);
    BBClose = makePush("BBClose", "Закрыть", m_layout.closePosition);

    for (int bit = 0; bit < cellCount(); ++bit) {
        const QRect rect({m_layout.cellLefts[cellCount() - 1 - bit], m_layout.cellTop}, cellSize);
        const QColor background = bit < 8 ? infoBackground() : colors::mint;
        Ed[bit] = makeCell(this, bit, background, rect);
        connect(Ed[bit], &Edit::clicked, this, guarded([this, bit] { EdClick(bit); }));
    }

    for (int slot = 0; slot < toolCount; ++slot) {
        const auto tool = static_cast<Tool>(slot);
        const QRect rect({m_layout.toolLefts[slot], m_layout.toolTop}, toolSize);
        toolButtons[slot] = makeToolButton(this, tool, m_layout.toolPlace, 0, rect);
        connect(toolButtons[slot], &SpeedButton::clicked, this,
                guarded([this, tool] { runLaneTool(Register, tool, m_layout.bytes, 0); }));
    }
}

void TFLaneEditor::SetupCells()
{
    for (int i = 0; i < cellCount(); ++i)
        m_cells[i].Init(*Ed[i]);
    Register.Init(*CEdDec, *EdHex, m_layout.bytes);
    for (int i = 0; i < cellCount(); ++i)
        Register.AddCell(m_cells[i]);
}

void TFLaneEditor::FormActivate()
{
    loadLane();
}

// Each showing: the caption names the lane, and the editor starts from the lane's value.
void TFLaneEditor::loadLane()
{
    setCaption(m_layout.captionPrefix + QString::number(tag()));
    CEdDec->setValue(mainLane());
}

void TFLaneEditor::EdClick(int bit)
{
    Register.InvertCell(bit);
}
void TFLaneEditor::CEdDecChange()
{
    Register.ApplyValue(truncToDword(CEdDec->value()));
}

void TFLaneEditor::BBOkClick()
{
    writeBackAndClose();
}

void TFLaneEditor::BBCloseClick()
{
    closeForm();
}

void TFLaneEditor::writeBackAndClose()
{
    writeMainLane(truncToDword(CEdDec->value()));
    closeForm();
}

TFByte::TFByte() : TFLaneEditor(byteLayout) {}

std::uint32_t TFByte::mainLane() const
{
    return FMain->Register.ByteCopy[tag()];
}

void TFByte::writeMainLane(std::uint32_t value)
{
    FMain->Register.SetByte(static_cast<std::uint8_t>(value), tag());
}

TFWord::TFWord() : TFLaneEditor(wordLayout) {}

std::uint32_t TFWord::mainLane() const
{
    return FMain->Register.WordCopy[tag()];
}

void TFWord::writeMainLane(std::uint32_t value)
{
    FMain->Register.SetWord(static_cast<std::uint16_t>(value), tag());
}

} // namespace tavrel
