// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "register/bit_register.h"

#include "register/bit_cell.h"
#include "register/ports.h"

#include <algorithm>
#include <cstdio>

namespace tavrel {

namespace {

constexpr std::uint32_t laneMask(int width)
{
    return static_cast<std::uint32_t>((std::uint64_t{1} << width) - 1);
}

constexpr int maxValueDigits = 10; // 4294967295
constexpr int valueBits = 32;

// A register has room for more cells than its value has bits; those cells show no bit.
constexpr std::uint8_t bitOf(std::uint32_t value, int bit)
{
    return bit < valueBits ? (value >> bit) & 1u : 0;
}

} // namespace

std::uint32_t truncToDword(double value)
{
    // The field keeps its value in range; anything else (NaN, beyond 64 bits) must still not
    // be undefined behaviour. 2^63 is exact as a double: every value below it, down to -2^63,
    // truncates to a 64-bit integer.
    constexpr double int64Limit = 9223372036854775808.0;
    if (!(value >= -int64Limit && value < int64Limit))
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

void TBitRegister::Init(NumericField& numEdit, TextView& hexEdit, std::int32_t bytes)
{
    Count = 0;
    // Bound before the field is touched: the steps below may raise the field's change event,
    // which applies its value to this register while no cell is bound yet.
    NumEdit = &numEdit;
    HexEdit = &hexEdit;
    Bytes = bytes;
    numEdit.setZeroEmpty(false);
    numEdit.setMaxLength(maxValueDigits);
    numEdit.setMinValue(0);
    switch (bytes) {
    case 4:
        numEdit.setMaxValue(4294967295.0);
        break;
    case 2:
        numEdit.setMaxValue(65535);
        break;
    case 1:
        numEdit.setMaxValue(255);
        break;
    default:
        break;
    }
}

void TBitRegister::AddCell(TBitCell& cell)
{
    if (Count >= Capacity)
        return;
    Cells[Count] = &cell;
    ++Count;
}

void TBitRegister::ApplyValue(std::uint32_t value)
{
    Dword = value;
    for (int i = 0; i < Count; ++i)
        Cells[i]->SetBit(bitOf(value, i));
    UpdateCopies();
    ShowHex();
}

std::uint32_t TBitRegister::CollectCells()
{
    Dword = 0;
    for (int i = 0; i < std::min(Count, valueBits); ++i)
        if (Cells[i]->Bit != 0)
            Dword |= std::uint32_t{1} << i;
    push();
    UpdateCopies();
    ShowHex();
    return Dword;
}

void TBitRegister::InvertCell(int index)
{
    Cells[index]->InvertBit();
    CollectCells();
}

void TBitRegister::UpdateCopies()
{
    for (int k = 0; k < 4; ++k)
        ByteCopy[k] = static_cast<std::uint8_t>(lane(8, 8 * k));
    for (int j = 0; j < 2; ++j)
        WordCopy[j] = static_cast<std::uint16_t>(lane(16, 16 * j));
}

void TBitRegister::ShowHex()
{
    // The field, not Dword: the hexadecimal text shows what the decimal field holds.
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", 2 * Bytes, truncToDword(NumEdit->value()));
    HexEdit->showText(text);
}

void TBitRegister::SetByte(std::uint8_t value, int lane)
{
    storeLane(8, 8 * lane, value);
    push();
}

void TBitRegister::SetWord(std::uint16_t value, int lane)
{
    storeLane(16, 16 * lane, value);
    push();
}

void TBitRegister::ChgHalfByte(int lane)
{
    const std::uint32_t b = this->lane(8, 8 * lane);
    storeLane(8, 8 * lane, (b << 4) | (b >> 4));
    push();
}

void TBitRegister::ChgBytes(int lane)
{
    const std::uint32_t w = this->lane(16, 16 * lane);
    storeLane(16, 16 * lane, (w << 8) | (w >> 8));
    push();
}

void TBitRegister::ChgWords()
{
    Dword = (Dword << 16) | (Dword >> 16);
    push();
}

void TBitRegister::CopyMem(int first, int count)
{
    std::string text;
    int group = 0;
    for (int i = first + count - 1; i >= first; --i) {
        text += Cells[i]->BitText;
        if (++group > 7) {
            text += ' ';
            group = 0;
        }
    }
    m_clipboard->setText(text);
}

void TBitRegister::push()
{
    NumEdit->setValue(static_cast<double>(Dword));
}

std::uint32_t TBitRegister::lane(int width, int lsb) const
{
    return (Dword >> lsb) & laneMask(width);
}

void TBitRegister::storeLane(int width, int lsb, std::uint32_t bits)
{
    const std::uint32_t mask = laneMask(width) << lsb;
    Dword = (Dword & ~mask) | ((bits << lsb) & mask);
}

std::uint8_t TBitRegister::shiftLane(int width, int lsb, ShiftDir dir)
{
    std::uint32_t x = lane(width, lsb);
    std::uint8_t carry = 0;
    if (dir == ShiftDir::Left) {
        carry = (x >> (width - 1)) & 1u;
        x <<= 1;
    } else {
        carry = x & 1u;
        x >>= 1;
    }
    storeLane(width, lsb, x);
    push();
    return carry;
}

// A rotation is a shift that, when a bit falls out, sets it at the other end and pushes again:
// the field sees the shifted value first, then the rotated one.
void TBitRegister::rotateLane(int width, int lsb, ShiftDir dir)
{
    if (shiftLane(width, lsb, dir) == 0)
        return;
    const std::uint32_t wrapped = dir == ShiftDir::Left ? 1u : std::uint32_t{1} << (width - 1);
    storeLane(width, lsb, lane(width, lsb) | wrapped);
    push();
}

} // namespace tavrel
