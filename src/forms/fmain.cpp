// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/fmain.h"

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/forms.h"
#include "forms/shared_controls.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/clipboard.h"
#include "platform/edit.h"
#include "platform/handler.h"
#include "platform/hints.h"
#include "platform/look.h"

#include <QLabel>
#include <QPainter>

namespace tavrel {

TFMain* FMain = nullptr;

namespace {

// Geometry of the window, in client pixels at 96 dpi.
constexpr QSize clientSize{675, 237};
constexpr QPoint screenPosition{246, 211};

constexpr QRect label1Rect{8, 40, 49, 24};
constexpr QRect decimalRect{64, 32, 153, 32};
constexpr QRect label2Rect{240, 40, 51, 24};
constexpr QRect hexRect{296, 32, 137, 32};

// Cells: top 144, 18 x 32; left positions of the eight cells of each byte lane, most
// significant bit first.
constexpr int cellTop = 144;
constexpr QSize cellSize{18, 32};
constexpr int cellLefts[4][8] = {
    {511, 530, 549, 567, 591, 610, 629, 648}, // lane 0: Ed7 .. Ed0
    {343, 362, 381, 399, 423, 442, 461, 479}, // lane 1: Ed15 .. Ed8
    {175, 194, 213, 231, 255, 274, 293, 311}, // lane 2: Ed23 .. Ed16
    {7, 26, 45, 63, 87, 107, 126, 145},       // lane 3: Ed31 .. Ed24
};

// Dialog buttons, 25 high.
constexpr int dialogButtonHeight = 25;
constexpr QRect button7Rect{8, 80, 321, dialogButtonHeight};
constexpr QRect button6Rect{344, 80, 321, dialogButtonHeight};
constexpr QRect button5Rect{8, 112, 153, dialogButtonHeight};
constexpr QRect button4Rect{176, 112, 153, dialogButtonHeight};
constexpr QRect button3Rect{344, 112, 153, dialogButtonHeight};
constexpr QRect button2Rect{512, 112, 153, dialogButtonHeight};

// Byte-lane tools: lane k's group starts at 8 + 168 * (3 - k); four columns of 32, rows at 184
// and 208, each button 32 x 22.
constexpr int laneToolTops[2] = {184, 208};
constexpr QSize toolSize{32, 22};
constexpr int laneToolLeft(int lane, int column)
{
    return 8 + 168 * (3 - lane) + 32 * column;
}

// Tool bar: a strip along the top, its children at top 2 and 22 high.
constexpr int toolBarHeight = 29;
constexpr int toolBarTop = 2;

// The strip along the top that holds the tools for the whole value: the window's face between two
// etched lines, one along its top edge and one along its bottom edge.
class ToolBarStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        const QColor face = palette().color(QPalette::Window);
        const auto etch = [&](int y) {
            painter.setPen(face.darker(150));
            painter.drawLine(0, y, width() - 1, y);
            painter.setPen(face.lighter(133));
            painter.drawLine(0, y + 1, width() - 1, y + 1);
        };
        etch(0);
        etch(height() - 2);
    }
};

QString laneToolName(Tool tool, int lane)
{
    static const QString copyNames[4] = {"SpeedButton7", "SpeedButton6", "SpeedButton5",
                                         "SBCopyMemB3"};
    static const QString rotrNames[4] = {"SpeedButton3", "SpeedButton2", "SpeedButton1", "SBRotr3"};
    const QString k = QString::number(lane);
    switch (tool) {
    case Tool::Set0:
        return "SBSetByte" + k + "_0";
    case Tool::Set1:
        return "SBSetByte" + k + "_1";
    case Tool::Swap:
        return "SBChgHalfByte" + k;
    case Tool::Copy:
        return copyNames[lane];
    case Tool::Rotl:
        return "SBRotl" + k;
    case Tool::Rotr:
        return rotrNames[lane];
    case Tool::Shl:
        return "SBShl" + k;
    case Tool::Shr:
        return "SBShr" + k;
    }
    return {};
}

} // namespace

TFMain::TFMain() : Register(systemClipboard())
{
    setObjectName("FMain");
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setCaption("Converter Tavrel 1.0");
    setClientSize(clientSize.width(), clientSize.height());
    move(screenPosition);
    setBackground(*this, colors::silver);
    setFont(uiFont(11));
    setWindowIcon(appIcon());

    createValueFields();
    createDialogButtons();
    createCells();
    createLaneButtons();
    createToolBar();
    CEdDec->setFocus();

    connect(this, &Form::activated, this, guarded(this, &TFMain::FormActivate));
    connect(CEdDec, &CalcEdit::changed, this, guarded(this, &TFMain::CEdDecChange));
}

