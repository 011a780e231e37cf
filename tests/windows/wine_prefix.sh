#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The build's Wine prefix for the tests under CTest: `start` makes it (once) and starts its
# wineserver, detached, with its output to /dev/null; `stop` ends every process of the prefix.
#
#   wine_prefix.sh start|stop WINE WINESERVER      (WINEPREFIX names the prefix)
set -euo pipefail
what=$1 wine=$2 wineserver=$3
: "${WINEPREFIX:?}"
case $what in
start)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        "$wine" wineboot -i >/dev/null 2>&1 </dev/null
        # The server that made the prefix ends once it is idle; only then can a persistent one
        # take its place.
        "$wineserver" -w
    fi
    # A persistent server outlives this script, so later tests find it up, and the prefix's
    # services are started now, with nothing of CTest's open. One already persistent is kept.
    if ! "$wineserver" -p >/dev/null 2>&1 </dev/null; then
        echo "a wineserver already serves $WINEPREFIX"
    fi
    "$wine" wineboot >/dev/null 2>&1 </dev/null
    echo "Wine prefix ready: $WINEPREFIX"
    ;;
stop)
    "$wineserver" -k >/dev/null 2>&1 </dev/null || true
    "$wineserver" -w >/dev/null 2>&1 </dev/null || true
    ;;
*) echo "usage: $0 start|stop WINE WINESERVER" >&2; exit 64 ;;
esac
