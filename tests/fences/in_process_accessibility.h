// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: the tests' screen reader in the process: assistive technology switched on and off
//   through the platform's own accessibility, and every accessibility event heard through Qt's
//   update handler.
// What Qt does: QAccessible::isActive() (gui/accessible/qaccessible.cpp) answers what the
//   platform's accessibility says (QPlatformAccessibility::isActive, private, qpa/); the public
//   QAccessible::setActive() (internal too) only tells the activation observers, and before
//   Qt 6.11 leaves isActive() false on the offscreen platform, where the tests run. Qt's own
//   accessibility tests set the platform's state instead. QAccessible::installUpdateHandler, marked
//   internal, puts a function in place of the platform's, and QAccessible::updateAccessibility
//   hands it every event while it is installed (while assistive technology is active, and on Qt 6.8
//   also while it is not).
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine,
//   offscreen), Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_in_process_accessibility.cpp

#include <QAccessible>

namespace tavrel::test::fences {

// Assistive technology starts (true) or quits (false), as far as Qt in this process can tell:
// QAccessible::isActive() follows, and the activation observers hear of it.
void setAssistiveTechnologyActive(bool active);

// Hands every accessibility event to `handler` from now on, in place of the platform's; nullptr
// gives the events back to the platform. Returns the handler it replaces.
QAccessible::UpdateHandler hearAccessibilityEvents(QAccessible::UpdateHandler handler);

} // namespace tavrel::test::fences
