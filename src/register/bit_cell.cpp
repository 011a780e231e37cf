// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "register/bit_cell.h"

#include "register/ports.h"

namespace tavrel {

void TBitCell::Init(CellView& edit)
{
    Edit = &edit;
    Bit = 0;
    BitText.assign(1, '0');
    edit.makeBitCell();
    edit.showText(BitText);
}

void TBitCell::SetBit(std::uint8_t bit)
{
    Bit = bit;
    BitText.assign(1, Bit ? '1' : '0');
    Edit->showText(BitText);
}

void TBitCell::InvertBit()
{
    SetBit(Bit ? 0 : 1);
}

} // namespace tavrel
