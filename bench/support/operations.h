// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The operations the benchmarks time, each on two sides: on the real program through real mouse
// events, and on the baseline's bare widgets as the plain text updates the operation causes (only
// the texts that change, as the program shows them), each followed by the same repaint.

#include "baseline/bare_windows.h"

#include "forms/tools.h"

#include <QList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrel::bench {

// Lets Qt deliver what an action posted, the pending repaint of every window included.
void settle();

// The tools the benchmarks time, in the order of Tool: every one but the copy, which redraws
// nothing.
inline constexpr std::array<Tool, toolCount - 1> timedTools = [] {
    std::array<Tool, toolCount - 1> tools{};
    std::size_t next = 0;
    for (int slot = 0; slot < toolCount; ++slot)
        if (static_cast<Tool>(slot) != Tool::Copy)
            tools.at(next++) = static_cast<Tool>(slot);
    return tools;
}();

struct Op {
    enum Kind { Cell, Lane, WholeValue, ByteDialog } kind;
    int index; // Cell: the bit; Lane and WholeValue: the Tool
    int lane;  // Lane and ByteDialog: the byte lane
};

[[nodiscard]] constexpr Op cellClick(int bit)
{
    return {Op::Cell, bit, 0};
}
[[nodiscard]] constexpr Op laneTool(Tool tool, int lane)
{
    return {Op::Lane, static_cast<int>(tool), lane};
}
[[nodiscard]] constexpr Op wholeTool(Tool tool)
{
    return {Op::WholeValue, static_cast<int>(tool), 0};
}
// Opens the byte editor on `lane`, clicks its bit 0, then "Ввести".
[[nodiscard]] constexpr Op byteDialog(int lane)
{
    return {Op::ByteDialog, 0, lane};
}

// The numbers the operation hands to the decimal field, in order, starting from `value`: a
// rotation whose bit wraps hands over two.
[[nodiscard]] std::vector<std::uint32_t> pushesOf(const Op& op, std::uint32_t value);

// Clicks the program's control for `op` (the program must be built, see real_program.h).
void runOnProgram(const Op& op);
// The controls runOnProgram clicks for `op`.
[[nodiscard]] QList<QWidget*> clickedBy(const Op& op);

// A bare window's value views: sets only the texts a pushed number changes.
class BareView {
public:
    BareView(BareValueWindow& window, int bits) : m_window(window), m_bits(bits) {}
    void push(std::uint32_t value);
    [[nodiscard]] std::uint32_t value() const { return m_shown; }

private:
    BareValueWindow& m_window;
    int m_bits;
    std::uint32_t m_shown = 0;
};

// The bare side of the same operation, for a main view and a byte editor view.
class BareProgram {
public:
    explicit BareProgram(BareWindows& windows);
    void run(const Op& op);
    void setValue(std::uint32_t value) { m_main.push(value); }

private:
    BareWindows& m_windows;
    BareView m_main;
    BareView m_byte;
};

} // namespace tavrel::bench
