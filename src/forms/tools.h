// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The tools: what their buttons are named, show, hint and say in each window, and what a tool
// does to a byte or word lane. The windows make their tool buttons from here, and the tests find
// them by the same names. Every count of tool buttons is reckoned from `toolCount`, so that a new
// tool cannot leave an array or a loop a button short.

#include <QSize>
#include <QString>

#include <array>

class QRect;
class QWidget;

namespace tavrel {

class NumericField;
class SpeedButton;
struct TBitRegister;

enum class Tool { Set0, Set1, Swap, Copy, Rotl, Rotr, Shl, Shr };
inline constexpr int toolCount = 8;

// The main window has a full set of tools under each of its byte lanes and one on its tool bar
// for the whole value; each editor has one set.
inline constexpr int mainByteLanes = 4;
inline constexpr int mainToolCount = toolCount * (mainByteLanes + 1);
inline constexpr int editorToolCount = toolCount;

// Every tool button, in every window, is this size.
inline constexpr QSize toolSize{32, 22};

// Where a tool's button sits. The main window has one under each byte lane's cells and one on its
// tool bar for the whole value; each editor has one for its own value.
enum class ToolPlace { MainByte, MainValue, ByteEditor, WordEditor };

namespace hints {
inline const QString set0 = QStringLiteral("Установить всё в 0");
inline const QString set1 = QStringLiteral("Установить всё в 1");
inline const QString swapNibbles = QStringLiteral("Обменять тетрады байта местами");
inline const QString swapBytes = QStringLiteral("Обменять байты слова местами");
inline const QString swapWords = QStringLiteral("Обменять слова местами");
inline const QString copy = QStringLiteral("Копипровать в память двоичное число");
inline const QString rotl = QStringLiteral("Циклический сдвиг на один бит влево");
inline const QString rotr = QStringLiteral("Циклический сдвиг на один бит вправо");
inline const QString shl = QStringLiteral("Логический сдвиг на один бит влево");
inline const QString shr = QStringLiteral("Логический сдвиг на один бит вправо");
} // namespace hints

// What the copy buttons say to assistive technology: what they copy, which the hint does not tell.
namespace spoken {
// `%1` stands for the byte lane.
inline const QString copyLane = QStringLiteral("Копировать байт %1 в буфер обмена двоичным числом");
inline const QString copyOneByte = QStringLiteral("Копировать байт в буфер обмена двоичным числом");
inline const QString copyWord = QStringLiteral("Копировать слово в буфер обмена двоичным числом");
inline const QString copyValue =
    QStringLiteral("Копировать всё число в буфер обмена двоичным числом");
[[nodiscard]] inline QString copyByte(int lane)
{
    return copyLane.arg(lane);
}
} // namespace spoken

// The object name of the tool's button in `place`; `lane` (0..3) picks one of the main window's
// byte lanes.
[[nodiscard]] const char* toolName(Tool tool, ToolPlace place, int lane = 0);

// The tool's button in `place`, with its name, face, hint and spoken name, at `geometry`.
[[nodiscard]] SpeedButton* makeToolButton(QWidget* parent, Tool tool, ToolPlace place, int lane,
                                          const QRect& geometry);

// What a tool does to lane `lane`, `bytes` wide (1 or 2), of a register: the main window's byte
// lane tools, and the two editors' tools on their own lane 0.
void runLaneTool(TBitRegister& reg, Tool tool, int bytes, int lane);

// What a tool on the main window's tool bar does to the whole value of `reg`, whose decimal field
// is `field`.
void runValueTool(TBitRegister& reg, NumericField& field, Tool tool);

// Where a tool's button stands on the main window's tool bar: its left edge, and the object name
// of the etched line that follows it, if one does.
struct ToolBarPlace {
    int left = 0;
    const char* separatorAfter = nullptr;
};
[[nodiscard]] ToolBarPlace toolBarPlace(Tool tool);

// The object names of the tools' buttons, in the order of Tool.
namespace names {
extern const std::array<const char*, toolCount> toolBarTools;
extern const std::array<const char*, toolCount> editorTools;
[[nodiscard]] inline QString laneTool(Tool tool, int lane)
{
    return toolName(tool, ToolPlace::MainByte, lane);
}
} // namespace names

} // namespace tavrel
