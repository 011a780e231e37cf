#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program under Wine on a virtual X display, used as a person would: mouse clicks at
# the places the controls are laid out at, typing into the decimal field and the calculator, both
# editors and what their "Ввести" writes back, the copy buttons and the keyboard's copy with every
# result read back from the real clipboard, the About box's link caught by a stand-in browser,
# and the functions each window's frame offers.
#
# The windows are framed by a window manager, as on a desktop: it tells which functions it lets
# the user have of each window (_NET_WM_ALLOWED_ACTIONS), from what Wine asks of it on the
# program's behalf (_MOTIF_WM_HINTS, Wine's form of the Windows window styles).
#
# Usage: e2e_main_window.sh <tavrel.exe> <wine> <wineserver> <home page> <folder for the screenshot>
# The environment carries Wine's settings (cmake/Wine.cmake); the prefix is the run's own.
set -uo pipefail

program=$1
wine=$2
wineserver=$3
homepage=$4
out_dir=$5

source "$(dirname "$0")/../support/x_session.sh"
source "$(dirname "$0")/../support/x_clipboard.sh"
source "$(dirname "$0")/../support/x_pointer.sh"
source "$(dirname "$0")/../support/main_window_checks.sh"
x_session_start xdotool xclip xprop xwininfo openbox import timeout
work=$(x_session_dir)
echo "display $DISPLAY"

# A prefix of the run's own, made on this display: a prefix's desktop process, which also carries
# the clipboard between Windows and X, stays on the display it was started on.
export WINEPREFIX=$work/prefix
mkdir -p "$WINEPREFIX"

# The prefix's processes leave the script's process groups (each starts a session of its own),
# so the session's end cannot reach them: their server ends them all, and the script waits for it
# before the display goes. Every way out of the script comes here, signals included.
end_wine() {
    "$wineserver" -k >/dev/null 2>&1 </dev/null
    timeout 20 "$wineserver" -w >/dev/null 2>&1 </dev/null
}
trap 'end_wine; x_session_end' EXIT

# Wine opens a web address with the host's xdg-open (winebrowser): a stand-in found first on the
# PATH notes each address it is given, one a line.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/browser.log"
EOF
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

openbox --sm-disable >"$work/openbox.log" 2>&1 &
track $!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
if ! await 100 wm_ready; then
    cat "$work/openbox.log"
    echo "the window manager did not start" >&2
    exit 1
fi

# The prefix and its server and services, with no output of the script's open in them.
if ! timeout 60 "$wine" wineboot -i >"$work/wineboot.log" 2>&1 </dev/null; then
    cat "$work/wineboot.log"
    echo "the Wine prefix could not be made" >&2
    exit 1
fi

"$wine" "$program" >"$work/tavrel.log" 2>&1 </dev/null &
program_pid=$!
track "$program_pid"
program_output "$work/tavrel.log"

# shown_window <name> : the program's shown window of that caption, exactly (--all: xdotool
# otherwise takes a window that meets any one of the conditions).
shown_window() {
    xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1\$" 2>/dev/null | head -n1
}

# The window manager puts each window in a frame of its own; the window itself is the client
# area. Its place on the screen, the client origin, is where clicks go: on Windows, the tabled
# position is the frame's, and the client area sits a caption lower. xwininfo's absolute place,
# because xdotool's adds the frame's offset once more under a window manager that reparents.
# in_window <window>: its client area's X, Y, WIDTH and HEIGHT.
in_window() {
    eval "$(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { print "X=" $4 }
        /Absolute upper-left Y:/ { print "Y=" $4 }
        /Width:/ { print "WIDTH=" $2 }
        /Height:/ { print "HEIGHT=" $2 }')"
}

main_window=""
find_main_window() {
    main_window=$(shown_window 'Converter Tavrel 1\.0')
    [ -n "$main_window" ]
}
# A fresh prefix starts its first program slowly.
if ! await 300 find_main_window; then
    cat "$work/tavrel.log"
    echo "the main window did not appear" >&2
    exit 1
fi

in_window "$main_window"
[ "$(xdotool getwindowname "$main_window")" = "Converter Tavrel 1.0" ] || fail "caption"
[ "${WIDTH}x$HEIGHT" = 675x237 ] || fail "client size ${WIDTH}x$HEIGHT, expected 675x237"
echo "main window's client area at $X,$Y"

