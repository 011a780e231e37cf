// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/tools.h"

#include "platform/buttons.h"
#include "platform/hints.h"
#include "platform/look.h"
#include "register/bit_register.h"
#include "register/ports.h"
#include "resources/glyphs.h"

#include <QColor>
#include <QRect>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tavrel {

namespace {

constexpr std::size_t placeCount = 4;

// One text per place, in the order of ToolPlace.
using PlaceTexts = std::array<const QString*, placeCount>;

constexpr PlaceTexts everywhere(const QString& text)
{
    return {&text, &text, &text, &text};
}

// A tool: its button's face, name, hint and spoken name in each place, and what it does to a lane.
struct ToolRow {
    Tool tool;
    const char* caption = nullptr; // in `captionColor`; without a caption the button shows `glyph`
    const QColor* captionColor = nullptr;
    Glyph glyph{};
    std::array<const char*, mainByteLanes> mainByteNames; // byte lanes 0 up
    const char* mainValueName;
    const char* editorName; // the same in both editors
    PlaceTexts hint;        // none: the button shows no hint of its own
    PlaceTexts spoken{};    // none: the hint, followed by the place's `afterHint`
    // What the tool does to a byte lane and to a word lane of a register.
    void (*onByte)(TBitRegister& reg, int lane);
    void (*onWord)(TBitRegister& reg, int lane);
    // What the tool bar's button does to the whole value, and where it stands there.
    void (*onValue)(TBitRegister& reg, NumericField& field);
    ToolBarPlace toolBarPlace{};
};

constexpr ToolRow toolRows[] = {
    {
        .tool = Tool::Set0,
        .caption = "0",
        .captionColor = &colors::red,
        .mainByteNames = {"SBSetByte0_0", "SBSetByte1_0", "SBSetByte2_0", "SBSetByte3_0"},
        .mainValueName = "SBSet32b_0",
        .editorName = "SBSetByte0_0",
        .hint = everywhere(hints::set0),
        .onByte = [](TBitRegister& r, int lane) { r.SetByte(0, lane); },
        .onWord = [](TBitRegister& r, int lane) { r.SetWord(0, lane); },
        // Filling the whole value hands the number to the decimal field, as typing it would: the
        // field's change carries it into the register, so a fill with the number the field
        // already shows changes nothing.
        .onValue = [](TBitRegister&, NumericField& field) { field.setValue(0); },
        .toolBarPlace = {.left = 0},
    },
    {
        .tool = Tool::Set1,
        .caption = "1",
        .captionColor = &colors::green,
        .mainByteNames = {"SBSetByte0_1", "SBSetByte1_1", "SBSetByte2_1", "SBSetByte3_1"},
        .mainValueName = "SBSet32b_1",
        .editorName = "SBSetByte0_1",
        .hint = everywhere(hints::set1),
        .onByte = [](TBitRegister& r, int lane) { r.SetByte(0xFF, lane); },
        .onWord = [](TBitRegister& r, int lane) { r.SetWord(0xFFFF, lane); },
        .onValue = [](TBitRegister&, NumericField& field) { field.setValue(4294967295.0); },
        .toolBarPlace = {.left = 32},
    },
    {
        .tool = Tool::Swap,
        .glyph = Glyph::Swap,
        .mainByteNames = {"SBChgHalfByte0", "SBChgHalfByte1", "SBChgHalfByte2", "SBChgHalfByte3"},
        .mainValueName = "SpeedButton4",
        .editorName = "SBChgHalfByte0",
        .hint = {&hints::swapNibbles, &hints::swapWords, &hints::swapNibbles, &hints::swapBytes},
        // The swap of the two words is the only one of its kind.
        .spoken = {nullptr, &hints::swapWords, nullptr, nullptr},
        .onByte = [](TBitRegister& r, int lane) { r.ChgHalfByte(lane); },
        .onWord = [](TBitRegister& r, int lane) { r.ChgBytes(lane); },
        .onValue = [](TBitRegister& r, NumericField&) { r.ChgWords(); },
        .toolBarPlace = {.left = 64},
    },
    {
        .tool = Tool::Copy,
        .glyph = Glyph::Copy,
        .mainByteNames = {"SpeedButton7", "SpeedButton6", "SpeedButton5", "SBCopyMemB3"},
        .mainValueName = "SpeedButton8",
        .editorName = "SBCopyMemB3",
        .hint = {nullptr, nullptr, &hints::copy, &hints::copy},
        .spoken = {&spoken::copyLane, &spoken::copyValue, &spoken::copyOneByte, &spoken::copyWord},
        .onByte = [](TBitRegister& r, int lane) { r.CopyMem(8 * lane, 8); },
        .onWord = [](TBitRegister& r, int lane) { r.CopyMem(16 * lane, 16); },
        .onValue = [](TBitRegister& r, NumericField&) { r.CopyMem(0, 32); },
        .toolBarPlace = {.left = 96, .separatorAfter = "Bevel1"},
    },
    {
        .tool = Tool::Rotl,
        .glyph = Glyph::RotateLeft,
        .mainByteNames = {"SBRotl0", "SBRotl1", "SBRotl2", "SBRotl3"},
        .mainValueName = "SBRotl32b",
        .editorName = "SBRotl0",
        .hint = everywhere(hints::rotl),
        .onByte = [](TBitRegister& r, int lane) { r.RotlByte(lane); },
        .onWord = [](TBitRegister& r, int lane) { r.RotlWord(lane); },
        .onValue = [](TBitRegister& r, NumericField&) { r.Rotl32b(); },
        .toolBarPlace = {.left = 145},
    },
    {
        .tool = Tool::Rotr,
        .glyph = Glyph::RotateRight,
        .mainByteNames = {"SpeedButton3", "SpeedButton2", "SpeedButton1", "SBRotr3"},
        .mainValueName = "SBRotr32b",
        .editorName = "SpeedButton3",
        .hint = everywhere(hints::rotr),
        .onByte = [](TBitRegister& r, int lane) { r.RotrByte(lane); },
        .onWord = [](TBitRegister& r, int lane) { r.RotrWord(lane); },
        .onValue = [](TBitRegister& r, NumericField&) { r.Rotr32b(); },
        .toolBarPlace = {.left = 177},
    },
    {
        .tool = Tool::Shl,
        .glyph = Glyph::ShiftLeft,
        .mainByteNames = {"SBShl0", "SBShl1", "SBShl2", "SBShl3"},
        .mainValueName = "SBShl32b",
        .editorName = "SBShl0",
        .hint = everywhere(hints::shl),
        .onByte = [](TBitRegister& r, int lane) { r.ShlByte(lane); },
        .onWord = [](TBitRegister& r, int lane) { r.ShlWord(lane); },
        .onValue = [](TBitRegister& r, NumericField&) { r.Shl32b(); },
        .toolBarPlace = {.left = 209},
    },
    {
        .tool = Tool::Shr,
        .glyph = Glyph::ShiftRight,
        .mainByteNames = {"SBShr0", "SBShr1", "SBShr2", "SBShr3"},
        .mainValueName = "SBShr32b",
        .editorName = "SBShr0",
        .hint = everywhere(hints::shr),
        .onByte = [](TBitRegister& r, int lane) { r.ShrByte(lane); },
        .onWord = [](TBitRegister& r, int lane) { r.ShrWord(lane); },
        .onValue = [](TBitRegister& r, NumericField&) { r.Shr32b(); },
        .toolBarPlace = {.left = 241, .separatorAfter = "Bevel2"},
    },
};
// One row per tool, row i for Tool i.
static_assert(std::size(toolRows) == toolCount);
static_assert(std::ranges::all_of(toolRows, [](const ToolRow& row) {
    return &row == &toolRows[static_cast<int>(row.tool)];
}));
// Every row names all its buttons and acts on both widths: a name or an action left out of a new
// row would otherwise be a null found only when it is used.
static_assert(std::ranges::all_of(toolRows, [](const ToolRow& row) {
    return std::ranges::none_of(row.mainByteNames, [](const char* name) { return !name; }) &&
           row.mainValueName && row.editorName && row.onByte && row.onWord && row.onValue;
}));
// The tool bar's buttons stand left to right in the order of Tool: a place left out would be 0.
static_assert(std::ranges::adjacent_find(toolRows, [](const ToolRow& a, const ToolRow& b) {
                  return a.toolBarPlace.left >= b.toolBarPlace.left;
              }) == std::ranges::end(toolRows));

constexpr const ToolRow& rowOf(Tool tool)
{
    return toolRows[static_cast<int>(tool)];
}

// What a button says after its hint, in the order of ToolPlace: on the main window which byte it
// acts on or that it acts on the whole value; nothing in an editor, which holds one value only.
// On the main window's byte lanes `%1` stands for the lane.
const std::array<QString, placeCount> afterHint = {
    QStringLiteral(": байт %1"), QStringLiteral(": всё число"), QString(), QString()};

QString hintOf(Tool tool, ToolPlace place)
{
    const QString* hint = rowOf(tool).hint[static_cast<std::size_t>(place)];
    return hint ? *hint : QString();
}

QString spokenNameOf(Tool tool, ToolPlace place, int lane)
{
    const auto p = static_cast<std::size_t>(place);
    const QString* text = rowOf(tool).spoken[p];
    const QString said = text ? *text : hintOf(tool, place) + afterHint[p];
    return place == ToolPlace::MainByte ? said.arg(lane) : said;
}

// One of a row's names, as a pointer to its member (an alias, which every clang-format version
// lays out alike).
using RowName = const char* const ToolRow::*;

constexpr std::array<const char*, toolCount> namesOf(RowName name)
{
    std::array<const char*, toolCount> names{};
    std::ranges::transform(toolRows, names.begin(),
                           [name](const ToolRow& row) { return row.*name; });
    return names;
}

} // namespace

