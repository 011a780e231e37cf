#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a Windows desktop of its own: a private X display (tests/support/x_session.sh)
# and a Wine prefix kept for these runs alone, for the tests that need the real windows platform.
# Wine ties a prefix's desktop process to the display it started on, reads the screen's scale
# only as the prefix's processes start, and rewrites the user's regional format in the prefix
# for a program started with another LANG; the tests that run on the offscreen platform in the
# build's own prefix meanwhile must see none of that. So every run starts the prefix's processes
# afresh, at the scale it asks for, and ends them all; one run at a time may have the prefix
# (CTest's RESOURCE_LOCK).
#
#   frames_desktop.sh [--dpi N] PREFIX WINE WINESERVER COMMAND...
#
# N is the screen's logical dots per inch (96 by default: 100 %; 192: 200 %). The prefix is made
# on the first run. COMMAND runs with DISPLAY and WINEPREFIX set, its output the script's; its
# status is the script's.
set -uo pipefail

dpi=96
if [ "${1:-}" = --dpi ]; then
    dpi=$2
    shift 2
fi
prefix=$1 wine=$2 wineserver=$3
shift 3

source "$(dirname "$0")/../support/x_session.sh"
x_session_start

export WINEPREFIX=$prefix
# Every process of the prefix ends before the display they are on.
desktop_end() {
    "$wineserver" -k >/dev/null 2>&1 </dev/null || true
    timeout 30 "$wineserver" -w >/dev/null 2>&1 </dev/null || true
    x_session_end
}
trap desktop_end EXIT

# The prefix's server and services start with their output to /dev/null: they outlive the
# command, and would hold CTest's pipe open. A server still up makes -p fail, and stays.
start_prefix() {
    "$wineserver" -p >/dev/null 2>&1 </dev/null
    "$wine" wineboot >/dev/null 2>&1 </dev/null
}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1 </dev/null || { echo "cannot make $WINEPREFIX" >&2; exit 1; }
fi
# The scale as a user sets it, in the display settings' own value; it reaches the processes
# started after the prefix's next start.
start_prefix &&
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1 </dev/null || { echo "cannot set the scale in $WINEPREFIX" >&2; exit 1; }
"$wineserver" -k >/dev/null 2>&1 </dev/null
timeout 30 "$wineserver" -w >/dev/null 2>&1 </dev/null
start_prefix || { echo "the prefix $WINEPREFIX does not start" >&2; exit 1; }

"$@"
