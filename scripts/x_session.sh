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
        kill "${pids[i]}" 2>/dev/null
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
