// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: one hook sees every accessibility event before the platform's bridge does
// What Qt does: QAccessible::updateAccessibility() hands each event to the one function
//   installed by QAccessible::installUpdateHandler(), and to the platform's bridge only where
//   none is installed; installing returns the one installed before (qaccessible.cpp, both
//   documented as internal)
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine),
//   Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_accessibility_sieve.cpp

class QAccessibleEvent;

namespace tavrel::fences {

// Whether `event` is kept back: true, and it goes no further.
using Sieve = bool (*)(QAccessibleEvent& event);

// From now until stopSieving(), every accessibility event passes `sieve` first; what it lets
// through goes on to wherever it went before (the bridge, or a hook installed earlier). Not
// nested: one sieve at a time.
void startSieving(Sieve sieve);
void stopSieving();

} // namespace tavrel::fences
