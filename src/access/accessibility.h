// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What assistive technology (a screen reader, through AT-SPI on Linux) sees of our controls and
// can do with them. Windows are frames and dialogs named by their captions, bit cells are check
// boxes named by their place, buttons, cells and the link can be pressed, the value fields give
// their whole text, and the open calculator hangs under the button that opened it, described by
// its display. Every action returns at once and then runs as a click would run: from the event
// loop, by the same handlers, and only while a mouse could reach the control.

namespace tavrel {

// Makes the program's controls known to Qt's accessibility layer. Call once, before any window
// is created.
void installAccessibility();

} // namespace tavrel
