// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The eight tools and the object names of their buttons in each window: the windows name their
// buttons from here, and the tests find them by the same names.

#include <QString>

namespace tavrel {

enum class Tool { Set0, Set1, Swap, Copy, Rotl, Rotr, Shl, Shr };
inline constexpr int toolCount = 8;

namespace names {

// The main window's tools for the whole value, in the order of Tool.
inline constexpr const char* toolBarTools[toolCount] = {
    "SBSet32b_0", "SBSet32b_1", "SpeedButton4", "SpeedButton8",
    "SBRotl32b",  "SBRotr32b",  "SBShl32b",     "SBShr32b"};

// The byte and word editors' tools, in the order of Tool.
inline constexpr const char* editorTools[toolCount] = {
    "SBSetByte0_0", "SBSetByte0_1", "SBChgHalfByte0", "SBCopyMemB3",
    "SBRotl0",      "SpeedButton3", "SBShl0",         "SBShr0"};

// The main window's tool for byte lane `lane` (0..3).
[[nodiscard]] inline QString laneTool(Tool tool, int lane)
{
    static const char* const copy[4] = {"SpeedButton7", "SpeedButton6", "SpeedButton5",
                                        "SBCopyMemB3"};
    static const char* const rotr[4] = {"SpeedButton3", "SpeedButton2", "SpeedButton1", "SBRotr3"};
    const QString k = QString::number(lane);
    switch (tool) {
    case Tool::Set0:
        return "SBSetByte" + k + "_0";
    case Tool::Set1:
        return "SBSetByte" + k + "_1";
    case Tool::Swap:
        return "SBChgHalfByte" + k;
    case Tool::Copy:
        return copy[lane];
    case Tool::Rotl:
        return "SBRotl" + k;
    case Tool::Rotr:
        return rotr[lane];
    case Tool::Shl:
        return "SBShl" + k;
    case Tool::Shr:
        return "SBShr" + k;
    }
    return {};
}

} // namespace names

} // namespace tavrel
