#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program where no platform starts (-platform bogus), as a Windows user meets it: a
# program without a console, so Qt shows its message in a box. That box is the only window; the
# program waits on it, and writes nothing yet. Once the box is dismissed, the program writes its
# one line to the error output and ends with status 1: no second box, no abort, no crash dialog.
# Runs on a desktop of its own (frames_desktop.sh gives DISPLAY and the prefix).
#
#   start_failure_box.sh WINE TAVREL_EXE
set -uo pipefail

wine=$1 program=$2
command -v xdotool >/dev/null || { echo "missing xdotool: apt-get install xdotool" >&2; exit 1; }
source "$(dirname "$0")/../support/x_session.sh"

work=$(mktemp -d)
pid=""
cleanup() {
    # shellcheck disable=SC2086 # empty until the program has started
    x_session_stop $pid
    rm -rf "$work"
}
trap cleanup EXIT

expected='tavrel: cannot open a window: the platform plugin "bogus" is not installed'

"$wine" "$program" -platform bogus >"$work/out" 2>"$work/err" </dev/null &
pid=$!

# Every window shown, by its title.
shown() { xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null; }
box_shown() { [ "$(shown)" = tavrel ]; }

if ! await 300 box_shown; then
    fail "no box titled \"tavrel\" alone on the screen; shown: $(shown | tr '\n' '|')"
    exit 1
fi
x_session_alive "$pid" || fail "the program did not wait on its box"
[ -s "$work/err" ] && fail "the program wrote before its box was dismissed: $(cat "$work/err")"

xdotool key Return
ended() { ! x_session_alive "$pid"; }
if ! await 300 ended; then
    fail "the program did not end once its box was dismissed; shown: $(shown | tr '\n' '|')"
    exit 1
fi
wait "$pid"
status=$?
pid=""

[ "$status" = 1 ] || fail "status $status, not 1"
# One line, ended as Windows ends a line of text.
[ "$(cat "$work/err")" = "$expected"$'\r' ] || fail "error output: $(cat -A "$work/err")"
[ -s "$work/out" ] && fail "output: $(cat "$work/out")"

if [ "$(failed_checks)" != 0 ]; then
    exit 1
fi
echo "PASS: one box, then the line and status 1"