TFMain::~TFMain() = default;

void TFMain::createValueFields()
{
    Label1 = makeFieldLabel(this, "Label1", "DEC:", label1Rect);
    CEdDec = makeDecimalField(this, decimalRect);
    Label2 = makeFieldLabel(this, "Label2", "HEX:", label2Rect);
    EdHex = makeHexField(this, 8, hexRect);
}

void TFMain::createDialogButtons()
{
    // Created in tab order, after the two fields.
    const auto make = [this](const char* name, const QString& caption, const QRect& rect) {
        auto* button = new PushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(rect);
        button->setFont(uiFont(16));
        return button;
    };
    Button7 = make("Button7", "Слово 1", button7Rect);
    Button6 = make("Button6", "Слово 0", button6Rect);
    Button5 = make("Button5", "Байт 3", button5Rect);
    Button4 = make("Button4", "Байт 2", button4Rect);
    Button3 = make("Button3", "Байт 1", button3Rect);
    Button2 = make("Button2", "Байт 0", button2Rect);
    connect(Button2, &QPushButton::clicked, this, guarded(this, &TFMain::Button2Click));
    connect(Button3, &QPushButton::clicked, this, guarded(this, &TFMain::Button3Click));
    connect(Button4, &QPushButton::clicked, this, guarded(this, &TFMain::Button4Click));
    connect(Button5, &QPushButton::clicked, this, guarded(this, &TFMain::Button5Click));
    connect(Button6, &QPushButton::clicked, this, guarded(this, &TFMain::Button6Click));
    connect(Button7, &QPushButton::clicked, this, guarded(this, &TFMain::Button7Click));
}

void TFMain::createCells()
{
    for (int bit = 0; bit < 32; ++bit) {
        const int lane = bit / 8;
        const QRect rect({cellLefts[lane][7 - bit % 8], cellTop}, cellSize);
        const QColor background = lane % 2 == 0 ? infoBackground() : colors::paleGreen;
        Ed[bit] = makeCell(this, bit, background, rect);
        connect(Ed[bit], &Edit::clicked, this, guarded([this, bit] { EdClick(bit); }));
    }
}

void TFMain::createLaneButtons()
{
    for (int lane = 0; lane < 4; ++lane) {
        for (int slot = 0; slot < toolCount; ++slot) {
            const auto tool = static_cast<Tool>(slot);
            const QRect rect({laneToolLeft(lane, slot % 4), laneToolTops[slot / 4]}, toolSize);
            const QString hint = tool == Tool::Swap ? hints::swapNibbles : commonHint(tool);
            const QString spokenName =
                tool == Tool::Copy ? spoken::copyByte(lane) : spoken::onByte(hint, lane);
            SpeedButton* button =
                makeToolButton(this, laneToolName(tool, lane), tool, hint, rect, spokenName);
            connect(button, &SpeedButton::clicked, this,
                    guarded([this, tool, lane] { runByteTool(Register, tool, lane); }));
            laneButtons[lane][slot] = button;
        }
    }
}

