#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program as a blind user hears it: Orca runs on a virtual X display with a private
# session bus and the AT-SPI registry, started through its command line with its debug output
# (what it speaks among it, with times) copied to a log (speech-dispatcher speaks through its
# dummy module, as there is no audio device), and orca_speech.py works the program and waits for
# what Orca says.
#
# Twice, each time in a session of its own: with Orca started first, as a blind user's desktop
# starts it, then with Orca started after the program, as when a user turns it on mid-session.
#
# Usage: orca.sh <tavrel executable> [first|later]     (default: both, one after the other)
set -uo pipefail

program=$1
here=$(dirname "$0")
order=${2:-}

if [ -z "$order" ]; then
    echo "=== Orca started before the program"
    bash "$0" "$program" first
    first=$?
    echo "=== Orca started after the program"
    bash "$0" "$program" later
    later=$?
    [ "$first" = 0 ] && [ "$later" = 0 ]
    exit
fi

# Every wait, the session's own starts included, lasts up to 30 s: Orca and its helpers are slow
# to come up on a busy machine.
wait_tenths=300
source "$here/../support/x_session.sh"
x_session_start --bus --wait-tenths "$wait_tenths" \
    /usr/bin/python3 orca speech-dispatcher xdotool openbox xprop unshare
work=$(x_session_dir)

# Orca's and speech-dispatcher's settings and sockets live in the run's own folder.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data"
export HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$HOME" \
    "$work/orca"
chmod 700 "$XDG_RUNTIME_DIR"

# Speech goes to the dummy output module: there is no audio device, and without a speech server
# that answers Orca waits on it. Started here rather than by Orca, so that it goes at the end.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
socket="$XDG_RUNTIME_DIR/speechd.sock"
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$socket" --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
    >"$work/speechd.log" 2>&1 &
track $!
if ! await "$wait_tenths" test -S "$socket"; then
    cat "$work/speechd.log"
    echo "speech-dispatcher did not start" >&2
    exit 1
fi
export SPEECHD_ADDRESS="unix_socket:$socket"

# A window manager gives the windows the focus as a desktop would; it is ready once it has
# announced itself on the root window.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
track $!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
if ! await "$wait_tenths" wm_ready; then
    cat "$work/openbox.log"
    echo "the window manager did not start" >&2
    exit 1
fi

# Orca, on this display and bus only, through its command line. It will not start while another
# Orca of the same user runs anywhere on the machine (it asks pgrep, which reads /proc): in a PID
# namespace of its own, with a /proc of its own, it sees only its own processes, and they all end
# with it. With --propagation unchanged unshare makes only that /proc private before it mounts
# the new one, so the mount stays in the namespace; by default it makes the whole tree private,
# which fails where / is not a mount point, as in a chroot. Without root, the namespaces are the
# user's own (Debian allows them). Where they cannot be made, the test stops rather than run an
# Orca that meets the machine's. (The other way round, an Orca started in the machine's own
# namespace while the test runs sees this one, as that namespace sees every process.)
private=(unshare --pid --fork --kill-child --mount-proc --propagation unchanged)
[ "$(id -u)" = 0 ] || private+=(--map-current-user)
if ! "${private[@]}" test ! -e /proc/$$ 2>"$work/unshare.log"; then
    cat "$work/unshare.log"
    echo "Orca cannot have a PID namespace of its own" >&2
    exit 1
fi
start_orca() {
    "${private[@]}" /usr/bin/python3 "$here/run_orca.py" "$work/orca.log" "$work/orca" \
        >"$work/orca.out" 2>&1 &
    local pid=$!
    track "$pid"
    # unshare holds out against SIGTERM while its child runs: the end stops the child, the
    # runner that stops Orca, first. (A file of /proc has no size: read what it holds.)
    local runner="" children=/proc/$pid/task/$pid/children
    if await 50 grep -qs . "$children"; then
        read -r runner <"$children"
        track "$runner"
    fi
    if ! await "$wait_tenths" grep -qs "SPEECH OUTPUT" "$work/orca.log"; then
        cat "$work/orca.out"
        echo "Orca did not start" >&2
        exit 1
    fi
}

start_program() {
    QT_QPA_PLATFORM=xcb "$program" >"$work/tavrel.log" 2>&1 &
    track $!
}

if [ "$order" = first ]; then
    start_orca
    start_program
else
    # The program's main window on screen, as the X server knows it, and a value typed into it
    # before Orca starts.
    start_program
    main_window() { xdotool search --onlyvisible --name "^Converter Tavrel" | head -n1; }
    # Active for the window manager, and holding the X server's keyboard focus, which the
    # window manager gives a moment later.
    focused() {
        local window
        window=$(main_window)
        [ -n "$window" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] &&
            [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
    }
    if ! await "$wait_tenths" focused; then
        cat "$work/tavrel.log"
        echo "the program's window never showed" >&2
        exit 1
    fi
    xdotool type --delay 20 255
    start_orca
fi

/usr/bin/python3 -B "$here/orca_speech.py" "$work/orca.log" "$order"
status=$?
# A copy of Orca's whole log, for a closer look: ORCA_KEEP_LOG.first and ORCA_KEEP_LOG.later.
[ -n "${ORCA_KEEP_LOG:-}" ] && cp "$work/orca.log" "$ORCA_KEEP_LOG.$order"
if [ $status -ne 0 ]; then
    echo "--- program output"
    cat "$work/tavrel.log"
    echo "--- orca output"
    tail -n 20 "$work/orca.out"
fi
exit $status
