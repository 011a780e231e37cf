#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end scripts after x_session.sh: the mouse at points of a window's client
# area, whose screen position the sourcing script keeps in X and Y.

# Where the last press went, on the screen.
last_x=-100
last_y=-100

# Qt takes a press for the second half of a double-click only if the pointer has not moved
# farther than the double-click distance since the press before it (5 px on X; under Wine,
# Windows' SM_CXDOUBLECLK, 4 px), whatever the time between them. So a press meant for the point
# of the last one goes 7 px to the right of it, still inside the control (a cell is 18 px wide, a
# tool button 32): two clicks are never taken for a double-click, and no wait keeps them apart.
press_point() {
    px=$((X + $1))
    py=$((Y + $2))
    if [ $((px - last_x)) -le 6 ] && [ $((last_x - px)) -le 6 ] &&
        [ $((py - last_y)) -le 6 ] && [ $((last_y - py)) -le 6 ]; then
        px=$((last_x + 7))
    fi
    last_x=$px
    last_y=$py
}

# A left click at a point of the client area.
click() {
    press_point "$1" "$2"
    xdotool mousemove "$px" "$py" click 1
}

# A double-click at a point of the client area: two presses 80 ms apart, well inside the
# double-click time (400 ms on X, 500 ms under Wine).
double_click() {
    press_point "$1" "$2"
    xdotool mousemove "$px" "$py" click --repeat 2 --delay 80 1
}
