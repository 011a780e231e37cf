#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program started where no display answers: an X display number no server listens on,
# a Wayland compositor that is not there, no display at all. Each time it must print the one line
# that says so and end with status 1, at once, where the toolkit alone would abort.
# Usage: display_unreachable.sh <tavrel executable>
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display number with neither a socket nor a lock file: no X server serves it.
for number in $(seq 90 190); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done

# Runs the program in an environment without any display setting but those given, and checks
# its one line of output and its status. `timeout` only bounds a hang.
expect() {
    local line=$1 status=0 output
    shift
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        timeout 20 "$program" 2>&1) || status=$?
    echo "$* -> status $status: $output"
    [ "$status" -eq 1 ] || fail "status $status, expected 1"
    [ "$output" = "$line" ] || fail "printed '$output', expected '$line'"
}

expect "tavrel: cannot reach the display :$number" DISPLAY=:$number
expect "tavrel: cannot reach the display :$number" QT_QPA_PLATFORM=xcb DISPLAY=:$number
expect "tavrel: no display to open a window on (DISPLAY is unset)"
expect "tavrel: cannot reach the Wayland display tavrel-none" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tavrel-none XDG_RUNTIME_DIR="$work" DISPLAY=:$number
echo "PASS"
