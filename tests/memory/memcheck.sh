#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program under valgrind's memcheck on a virtual X display, through a short scripted
# session as a person would use it: bit cells and tool buttons clicked, a number typed, a copy,
# the byte editor shown and confirmed, the word editor shown and dismissed, then the main window
# closed with its close button, so that the program ends the normal way. Every step is checked
# through the real clipboard, so a session that did not happen cannot pass. The program runs as on
# a desktop, with a session bus of its own and the AT-SPI registry on it, so that the toolkit's
# accessibility bridge connects on every run, not only where the caller happens to have a bus.
#
# Fails when memcheck reports an error, or a definite leak, that valgrind.supp beside it does not
# suppress (it holds third-party noise only).
#
# Usage: tests/memory/memcheck.sh <tavrel executable>      (or: make memcheck)
set -uo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)

# memcheck makes everything slow: every wait, the session's own starts included, lasts up to 60 s.
wait_tenths=600
source "$here/../support/x_session.sh"
x_session_start --bus --wait-tenths "$wait_tenths" xdotool xclip valgrind python3
work=$(x_session_dir)

QT_QPA_PLATFORM=xcb valgrind --tool=memcheck --error-exitcode=99 --num-callers=40 \
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --suppressions="$here/valgrind.supp" --gen-suppressions=all \
    --log-file="$work/memcheck.log" "$program" >"$work/tavrel.log" 2>&1 &
program_pid=$!
program_output "$work/tavrel.log"

window_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}
main_window() {
    main=$(window_named 'Converter Tavrel 1\.0')
    [ -n "$main" ]
}
if ! await "$wait_tenths" main_window; then
    cat "$work/tavrel.log" "$work/memcheck.log"
    echo "the main window did not appear" >&2
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$main")"
MX=$X
MY=$Y

# A left click at a point of a window's client area (there is no window manager, so no frame).
# Nothing waits between clicks: each step waits on what it checks instead. Two clicks in a row at
# one point would pair into a double-click whenever the program answers fast, so the session
# never asks for that; clicks at different points never pair.
last_click=
click() {
    local x=$(($1 + $3)) y=$(($2 + $4))
    if [ "$x,$y" = "$last_click" ]; then
        fail "two clicks in a row at $x,$y would make a double-click"
    fi
    last_click="$x,$y"
    xdotool mousemove "$x" "$y" click 1
}
main_click() {
    click "$MX" "$MY" "$1" "$2"
}

clipboard() {
    timeout 10 xclip -o -selection clipboard 2>/dev/null
}
clipboard_holds() {
    [ "$(clipboard)" = "$1" ]
}
mark_clipboard() {
    printf 'stale' | xclip -i -quiet -selection clipboard >/dev/null 2>&1 &
    track $!
    await "$wait_tenths" clipboard_holds stale || fail "could not set the clipboard"
}
# The main value, read by copying the decimal field's text.
expect_value() {
    mark_clipboard
    main_click 100 48
    xdotool key ctrl+a ctrl+c
    if await "$wait_tenths" clipboard_holds "$2"; then
        echo "ok: $1: $2"
    else
        fail "$1: the field holds '$(clipboard)', expected '$2'"
    fi
}

main_click 16 160 # Ed31
expect_value "Ed31 clicked" 2147483648
main_click 657 160 # Ed0
main_click 161 13  # SBRotl32b: 0x80000001 -> 0x00000003
expect_value "Ed0, then SBRotl32b" 3

main_click 150 48 # the decimal field again, away from the point expect_value clicks
xdotool key ctrl+a
xdotool type --delay 200 305419896
main_click 257 13 # SBShr32b
expect_value "305419896 typed, then SBShr32b" 152709948

mark_clipboard
main_click 120 195 # SBCopyMemB3: byte lane 3 of 0x091A2B3C
if await "$wait_tenths" clipboard_holds "00001001 "; then
    echo "ok: SBCopyMemB3 copies 00001001"
else
    fail "SBCopyMemB3: the clipboard holds '$(clipboard)'"
fi

# The byte editor for lane 0: all ones, then "Ввести".
main_click 588 124 # Button2
byte_window() {
    byte=$(window_named 'Байт 0')
    [ -n "$byte" ]
}
if await "$wait_tenths" byte_window; then
    eval "$(xdotool getwindowgeometry --shell "$byte")"
    click "$X" "$Y" 53 116 # SBSetByte0_1
    click "$X" "$Y" 45 156 # BBOk
    expect_value "the byte editor's all ones confirmed" 152710143
else
    fail "Button2 showed no byte editor"
fi

# The word editor for lane 1: cleared, then "Закрыть", which writes nothing.
main_click 168 92 # Button7
word_window() {
    word=$(window_named 'Слово 1')
    [ -n "$word" ]
}
if await "$wait_tenths" word_window; then
    eval "$(xdotool getwindowgeometry --shell "$word")"
    click "$X" "$Y" 29 124  # SBSetByte0_0
    click "$X" "$Y" 130 164 # BBClose
    expect_value "the word editor dismissed" 152710143
else
    fail "Button7 showed no word editor"
fi

# The close button of the title bar: the window manager's request to close the window.
python3 - "$main" <<'EOF'
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


display = x11.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
EOF

program_ended() {
    ! kill -0 "$program_pid" 2>/dev/null
}
if ! await "$wait_tenths" program_ended; then
    fail "the program did not end when its window was closed"
    x_session_stop "$program_pid"
fi
wait "$program_pid"
status=$?

grep -E "ERROR SUMMARY|definitely lost" "$work/memcheck.log" | sed 's/^==[0-9]*== //'
if [ "$status" -ne 0 ]; then
    echo "--- memcheck"
    cat "$work/memcheck.log"
    fail "memcheck: exit status $status"
fi
finish "memcheck: no error in the session"