const std::array<const char*, toolCount> names::toolBarTools = namesOf(&ToolRow::mainValueName);
const std::array<const char*, toolCount> names::editorTools = namesOf(&ToolRow::editorName);

const char* toolName(Tool tool, ToolPlace place, int lane)
{
    const ToolRow& row = rowOf(tool);
    switch (place) {
    case ToolPlace::MainByte:
        return row.mainByteNames[lane];
    case ToolPlace::MainValue:
        return row.mainValueName;
    case ToolPlace::ByteEditor:
    case ToolPlace::WordEditor:
        break;
    }
    return row.editorName;
}

SpeedButton* makeToolButton(QWidget* parent, Tool tool, ToolPlace place, int lane,
                            const QRect& geometry)
{
    const ToolRow& row = rowOf(tool);
    auto* button = new SpeedButton(parent);
    button->setObjectName(toolName(tool, place, lane));
    button->setGeometry(geometry);
    if (row.caption)
        button->setCaption(row.caption, *row.captionColor, uiFont(11, true));
    else
        button->setGlyph(row.glyph);
    // Without a hint of its own the button takes its hint display from its parent.
    const QString hint = hintOf(tool, place);
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        setShowHint(*button, true);
    }
    button->setAccessibleName(spokenNameOf(tool, place, lane));
    return button;
}

void runLaneTool(TBitRegister& reg, Tool tool, int bytes, int lane)
{
    const ToolRow& row = rowOf(tool);
    (bytes == 2 ? row.onWord : row.onByte)(reg, lane);
}

void runValueTool(TBitRegister& reg, NumericField& field, Tool tool)
{
    rowOf(tool).onValue(reg, field);
}

ToolBarPlace toolBarPlace(Tool tool)
{
    return rowOf(tool).toolBarPlace;
}

} // namespace tavrel
