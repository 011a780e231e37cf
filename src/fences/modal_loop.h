// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: a modal loop's quit asked again each time the loop is about to wait, on Windows.
// What Qt does: the Windows event dispatcher (QEventDispatcherWin32, corelib/kernel/
//   qeventdispatcher_win.cpp) ends a loop's wait on the one wake-up that quit() sends, an
//   interrupt flag and a posted message. A handler that ends the loop and then runs events
//   itself (processEvents, as a test's click and settle do) takes both, the first pass the flag
//   and the next the message; the loop, back from the handler, then waits for the next message
//   from the window system and drops the timer Qt sets for posted events as meant for another
//   loop. On the offscreen platform no other message comes; on a desktop the next mouse move
//   ends the loop. Windows only.
// Checked on: Qt 6.8.2 (Windows under Wine, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_modal_loop.cpp

#include <functional>

class QEventLoop;

namespace tavrel::fences {

// While `loop` runs, quits it again whenever it, and not a loop nested in it, is about to wait
// and `ended` says its work is over. Call just before loop.exec().
void quitAgainBeforeWaiting(QEventLoop& loop, std::function<bool()> ended);

} // namespace tavrel::fences
