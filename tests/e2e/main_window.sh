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
x_session_start xdotool xclip import
work=$(x_session_dir)
echo "display $DISPLAY"

QT_QPA_PLATFORM=xcb "$program" >"$work/tavrel.log" 2>&1 &
program_pid=$!
track "$program_pid"

# Ends the run: with the program's output and status 1 if any check failed.
finish() {
    local failures
    failures=$(failed_checks)
    if [ "$failures" -ne 0 ]; then
        echo "--- program output"
        cat "$work/tavrel.log"
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# A failed check stops the run: each later one would wait its full time for a state that is not
# coming, and the run would end as a time-out instead of a failure.
fail_and_stop() {
    fail "$@"
    finish
}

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

# The centres of the controls used below, in client coordinates.
field=(100 48)
calculatorButton=(206 48)
Ed31=(16 160)
SBSet32b_0=(16 13)
SpeedButton4=(80 13)
SpeedButton8=(112 13)
SBRotl32b=(161 13)
SBShr32b=(257 13)
SBCopyMemB3=(120 195)
SBSetByte1_1=(392 195)
SpeedButton6=(456 195)
SpeedButton7=(624 195)
SpeedButton3=(560 219)
Ed0=(657 160)
SBShl0=(592 219)

copy_field_text() {
    click "${field[@]}"
    xdotool key ctrl+a ctrl+c
}

type_into_field() {
    click "${field[@]}"
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
}

expect_copy "start, SpeedButton8" "00000000 00000000 00000000 00000000 " click "${SpeedButton8[@]}"
expect_copy "start, the field" "0" copy_field_text

click "${Ed31[@]}"
expect_copy "Ed31 clicked, SpeedButton8" "10000000 00000000 00000000 00000000 " \
    click "${SpeedButton8[@]}"
expect_copy "Ed31 clicked, the field" "2147483648" copy_field_text

type_into_field 305419896
expect_copy "305419896 typed, SBCopyMemB3" "00010010 " click "${SBCopyMemB3[@]}"
expect_copy "305419896 typed, the field" "305419896" copy_field_text

click "${SBRotl32b[@]}"
expect_copy "SBRotl32b, SpeedButton8" "00100100 01101000 10101100 11110000 " \
    click "${SpeedButton8[@]}"
expect_copy "SBRotl32b, the field" "610839792" copy_field_text

click "${SpeedButton3[@]}"
expect_copy "SpeedButton3 (rotate lane 0 right), SpeedButton7" "01111000 " \
    click "${SpeedButton7[@]}"

click "${SBSetByte1_1[@]}"
expect_copy "SBSetByte1_1, SpeedButton6" "11111111 " click "${SpeedButton6[@]}"

click "${SpeedButton4[@]}"
expect_copy "SpeedButton4 (swap words), SpeedButton8" "11111111 01111000 00100100 01101000 " \
    click "${SpeedButton8[@]}"

click "${SBShr32b[@]}"
expect_copy "SBShr32b, the field" "2143031860" copy_field_text

# The calculator is a popup window of the program's own, besides the main window.
calculator_shown() {
    [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -gt 1 ]
}
calculator_gone() {
    ! calculator_shown
}

# An "=" that runs into an Error shows it and leaves the calculator open; the next accept closes
# it and writes nothing.
click "${calculatorButton[@]}"
await 100 calculator_shown || fail_and_stop "the calculator did not open"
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

click "${SBSet32b_0[@]}"
expect_copy "SBSet32b_0, SpeedButton8" "00000000 00000000 00000000 00000000 " \
    click "${SpeedButton8[@]}"

# A double-click on a cell inverts it once; on a tool button it runs the tool twice.
double_click "${Ed0[@]}"
expect_copy "Ed0 double-clicked, the field" "1" copy_field_text
# Two clicks in a row on one cell invert it twice: the pointer helper keeps them from being taken
# for a double-click.
click "${Ed0[@]}"
click "${Ed0[@]}"
expect_copy "Ed0 clicked twice, the field" "1" copy_field_text
double_click "${SBShl0[@]}"
expect_copy "SBShl0 double-clicked, the field" "4" copy_field_text

# Still running: nothing above ended the program.
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"

finish
