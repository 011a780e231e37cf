// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

namespace tavrel {

class CellView;

// One displayed bit, bound to the edit that shows it.
struct TBitCell {
    CellView* Edit = nullptr; // not owned
    std::uint8_t Bit = 0;
    std::string BitText;

    void Init(CellView& edit);
    void SetBit(std::uint8_t bit);
    void InvertBit();
};

} // namespace tavrel
