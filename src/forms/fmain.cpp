// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/fmain.h"

#include "access/value_announcer.h"
#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/forms.h"
#include "forms/shared_controls.h"
#include "forms/tools.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/clipboard.h"
#include "platform/edit.h"
#include "platform/handler.h"
#include "platform/hints.h"
#include "platform/look.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace tavrel {

TFMain* FMain = nullptr;

namespace {

// A byte lane's tools stand in rows of four under its cells.
constexpr int laneToolColumns = 4;
constexpr int laneToolRows = (toolCount + laneToolColumns - 1) / laneToolColumns;

// Geometry of the main window, in client pixels at 96 dpi. The dialog buttons carry their own
// places in their table below, the tool bar's buttons theirs in the tool table.
struct MainWindowLayout {
    QSize clientSize;
    QPoint screenPosition;
    QRect label1;
    QRect decimal;
    QRect label2;
    QRect hex;
    int cellTop;
    int cellLefts[mainByteLanes][8];  // per byte lane, most significant bit first
    int laneToolLefts[mainByteLanes]; // where each byte lane's group of tools starts
    int laneToolTops[laneToolRows];   // the group's rows; columns a tool apart
    int toolBarHeight;
    int toolBarTop;     // of the tool bar's children, which are as high as a tool
    int separatorWidth; // the etched line between groups of tools, right after the tool before it
    int aboutLeft;
};

constexpr MainWindowLayout mainLayout{
    .clientSize = {675, 237},
    .screenPosition = {246, 211},
    .label1 = {8, 40, 49, 24},
    .decimal = {64, 32, 153, 32},
    .label2 = {240, 40, 51, 24},
    .hex = {296, 32, 137, 32},
    .cellTop = 144,
    .cellLefts =
        {
            {511, 530, 549, 567, 591, 610, 629, 648}, // lane 0: Ed7 .. Ed0
            {343, 362, 381, 399, 423, 442, 461, 479}, // lane 1: Ed15 .. Ed8
            {175, 194, 213, 231, 255, 274, 293, 311}, // lane 2: Ed23 .. Ed16
            {7, 26, 45, 63, 87, 107, 126, 145},       // lane 3: Ed31 .. Ed24
        },
    .laneToolLefts = {512, 344, 176, 8},
    .laneToolTops = {184, 208},
    .toolBarHeight = 29,
    .toolBarTop = 2,
    .separatorWidth = 17,
    .aboutLeft = 290,
};
// A row or a lane left out of the lists above would stand at 0.
static_assert(std::ranges::all_of(mainLayout.laneToolTops, [](int top) { return top > 0; }));
static_assert(std::ranges::all_of(mainLayout.laneToolLefts, [](int left) { return left > 0; }));

// A control of the main window as a pointer to its member (spelt through an alias, which every
// clang-format version lays out alike).
template <typename Control> using MainControl = Control* TFMain::*;

// The buttons that open the editors, created in this order (the tab order, after the two fields);
// 25 high, in the font of size 16.
struct DialogButton {
    MainControl<PushButton> member;
    const char* name;
    const char* caption;
    QRect geometry;
    void (TFMain::*handler)();
};
const DialogButton dialogButtons[] = {
    {&TFMain::Button7, "Button7", "Слово 1", {8, 80, 321, 25}, &TFMain::Button7Click},
    {&TFMain::Button6, "Button6", "Слово 0", {344, 80, 321, 25}, &TFMain::Button6Click},
    {&TFMain::Button5, "Button5", "Байт 3", {8, 112, 153, 25}, &TFMain::Button5Click},
    {&TFMain::Button4, "Button4", "Байт 2", {176, 112, 153, 25}, &TFMain::Button4Click},
    {&TFMain::Button3, "Button3", "Байт 1", {344, 112, 153, 25}, &TFMain::Button3Click},
    {&TFMain::Button2, "Button2", "Байт 0", {512, 112, 153, 25}, &TFMain::Button2Click},
};

constexpr QRect onToolBar(int left, int width = toolSize.width())
{
    return {left, mainLayout.toolBarTop, width, toolSize.height()};
}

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

// The byte and word buttons show their editor on one lane of the value.
void showLane(Form& editor, int lane)
{
    editor.setTag(lane);
    editor.showModal();
}

} // namespace

TFMain::TFMain() : Register(systemClipboard())
{
    setObjectName("FMain");
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setCaption("Converter Tavrel 1.0");
    setClientSize(mainLayout.clientSize.width(), mainLayout.clientSize.height());
    move(mainLayout.screenPosition);
    setBackground(*this, colors::silver);
    setWindowIcon(appIcon());

    createValueFields();
    createDialogButtons();
    createCells();
    createLaneButtons();
    createToolBar();
    // The window's face comes last: an edit lays its text out again in every face it is given,
    // and one made inside a window that already had a face would load that face for nothing.
    setFont(uiFont(11));
    CEdDec->setFocus();

    connect(this, &Form::activated, this, guarded(this, &TFMain::FormActivate));
    connect(CEdDec, &CalcEdit::changed, this, guarded(this, &TFMain::CEdDecChange));
    new ValueAnnouncer(*this, *Label1, *CEdDec, *Label2, *EdHex);
}

