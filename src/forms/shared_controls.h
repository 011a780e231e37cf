// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Controls that the main window and the two editors share: the value fields, the bit cells and
// the eight tools, in the same order and with the same faces.

#include "forms/control_names.h"

#include <QRect>
#include <QString>

class QColor;
class QLabel;
class QWidget;

namespace tavrel {

class CalcEdit;
class Edit;
class SpeedButton;
struct TBitRegister;

// "DEC:" or "HEX:" beside a value field.
[[nodiscard]] QLabel* makeFieldLabel(QWidget* parent, const QString& name, const QString& text,
                                     const QRect& geometry);
// The decimal field: no decimal places, on pale green.
[[nodiscard]] CalcEdit* makeDecimalField(QWidget* parent, const QRect& geometry);
// The read-only hexadecimal field, showing `digits` characters at most.
[[nodiscard]] Edit* makeHexField(QWidget* parent, int digits, const QRect& geometry);
// A bit cell: bold, not a tab stop, text "0" until it is bound.
[[nodiscard]] Edit* makeCell(QWidget* parent, int bit, const QColor& background,
                             const QRect& geometry);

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

// What tool buttons say to assistive technology where the hint alone would not tell them apart:
// which byte or that the whole value they work on, and what the copy buttons copy.
namespace spoken {
[[nodiscard]] inline QString onByte(const QString& hint, int lane)
{
    return QStringLiteral("%1: байт %2").arg(hint).arg(lane);
}
[[nodiscard]] inline QString onValue(const QString& hint)
{
    return hint + QStringLiteral(": всё число");
}
[[nodiscard]] inline QString copyByte(int lane)
{
    return QStringLiteral("Копировать байт %1 в буфер обмена двоичным числом").arg(lane);
}
inline const QString copyOneByte = QStringLiteral("Копировать байт в буфер обмена двоичным числом");
inline const QString copyWord = QStringLiteral("Копировать слово в буфер обмена двоичным числом");
inline const QString copyValue =
    QStringLiteral("Копировать всё число в буфер обмена двоичным числом");
} // namespace spoken

// A tool button with the tool's face at `geometry`. An empty hint shows none: the button then
// takes its hint display from its parent. Assistive technology reads `spokenName`, or the hint
// when there is none.
[[nodiscard]] SpeedButton* makeToolButton(QWidget* parent, const QString& name, Tool tool,
                                          const QString& hint, const QRect& geometry,
                                          const QString& spokenName = {});

// What a tool does to lane `lane`, `bytes` wide (1 or 2), of a register: the main window's byte
// lane tools, and the two editors' tools on their own lane 0.
void runLaneTool(TBitRegister& reg, Tool tool, int bytes, int lane);

// The tool's hint where all three windows agree; the swap and copy tools differ per window.
[[nodiscard]] QString commonHint(Tool tool);

} // namespace tavrel
