# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that drive the real program on a virtual X display: checks the tools
# they need, starts Xvfb on a free display and exports DISPLAY, and cleans up whatever they start.
#
# Before sourcing, set `tools` (the commands needed) and, optionally, `await_tenths` (how long
# `await` waits, in tenths of a second; 100 unless set). Append the PID of every process started
# to `pids`; count failed checks with `fail`.

for tool in Xvfb "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool: scripts/install-deps.sh installs it" >&2
        exit 1
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -- "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Waits for a command to succeed, up to await_tenths tenths of a second.
await() {
    for _ in $(seq "${await_tenths:-100}"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The server picks a free display number itself and reports it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
if ! await test -s "$work/display"; then
    cat "$work/xvfb.log"
    echo "Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

# With `session_bus=1` set before sourcing, the program also gets what a desktop session gives
# it: a private D-Bus session bus, and on it the accessibility bus with the AT-SPI registry
# already running. Without a bus of its own, the toolkit would autolaunch one through X or talk
# to whatever bus the caller has. Each daemon leads a process group of its own, so that the
# services the bus starts on demand go with it at the end.
if [ "${session_bus:-0}" = 1 ]; then
    for tool in dbus-daemon dbus-send gdbus setsid; do
        command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
    done
    setsid dbus-daemon --session --nofork --nopidfile --print-address=4 \
        4>"$work/bus" >"$work/bus.log" 2>&1 </dev/null &
    pids+=($! -$!)
    if ! await test -s "$work/bus"; then
        cat "$work/bus.log"
        echo "the session bus did not start" >&2
        exit 1
    fi
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
    # Asking for the accessibility bus's address starts its launcher; a call on that bus starts
    # the registry.
    a11y_address=$(dbus-send --session --print-reply=literal --reply-timeout=20000 \
        --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>"$work/a11y.log" | tr -d ' ')
    if [ -z "$a11y_address" ] ||
        ! gdbus call --address "$a11y_address" --timeout 20 --dest org.a11y.atspi.Registry \
            --object-path /org/a11y/atspi/registry --method org.freedesktop.DBus.Peer.Ping \
            >/dev/null 2>>"$work/a11y.log"; then
        cat "$work/a11y.log"
        echo "the AT-SPI registry did not start" >&2
        exit 1
    fi
fi