TFMain::~TFMain() = default;

void TFMain::createValueFields()
{
    Label1 = makeFieldLabel(this, "Label1", "DEC:", mainLayout.label1);
    CEdDec = makeDecimalField(this, mainLayout.decimal);
    Label2 = makeFieldLabel(this, "Label2", "HEX:", mainLayout.label2);
    EdHex = makeHexField(this, 8, mainLayout.hex);
}

void TFMain::createDialogButtons()
{
    for (const DialogButton& entry : dialogButtons) {
        auto* button = new PushButton(entry.caption, this);
        button->setObjectName(entry.name);
        button->setGeometry(entry.geometry);
        button->setFont(uiFont(16));
        connect(button, &QPushButton::clicked, this, guarded(this, entry.handler));
        this->*entry.member = button;
    }
}

void TFMain::createCells()
{
    for (int bit = 0; bit < 32; ++bit) {
        const int lane = bit / 8;
        const QRect rect({mainLayout.cellLefts[lane][7 - bit % 8], mainLayout.cellTop}, cellSize);
        const QColor background = lane % 2 == 0 ? infoBackground() : colors::paleGreen;
        Ed[bit] = makeCell(this, bit, background, rect);
        connect(Ed[bit], &Edit::clicked, this, guarded([this, bit] { EdClick(bit); }));
    }
}

void TFMain::createLaneButtons()
{
    for (int lane = 0; lane < mainByteLanes; ++lane) {
        for (int slot = 0; slot < toolCount; ++slot) {
            const auto tool = static_cast<Tool>(slot);
            const QPoint at(mainLayout.laneToolLefts[lane] +
                                toolSize.width() * (slot % laneToolColumns),
                            mainLayout.laneToolTops[slot / laneToolColumns]);
            SpeedButton* button =
                makeToolButton(this, tool, ToolPlace::MainByte, lane, QRect(at, toolSize));
            connect(button, &SpeedButton::clicked, this,
                    guarded([this, tool, lane] { runLaneTool(Register, tool, 1, lane); }));
            laneButtons[lane][slot] = button;
        }
    }
}

void TFMain::createToolBar()
{
    ToolBar1 = new ToolBarStrip(this);
    ToolBar1->setAccessibleName("Панель инструментов");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setGeometry(0, 0, mainLayout.clientSize.width(), mainLayout.toolBarHeight);

    for (int slot = 0; slot < toolCount; ++slot) {
        const auto tool = static_cast<Tool>(slot);
        const ToolBarPlace place = toolBarPlace(tool);
        SpeedButton* button =
            makeToolButton(ToolBar1, tool, ToolPlace::MainValue, 0, onToolBar(place.left));
        connect(button, &SpeedButton::clicked, this,
                guarded([this, tool] { runValueTool(Register, *CEdDec, tool); }));
        toolBarButtons[slot] = button;
        if (place.separatorAfter) {
            auto* bevel = new QWidget(ToolBar1);
            bevel->setObjectName(place.separatorAfter);
            bevel->setGeometry(onToolBar(place.left + toolSize.width(), mainLayout.separatorWidth));
            bevel->setAccessibleName("Разделитель");
        }
    }
    SBAbout = new SpeedButton(ToolBar1);
    SBAbout->setObjectName("SBAbout");
    SBAbout->setGeometry(onToolBar(mainLayout.aboutLeft));
    SBAbout->setCaption("?", colors::maroon, uiFont(13, true));
    SBAbout->setToolTip("О программе");
    SBAbout->setAccessibleName("О программе");
    setShowHint(*SBAbout, true);
    connect(SBAbout, &SpeedButton::clicked, this, guarded(this, &TFMain::SBAboutClick));
}

void TFMain::FormActivate()
{
    bindViews();
}

// The set-up, on the first activation only: bind the cells, the fields and the editors.
void TFMain::bindViews()
{
    if (m_setUp)
        return;
    m_setUp = true;
    for (int i = 0; i < 32; ++i)
        m_cells[i].Init(*Ed[i]);
    Register.Init(*CEdDec, *EdHex, 4);
    for (auto& cell : m_cells)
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

void TFMain::SBAboutClick()
{
    FAbout->showModal();
}

void TFMain::Button2Click()
{
    showLane(*FByte, 0);
}

void TFMain::Button3Click()
{
    showLane(*FByte, 1);
}

void TFMain::Button4Click()
{
    showLane(*FByte, 2);
}

void TFMain::Button5Click()
{
    showLane(*FByte, 3);
}

void TFMain::Button6Click()
{
    showLane(*FWord, 0);
}

void TFMain::Button7Click()
{
    showLane(*FWord, 1);
}

} // namespace tavrel
