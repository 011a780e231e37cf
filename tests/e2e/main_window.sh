#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a virtual X display, used as a person would: mouse clicks at the places the
# controls are laid out at, typing into the decimal field, the copy buttons and the keyboard's
# copy, with every result read back from the real clipboard.
#
# Usage: main_window.sh <tavrel executable> <folder for the screenshot>
set -uo pipefail

program=$1
out_dir=$2

source "$(dirname "$0")/../support/x_session.sh"
source "$(dirname "$0")/../support/x_clipboard.sh"
source "$(dirname "$0")/../support/x_pointer.sh"
source "$(dirname "$0")/../support/main_window_checks.sh"
x_session_start xdotool xclip import
work=$(x_session_dir)
echo "display $DISPLAY"

QT_QPA_PLATFORM=xcb "$program" >"$work/tavrel.log" 2>&1 &
program_pid=$!
track "$program_pid"
program_output "$work/tavrel.log"

find_window() {
    window=$(xdotool search --onlyvisible --name '^Converter Tavrel 1\.0$' 2>/dev/null | head -n1)
    [ -n "$window" ]
}
if ! await 100 find_window; then
    cat "$work/tavrel.log"
    echo "the main window did not appear" >&2
    exit 1
fi

# There is no window manager: the window is not framed and its client area starts where the
# window is.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$(xdotool getwindowname "$window")" = "Converter Tavrel 1.0" ] || fail "caption"
[ "${WIDTH}x$HEIGHT" = 675x237 ] || fail "client size ${WIDTH}x$HEIGHT, expected 675x237"
[ "$X,$Y" = 246,211 ] || fail "position $X,$Y, expected 246,211"

check_tools

# An "=" that runs into an Error shows it and leaves the calculator open; the next accept closes
# it and writes nothing.
open_calculator
xdotool type --delay 30 "5/0="
# The program answers a clipboard read as soon as it reads the request, and hands keys it read
# with that request to its windows only after: the answer to a second read, asked once the first
# is answered, comes after every key typed before them.
await_clipboard 2143031860 && await_clipboard 2143031860 ||
    fail_and_stop "the program did not answer after 5/0="
if calculator_shown; then
    echo "ok: the calculator stays open on the Error of 5/0="
else
    fail "the calculator closed on the Error of 5/0="
fi
xdotool key Return
await 100 calculator_gone || fail_and_stop "the calculator stayed open after Return on Error"
expect_copy "5/0= on the calculator, then Return, the field" "2143031860" copy_field_text

# A picture of the window as it now stands, for people to look at, with the pointer off it: taken
# again until two in a row agree, so that it is not caught halfway through a repaint.
picture() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}
picture_settled() {
    mv "$work/picture.png" "$work/picture-before.png" &&
        picture "$work/picture.png" &&
        cmp -s "$work/picture.png" "$work/picture-before.png"
}
xdotool mousemove 0 0
if picture "$work/picture.png" && await 50 picture_settled; then
    cp "$work/picture.png" "$out_dir/e2e_main_window.png"
else
    fail "screenshot"
fi

check_clicks

# Still running: nothing above ended the program.
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"

finish
