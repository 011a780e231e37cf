#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end scripts after x_session.sh: the mouse at points of a window's client
# area, whose screen position the sourcing script keeps in X and Y.

# A left click at a point of the client area. Two clicks at the same point are kept apart longer
# than the double-click interval, so that they are not taken for a double-click: the wait is the
# point here.
last_click=""
click() {
    if [ "$last_click" = "$X,$Y,$1,$2" ]; then
        sleep 0.6
    fi
    last_click="$X,$Y,$1,$2"
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
}

double_click() {
    sleep 0.6
    last_click="$X,$Y,$1,$2"
    xdotool mousemove $((X + $1)) $((Y + $2)) click --repeat 2 --delay 80 1
}
