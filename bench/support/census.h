// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a set of windows is made of: each widget under a window, sorted into the kinds the
// baseline mirrors, with its place, so that two programs can be held against each other.

#include <QList>
#include <QRect>
#include <QString>

#include <map>

class QWidget;

namespace tavrel::bench {

// Checked in this order, so a push button is not counted as a plain widget.
enum class Kind { Label, LineEdit, ToolButton, PushButton, Plain, Other };

[[nodiscard]] const char* kindName(Kind kind);
[[nodiscard]] Kind kindOf(const QWidget& widget);

struct CensusEntry {
    Kind kind;
    QString className;
    QString path;   // object names from the window down, "FMain/ToolBar1/SBAbout"
    QRect geometry; // in the parent's coordinates
    bool placed;    // given a geometry yet: a control that a hidden window lays out on its
                    // first showing has none
};

struct WindowCensus {
    QString name;
    QRect geometry;
    QList<CensusEntry> entries; // depth first, in creation order
    [[nodiscard]] std::map<Kind, int> counts() const;
};

[[nodiscard]] WindowCensus censusOf(QWidget& window);

// One line per window with its counts by kind, then (with `detailed`) one line per widget.
[[nodiscard]] QString describe(const QList<WindowCensus>& windows, bool detailed);

// Differences in kinds per window and in geometry widget by widget (matched in order within each
// kind); empty when the two agree.
[[nodiscard]] QStringList differences(const QList<WindowCensus>& real,
                                      const QList<WindowCensus>& bare);

} // namespace tavrel::bench
