// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: where a line edit and a label put their text, computed as Qt computes it, with
//   constants Qt keeps to itself.
// What Qt does: a line edit lays its text 2 pixels inside its contents rectangle on either side
//   (QLineEditPrivate::horizontalMargin, widgets/widgets/qlineedit_p.cpp; QLineEdit::paintEvent)
//   and reports its cursor as a rectangle from 5 pixels left of the caret, for the ink around it
//   (QWidgetLineControl::rectForPos, widgets/widgets/qwidgetlinecontrol.cpp); a framed label with
//   no indent of its own indents its text by half an "x" less its margin from the edge it is
//   aligned to (QLabelPrivate::documentRect, widgets/widgets/qlabel.cpp). No public API gives
//   either the text's place or these numbers.
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine,
//   offscreen), Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_text_layout.cpp

#include <QRect>

class QLabel;
class QLineEdit;
class QStyleOptionFrame;

namespace tavrel::fences {

// Where `edit`, drawn with `panel`, lays its line of text out: its contents rectangle less its
// text margins and the line edit's own margin.
[[nodiscard]] QRect lineEditTextArea(const QLineEdit& edit, const QStyleOptionFrame& panel);

// The x, in `edit`, where the caret stands between two characters.
[[nodiscard]] int lineEditCaretX(const QLineEdit& edit);

// Where `label` lays its plain text out: its contents rectangle less its margin and its indent.
[[nodiscard]] QRect labelTextArea(const QLabel& label);

} // namespace tavrel::fences