void TFMain::createToolBar()
{
    ToolBar1 = new ToolBarStrip(this);
    ToolBar1->setAccessibleName("Панель инструментов");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setGeometry(0, 0, clientSize.width(), toolBarHeight);

    const auto at = [](int left, int width = toolSize.width()) {
        return QRect(left, toolBarTop, width, toolSize.height());
    };
    SBSet32b_0 = makeToolButton(ToolBar1, "SBSet32b_0", Tool::Set0, hints::set0, at(0),
                                spoken::onValue(hints::set0));
    SBSet32b_1 = makeToolButton(ToolBar1, "SBSet32b_1", Tool::Set1, hints::set1, at(32),
                                spoken::onValue(hints::set1));
    SpeedButton4 = makeToolButton(ToolBar1, "SpeedButton4", Tool::Swap, hints::swapWords, at(64));
    SpeedButton8 =
        makeToolButton(ToolBar1, "SpeedButton8", Tool::Copy, {}, at(96), spoken::copyValue);
    Bevel1 = new QWidget(ToolBar1);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setGeometry(at(128, 17));
    Bevel1->setAccessibleName("Разделитель");
    SBRotl32b = makeToolButton(ToolBar1, "SBRotl32b", Tool::Rotl, hints::rotl, at(145),
                               spoken::onValue(hints::rotl));
    SBRotr32b = makeToolButton(ToolBar1, "SBRotr32b", Tool::Rotr, hints::rotr, at(177),
                               spoken::onValue(hints::rotr));
    SBShl32b = makeToolButton(ToolBar1, "SBShl32b", Tool::Shl, hints::shl, at(209),
                              spoken::onValue(hints::shl));
    SBShr32b = makeToolButton(ToolBar1, "SBShr32b", Tool::Shr, hints::shr, at(241),
                              spoken::onValue(hints::shr));
    Bevel2 = new QWidget(ToolBar1);
    Bevel2->setObjectName("Bevel2");
    Bevel2->setGeometry(at(273, 17));
    Bevel2->setAccessibleName("Разделитель");
    SBAbout = new SpeedButton(ToolBar1);
    SBAbout->setObjectName("SBAbout");
    SBAbout->setGeometry(at(290));
    SBAbout->setCaption("?", colors::maroon, uiFont(13, true));
    SBAbout->setToolTip("О программе");
    SBAbout->setAccessibleName("О программе");
    setShowHint(*SBAbout, true);

    connect(SBSet32b_0, &SpeedButton::clicked, this, guarded(this, &TFMain::SBSet32b_0Click));
    connect(SBSet32b_1, &SpeedButton::clicked, this, guarded(this, &TFMain::SBSet32b_1Click));
    connect(SpeedButton4, &SpeedButton::clicked, this, guarded(this, &TFMain::SpeedButton4Click));
    connect(SpeedButton8, &SpeedButton::clicked, this, guarded(this, &TFMain::SpeedButton8Click));
    connect(SBRotl32b, &SpeedButton::clicked, this, guarded(this, &TFMain::SBRotl32bClick));
    connect(SBRotr32b, &SpeedButton::clicked, this, guarded(this, &TFMain::SBRotr32bClick));
    connect(SBShl32b, &SpeedButton::clicked, this, guarded(this, &TFMain::SBShl32bClick));
    connect(SBShr32b, &SpeedButton::clicked, this, guarded(this, &TFMain::SBShr32bClick));
    connect(SBAbout, &SpeedButton::clicked, this, guarded(this, &TFMain::SBAboutClick));
}

// The set-up, on the first activation only: bind the cells, the fields and the editors.
void TFMain::FormActivate()
{
    if (setUp)
        return;
    setUp = true;
    for (int i = 0; i < 32; ++i)
        cells[i].Init(*Ed[i]);
    Register.Init(*CEdDec, *EdHex, 4);
    for (auto& cell : cells)
        Register.AddCell(cell);
    FByte->SetupCells();
    FWord->SetupCells();
}

void TFMain::EdClick(int bit)
{
    Register.InvertCell(bit);
}

void TFMain::CEdDecChange()
{
    Register.ApplyValue(truncToDword(CEdDec->value()));
}

void TFMain::SBSet32b_0Click()
{
    CEdDec->setValue(0);
}

void TFMain::SBSet32b_1Click()
{
    CEdDec->setValue(4294967295.0);
}

void TFMain::SpeedButton4Click()
{
    Register.ChgWords();
}

void TFMain::SpeedButton8Click()
{
    Register.CopyMem(0, 32);
}

void TFMain::SBRotl32bClick()
{
    Register.Rotl32b();
}

void TFMain::SBRotr32bClick()
{
    Register.Rotr32b();
}

void TFMain::SBShl32bClick()
{
    Register.Shl32b();
}

void TFMain::SBShr32bClick()
{
    Register.Shr32b();
}

void TFMain::SBAboutClick()
{
    FAbout->showModal();
}

void TFMain::Button2Click()
{
    FByte->setTag(0);
    FByte->showModal();
}

void TFMain::Button3Click()
{
    FByte->setTag(1);
    FByte->showModal();
}

void TFMain::Button4Click()
{
    FByte->setTag(2);
    FByte->showModal();
}

void TFMain::Button5Click()
{
    FByte->setTag(3);
    FByte->showModal();
}

void TFMain::Button6Click()
{
    FWord->setTag(0);
    FWord->showModal();
}

void TFMain::Button7Click()
{
    FWord->setTag(1);
    FWord->showModal();
}

} // namespace tavrel
