#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program as a blind user hears it: Orca runs on a virtual X display with a private
# session bus and the AT-SPI registry, its speech going to its debug log (speech-dispatcher
# speaks through its dummy module, as there is no audio device), and orca_speech.py works the
# program and waits for what Orca says.
#
# Usage: orca.sh <tavrel executable>
set -uo pipefail

program=$1
here=$(dirname "$0")

# Every wait, the session's own starts included, lasts up to 30 s: Orca and its helpers are slow
# to come up on a busy machine.
wait_tenths=300
source "$here/../support/x_session.sh"
x_session_start --bus --wait-tenths "$wait_tenths" \
    /usr/bin/python3 orca speech-dispatcher xdotool openbox xprop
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

# Orca, on this display and bus only.
/usr/bin/python3 "$here/run_orca.py" "$work/orca.log" "$work/orca" >"$work/orca.out" 2>&1 &
track $!
if ! await "$wait_tenths" grep -qs "SPEECH OUTPUT" "$work/orca.log"; then
    cat "$work/orca.out"
    echo "Orca did not start" >&2
    exit 1
fi

QT_QPA_PLATFORM=xcb "$program" >"$work/tavrel.log" 2>&1 &
track $!

/usr/bin/python3 -B "$here/orca_speech.py" "$work/orca.log"
status=$?
# A copy of Orca's whole log, for a closer look.
[ -n "${ORCA_KEEP_LOG:-}" ] && cp "$work/orca.log" "$ORCA_KEEP_LOG"
if [ $status -ne 0 ]; then
    echo "--- program output"
    cat "$work/tavrel.log"
    echo "--- orca output"
    tail -n 20 "$work/orca.out"
fi
exit $status
