#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program alone on a fresh X server that resets when its last client leaves (no
# -noreset): the display check's X connection must stay open until the toolkit has its own, or
# the server resets between the two and the toolkit's connection is refused. With -terminate the
# server ends where it would reset, so that such a gap shows every time, not only when the reset
# happens to overlap the toolkit's connect. No X client of the test's own may connect meanwhile:
# it would keep the server from resetting. The program is up once the toolkit's X event reader
# thread runs.
# Usage: x_reset.sh <tavrel executable>
set -uo pipefail

program=$1
command -v Xvfb >/dev/null || { echo "missing Xvfb: scripts/install-deps.sh installs it" >&2; exit 1; }

# Only the session helper's stop and wait: no client but the program may connect to this server,
# so the helper's own X session would not do.
source "$(dirname "$0")/../support/x_session.sh"
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    # shellcheck disable=SC2086 # either may be empty
    x_session_stop $program_pid $xvfb_pid
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -terminate 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
await 200 test -s "$work/display" || { cat "$work/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }

DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb "$program" >"$work/tavrel.log" 2>&1 &
program_pid=$!

connected() { grep -qx QXcbEventQueue /proc/"$program_pid"/task/*/comm 2>/dev/null; }
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
await 200 eval 'connected || ended'

if connected && kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "PASS: the program connected and the X server never lost its last client"
    exit 0
fi
kill -0 "$xvfb_pid" 2>/dev/null || echo "the X server lost its last client and ended"
echo "--- program output"
cat "$work/tavrel.log"
echo "FAIL: the program did not come up on a resetting X server"
exit 1
