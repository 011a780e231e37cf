// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A screen reader started after the program must reach it as one started before does. Qt 6.8
// and later follow the desktop's accessibility status (org.a11y.Status on the session bus) while
// the program runs. Qt 6.4 reads it once, as the application starts: its AT-SPI bridge stays off,
// and a screen reader started later never meets the program. There the program follows the
// status itself, switching the bridge on when assistive technology starts and off when it ends,
// as later Qt does; the keyboard reach and the announcements follow the bridge.

#include <QtGlobal>

class QAccessibleInterface;

namespace tavrel {

#if defined(Q_OS_LINUX) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Call once, after the application object exists. Does nothing where the user keeps the bridge
// on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), or where there is no session bus.
void followAccessibilityStatus();

// Tells a screen reader whether `node` is expanded now. Qt 6.4's bridge does not pass on a change
// of that state, and the AT-SPI library of that time keeps the states it read at the start: a
// drop-down button opened since would still be said to be collapsed.
void tellExpandedState(QAccessibleInterface& node);
#else
inline void followAccessibilityStatus() {}
inline void tellExpandedState(QAccessibleInterface& /*node*/) {}
#endif

} // namespace tavrel
