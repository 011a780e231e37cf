// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Controls that the main window and the two editors share: the value fields and the bit cells.
// The tools have their own home in tools.h.

#include <QRect>
#include <QSize>
#include <QString>

class QColor;
class QLabel;
class QWidget;

namespace tavrel {

class CalcEdit;
class Edit;

// "DEC:" or "HEX:" beside a value field.
[[nodiscard]] QLabel* makeFieldLabel(QWidget* parent, const QString& name, const QString& text,
                                     const QRect& geometry);
// The decimal field: no decimal places, on pale green.
[[nodiscard]] CalcEdit* makeDecimalField(QWidget* parent, const QRect& geometry);
// The read-only hexadecimal field, showing `digits` characters at most.
[[nodiscard]] Edit* makeHexField(QWidget* parent, int digits, const QRect& geometry);

// Every bit cell, in every window, is this size.
inline constexpr QSize cellSize{18, 32};

// A bit cell: bold, not a tab stop, text "0" until it is bound.
[[nodiscard]] Edit* makeCell(QWidget* parent, int bit, const QColor& background,
                             const QRect& geometry);

} // namespace tavrel