# names_of <value> <bit> <name>...: the names of the bits set in the value, in the given order.
names_of() {
    local value=$1 names=()
    shift
    while [ $# -gt 0 ]; do
        if (($1 & value)); then
            names+=("$2")
        fi
        shift 2
    done
    printf '%s\n' "${names[*]}"
}

# The window's Motif hints as "functions: ...; decorations: ...", in the hints' own bit order.
motif_hints() {
    local fields flags functions decorations
    fields=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p')
    IFS=', ' read -r flags functions decorations _ <<<"$fields"
    [ -n "${decorations:-}" ] || return 1
    # A hint whose flag is clear does not restrict anything.
    (((flags & 1) && (flags & 2))) || return 1
    printf 'functions: %s; decorations: %s\n' \
        "$(names_of "$((functions))" 1 all 2 resize 4 move 8 minimize 16 maximize 32 close)" \
        "$(names_of "$((decorations))" 1 all 2 border 4 resize-handles 8 title 16 menu \
            32 minimize 64 maximize)"
}

allowed_actions() {
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null |
        sed -n 's/^_NET_WM_ALLOWED_ACTIONS(ATOM) = //p' | tr -d ' ' | tr ',' '\n' |
        sed 's/^_NET_WM_ACTION_//'
}
has_allowed_actions() { [ -n "$(allowed_actions "$1")" ]; }

# check_frame <what> <window> <expected Motif hints> <allowed action>... : the functions the
# frame offers. A Windows window that cannot be resized has no sizing border and no maximize box:
# Wine asks for neither resizing nor maximizing, and the window manager offers neither. Openbox
# lets the Motif hints take away resizing (and with it maximizing) but never minimizing or
# closing, so whether a dialog can be minimized shows in the hints alone. A wrong frame fails
# without stopping the run: nothing later waits on it.
check_frame() {
    local what=$1 window=$2 expected=$3 hints actions action
    shift 3
    hints=$(motif_hints "$window") || hints="none"
    if [ "$hints" = "$expected" ]; then
        echo "ok: $what's frame: $hints"
    else
        fail "$what's frame: Wine asks for $hints, expected $expected"
    fi
    if ! await 50 has_allowed_actions "$window"; then
        fail "$what: the window manager tells no allowed actions"
        return
    fi
    actions=$(allowed_actions "$window")
    for action in "$@"; do
        grep -qx "$action" <<<"$actions" || fail "$what: the window manager does not offer $action"
    done
    for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
        ! grep -qx "$action" <<<"$actions" || fail "$what: the window manager offers $action"
    done
    echo "$what's allowed actions: $(paste -sd ' ' <<<"$actions")"
}

main_frame="functions: move minimize close; decorations: border title menu minimize"
dialog_frame="functions: move close; decorations: border title menu"
# A window with a modal dialog over it is disabled, and Wine takes its close function away
# meanwhile: the main window is looked at before any dialog opens.
check_frame "the main window" "$main_window" "$main_frame" CLOSE MINIMIZE

# Clicks go to the client area of the window last given to `in_window`, which sets X and Y.
# The centres of the controls used below besides the main window's tools
# (support/main_window_checks.sh), in client coordinates.
SBAbout=(306 13)
Button7=(168 92)
Button5=(84 124)
# In the byte editor, and in the word editor.
byteField=(108 32)
byteSet1=(53 116)
byteCopy=(116 116)
byteOk=(45 156)
wordField=(108 32)
wordSwap=(93 124)
wordCopy=(124 124)
wordOk=(50 164)
# The start of the About box's link.
aboutLink=(70 50)

in_window "$main_window"
check_tools

# An "=" that runs into an Error shows it and leaves the calculator open; the next accept closes
# it and writes nothing. Under Wine the clipboard is served by Wine's desktop process, not by the
# program after the keys typed before it, so whether the calculator was still open for the
# accept shows in the next run: there, the keys after the Error compute a result that is
# accepted.
open_calculator
xdotool type --delay 30 "5/0="
xdotool key Return
await 100 calculator_gone || fail_and_stop "the calculator stayed open after Return on Error"
expect_copy "5/0= on the calculator, then Return, the field" "2143031860" copy_field_text

open_calculator
xdotool type --delay 30 "5/0=c6*7="
await 100 calculator_gone || fail_and_stop "the calculator stayed open after 5/0=c6*7="
expect_copy "5/0=c6*7= on the calculator, the field" "42" copy_field_text

# A picture of the window as it now stands, for people to look at.
xdotool mousemove 0 0
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$out_dir/e2e_windows_main_window.png" || fail "screenshot"

check_clicks

# open_dialog <caption> <client size> <button centre...>: clicks the main window's button and
# waits for the dialog, whose client area the next clicks go to.
dialog=""
find_dialog() {
    dialog=$(shown_window "$1")
    [ -n "$dialog" ]
}
dialog_gone() {
    [ -z "$(shown_window "$1")" ]
}
open_dialog() {
    local caption=$1 size=$2
    shift 2
    in_window "$main_window"
    click "$@"
    await 100 find_dialog "$caption" || fail_and_stop "$caption did not open"
    in_window "$dialog"
    [ "${WIDTH}x$HEIGHT" = "$size" ] || fail "$caption: client size ${WIDTH}x$HEIGHT, expected $size"
}

# The editors show the lane of the main value, work on it alone, and "Ввести" writes it back.
type_into_field 305419896
open_dialog "Байт 3" 321x175 "${Button5[@]}"
check_frame "the byte editor" "$dialog" "$dialog_frame" CLOSE
expect_copy "Байт 3 opened on 305419896, its field" "18" copy_field_text "${byteField[@]}"
expect_copy "Байт 3 opened on 305419896, its copy button" "00010010 " click "${byteCopy[@]}"
click "${byteSet1[@]}"
expect_copy "Байт 3 set to all ones, its copy button" "11111111 " click "${byteCopy[@]}"
click "${byteOk[@]}"
await 100 dialog_gone "Байт 3" || fail_and_stop "Байт 3 stayed open after Ввести"
in_window "$main_window"
expect_copy "Байт 3 written back, SpeedButton8" "11111111 00110100 01010110 01111000 " \
    click "${SpeedButton8[@]}"

open_dialog "Слово 1" 355x182 "${Button7[@]}"
check_frame "the word editor" "$dialog" "$dialog_frame" CLOSE
expect_copy "Слово 1 opened on 4281620088, its field" "65332" copy_field_text "${wordField[@]}"
click "${wordSwap[@]}"
expect_copy "Слово 1 with its bytes swapped, its copy button" "00110100 11111111 " \
    click "${wordCopy[@]}"
click "${wordOk[@]}"
await 100 dialog_gone "Слово 1" || fail_and_stop "Слово 1 stayed open after Ввести"
in_window "$main_window"
expect_copy "Слово 1 written back, the field" "889149048" copy_field_text

# The link opens the program's page in the browser once, and the box stays open.
browser_asked() { [ -s "$work/browser.log" ]; }
open_dialog "О программе" 282x124 "${SBAbout[@]}"
check_frame "the About box" "$dialog" "$dialog_frame" CLOSE
click "${aboutLink[@]}"
await 100 browser_asked || fail_and_stop "the link opened no browser"
opened=$(cat "$work/browser.log")
# Wine hands the browser the address in its display form, which writes the empty path of an
# address without one as "/": the same address.
if [ "$opened" = "$homepage" ] || { [[ $homepage =~ ^[a-z]+://[^/]+$ ]] && [ "$opened" = "$homepage/" ]; }; then
    echo "ok: the link opens '$opened'"
else
    fail "the link opens '$opened', expected '$homepage'"
fi
if [ -n "$(shown_window "О программе")" ]; then
    echo "ok: the About box stays open after the link"
else
    fail "the About box closed with the link"
fi

# The title bar's close, as the window manager gives it: the box goes, the main window takes
# input again.
about_closed() {
    dialog_gone "О программе"
}
timeout 10 xdotool windowactivate --sync "$dialog" key alt+F4
await 100 about_closed || fail_and_stop "the About box did not close"
in_window "$main_window"
click "${SBShl0[@]}"
expect_copy "the About box closed, SBShl0, the field" "889149168" copy_field_text

# Closing the main window ends the program.
program_ended() {
    ! x_session_alive "$program_pid"
}
timeout 10 xdotool windowactivate --sync "$main_window" key alt+F4
if await 100 program_ended; then
    echo "ok: closing the main window ends the program"
else
    fail "the program runs on after its main window was closed"
fi

finish
