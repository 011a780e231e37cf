// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A screen-reader user has no mouse: while assistive technology is active, the controls only a
// mouse reaches (bit cells, tool buttons, the link, the read-only address) take the keyboard
// focus too, the whole window's tab order runs in screen order, top to bottom and left to
// right, and Space or Enter clicks a focused cell, tool button or link. Without assistive
// technology nothing of this happens, and when it goes, every window is given back the focus
// rules and the tab order it had.

class QWidget;

namespace tavrel {

// Opens `window` to the keyboard while assistive technology is active; nothing otherwise, and
// nothing the second time.
void reachByKeyboard(QWidget& window);

// Opens every window on screen to the keyboard once assistive technology becomes active, and
// takes it back from all when it goes. Call once.
void reachByKeyboardWhenActive();

} // namespace tavrel
