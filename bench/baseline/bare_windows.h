// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The baseline: bare Qt widgets of the same kinds, count, texts and places as the program's
// four windows, and nothing else: no fonts, palettes, icons, hints or handlers of ours. On
// request it gives the widgets the program's character heights (one shared font each), to show
// what those fonts alone cost.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <memory>

namespace tavrel::bench {

// One window with the edits that show a value: the decimal and hexadecimal fields and the cells
// (32 in the main window, 8 or 16 in the editors).
struct BareValueWindow {
    std::unique_ptr<QWidget> window;
    QLineEdit* decimal = nullptr;
    QLineEdit* hex = nullptr;
    std::array<QLineEdit*, 32> cells{}; // cells[i] shows bit i
    QWidget* toolBar = nullptr;         // the main window's only
};

class BareWindows {
public:
    // Created hidden, in the program's order: main, About, byte editor, word editor.
    explicit BareWindows(bool programFonts = false);
    ~BareWindows();
    BareWindows(const BareWindows&) = delete;
    BareWindows& operator=(const BareWindows&) = delete;

    [[nodiscard]] QList<QWidget*> windows() const;

    BareValueWindow main;
    std::unique_ptr<QWidget> about;
    BareValueWindow byte;
    BareValueWindow word;
};

} // namespace tavrel::bench
