// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: the Paste of a line edit's standard context menu, found by how Qt wires it.
// What Qt does: QLineEdit::createStandardContextMenu (widgets/widgets/qlineedit.cpp) connects the
//   Paste action's triggered() to QLineEdit::paste(), a slot that is not virtual: Qt 6.8 as a
//   member function pointer, Qt 6.4 by signature; only Qt 6.8 names the action "edit-paste". A
//   field with a rule for what may enter can put the rule in front of the menu's paste only by
//   cutting that connection.
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine,
//   offscreen), Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_line_edit_menu.cpp

class QAction;
class QLineEdit;

namespace tavrel::fences {

// Whether `action` is the Paste of `edit`'s standard context menu; if it is, it no longer
// pastes into `edit` by itself.
[[nodiscard]] bool detachStandardPaste(QAction& action, QLineEdit& edit);

} // namespace tavrel::fences
