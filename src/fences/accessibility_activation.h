// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: hearing when assistive technology starts or ends, through Qt's activation observers.
// What Qt does: QAccessible::installActivationObserver (qaccessible.cpp), marked internal, adds
//   an observer that QAccessible::setActive() tells of every change of QAccessible::isActive();
//   the platform's accessibility (the AT-SPI bridge, UI Automation, the offscreen platform's)
//   calls it as a screen reader comes and goes. Qt has no public signal for it.
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine,
//   offscreen), Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_accessibility_activation.cpp

namespace tavrel::fences {

// Calls `changed` with the new state each time assistive technology becomes active or inactive,
// from now on, for as long as the program runs; once, however often it is given.
void onAccessibilityActiveChanged(void (*changed)(bool active));

} // namespace tavrel::fences
