// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a window's views show its register's value, as the fault and bad-input tables check it
// after each action on the real windows.

#include "reference_model.h"

#include "platform/calc_edit.h"
#include "platform/edit.h"
#include "register/bit_cell.h"
#include "register/bit_register.h"

#include <QString>

#include <cstdint>

namespace tavrel::test {

// What the decimal field must show: the value's decimal digits, or, while text the user entered
// is still as entered ("1,2,3", "+5"), any number within the register's range.
enum class FieldShows { Digits, InRange };

// Empty when the value fits the register's `bits` and every view shows it; otherwise the first
// disagreement.
[[nodiscard]] inline QString disagreement(const TBitRegister& r, const CalcEdit& field,
                                          const Edit& hex, int bits, FieldShows fieldShows)
{
    const std::uint32_t max = model::ones(bits);
    if (r.Dword > max)
        return QStringLiteral("value %1 outside 0..%2").arg(r.Dword).arg(max);
    if (fieldShows == FieldShows::Digits && field.text() != QString::number(r.Dword))
        return QStringLiteral("field '%1' for %2").arg(field.text()).arg(r.Dword);
    if (fieldShows == FieldShows::InRange && (field.textValue() < 0 || field.textValue() > max))
        return QStringLiteral("field '%1' outside 0..%2").arg(field.text()).arg(max);
    if (hex.text() != model::hexText(r.Dword, bits))
        return QStringLiteral("EdHex '%1' for %2").arg(hex.text()).arg(r.Dword);
    for (int i = 0; i < bits; ++i)
        if (r.Cells[i]->Bit != ((r.Dword >> i) & 1u))
            return QStringLiteral("cell %1 for %2").arg(i).arg(r.Dword);
    return {};
}

} // namespace tavrel::test
