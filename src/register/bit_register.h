// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavrel {

class Clipboard;
class NumericField;
class TextView;
struct TBitCell;

enum class ShiftDir : std::uint8_t { Left = 0, Right = 1 };

// The field's number as the register takes it: truncated toward zero to a 64-bit integer, of
// which the low 32 bits are kept. NaN and numbers beyond a 64-bit integer read as 0.
[[nodiscard]] std::uint32_t truncToDword(double value);

// One value and its three views: the decimal field, the hexadecimal text and one cell per bit.
//
// Every change runs through the field: an operation writes Dword and pushes it to the field; the
// field's change event makes the window call ApplyValue, which redraws cells, shadows and
// hexadecimal text. Lanes are fixed slices of Dword: byte lane i is bits 8i..8i+7, word lane j
// bits 16j..16j+15, lane 0 the least significant.
struct TBitRegister {
    static constexpr int Capacity = 64;

    explicit TBitRegister(Clipboard& clipboard) : m_clipboard(&clipboard) {}

    std::array<TBitCell*, Capacity> Cells{}; // not owned; the first Count are used
    NumericField* NumEdit = nullptr;         // not owned
    TextView* HexEdit = nullptr;             // not owned
    std::array<std::uint8_t, 4> ByteCopy{};
    std::array<std::uint16_t, 2> WordCopy{};
    std::int32_t Count = 0;
    std::int32_t Bytes = 0;
    std::uint32_t Dword = 0;

    void Init(NumericField& numEdit, TextView& hexEdit, std::int32_t bytes);
    void AddCell(TBitCell& cell);
    void ApplyValue(std::uint32_t value);
    std::uint32_t CollectCells();
    void InvertCell(int index);
    void UpdateCopies();
    void ShowHex();

    void SetByte(std::uint8_t value, int lane);
    void SetWord(std::uint16_t value, int lane);
    void ChgHalfByte(int lane);
    void ChgBytes(int lane);
    void ChgWords();

    // Shifts and rotations of a byte lane, a word lane or the whole value: each a call of the
    // two lane helpers below. A shift returns the bit that fell out.
    std::uint8_t ShiftByte(ShiftDir dir, int lane) { return shiftLane(8, 8 * lane, dir); }
    void ShlByte(int lane) { shiftLane(8, 8 * lane, ShiftDir::Left); }
    void ShrByte(int lane) { shiftLane(8, 8 * lane, ShiftDir::Right); }
    void RotlByte(int lane) { rotateLane(8, 8 * lane, ShiftDir::Left); }
    void RotrByte(int lane) { rotateLane(8, 8 * lane, ShiftDir::Right); }

    std::uint8_t ShiftWord(ShiftDir dir, int lane) { return shiftLane(16, 16 * lane, dir); }
    void ShlWord(int lane) { shiftLane(16, 16 * lane, ShiftDir::Left); }
    void ShrWord(int lane) { shiftLane(16, 16 * lane, ShiftDir::Right); }
    void RotlWord(int lane) { rotateLane(16, 16 * lane, ShiftDir::Left); }
    void RotrWord(int lane) { rotateLane(16, 16 * lane, ShiftDir::Right); }

    std::uint8_t Shift32b(ShiftDir dir) { return shiftLane(32, 0, dir); }
    void Shl32b() { shiftLane(32, 0, ShiftDir::Left); }
    void Shr32b() { shiftLane(32, 0, ShiftDir::Right); }
    void Rotl32b() { rotateLane(32, 0, ShiftDir::Left); }
    void Rotr32b() { rotateLane(32, 0, ShiftDir::Right); }

    void CopyMem(int first, int count);

private:
    void push();
    [[nodiscard]] std::uint32_t lane(int width, int lsb) const;
    void storeLane(int width, int lsb, std::uint32_t bits);
    std::uint8_t shiftLane(int width, int lsb, ShiftDir dir);
    void rotateLane(int width, int lsb, ShiftDir dir);

    Clipboard* m_clipboard; // not owned
};

} // namespace tavrel
