#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program started where no window can open: an X display number no server listens on,
# named by DISPLAY or by the option in either form (also over a display that answers), a Wayland
# compositor that is not there, a platform plugin that is not installed or does not start, no
# display at all. Each time it must print the one line that names what did not answer and end
# with status 1, where the toolkit alone would abort. With the offscreen platform it needs no
# display and runs.
# Usage: display_unreachable.sh <tavrel executable> <folder with a plugin that does not start>
#                               <platform_installed executable>
set -uo pipefail

program=$1
standin=$2
platform_installed=$3

source "$(dirname "$0")/../support/x_session.sh"
x_session_start timeout
work=$(x_session_dir)
live=$DISPLAY

# A display number with neither a socket nor a lock file: no X server serves it.
for number in $(seq 90 190); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done
dead=:$number

# Runs the program in an environment without any display setting but those given, and checks
# its one line of output and its status. `timeout` only bounds a hang.
clean_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM
    -u XDG_SESSION_TYPE -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH XDG_RUNTIME_DIR="$work")
expect() {
    local line="tavrel: cannot open a window: $1" status=0 output
    shift
    output=$("${clean_env[@]}" "$@" timeout 20 "$program" "${arguments[@]}" 2>&1) || status=$?
    echo "$* ${arguments[*]} -> status $status: $output"
    [ "$status" -eq 1 ] || fail "status $status, expected 1"
    [ "$output" = "$line" ] || fail "printed '$output', expected '$line'"
}

no_x="no X display is named (DISPLAY is not set)"
arguments=()
expect "the X display $dead does not answer" DISPLAY="$dead"
expect "the X display $dead does not answer" QT_QPA_PLATFORM=xcb DISPLAY="$dead"
expect "$no_x"
arguments=(--display "$dead")
expect "the X display $dead does not answer"
expect "the X display $dead does not answer" DISPLAY="$live"
arguments=(-display "$dead")
expect "the X display $dead does not answer"
expect "the X display $dead does not answer" DISPLAY="$live"
arguments=()
# The package only recommends the Wayland plugin: what Wayland leaves depends on whether it is
# installed here.
"${clean_env[@]}" "$platform_installed" wayland
case $? in
0) wayland="no Wayland compositor listens at $work/tavrel-none" ;;
1) wayland="the platform plugin \"wayland\" is not installed" ;;
*) echo "$platform_installed did not answer" >&2; exit 1 ;;
esac
expect "$wayland; $no_x" WAYLAND_DISPLAY=tavrel-none
expect "$wayland" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tavrel-none DISPLAY="$live"
expect "the platform plugin \"tavrel-none\" is not installed" QT_QPA_PLATFORM=tavrel-none \
    DISPLAY="$live"
expect "the platform plugin \"tavrel-standin\" did not start; the X display $dead does not answer" \
    QT_QPA_PLATFORM="tavrel-standin;xcb" QT_PLUGIN_PATH="$standin" DISPLAY="$dead"

# The offscreen platform needs no display: the program runs until it has shown its main window,
# which the toolkit's backing-store log tells, and is ended here. The option in either form.
shown_or_ended() {
    grep -q '^qt\.qpa\.backingstore' "$log" || ! kill -0 "$offscreen_pid" 2>/dev/null
}
for option in --platform -platform; do
    log="$work/offscreen$option.log"
    "${clean_env[@]}" QT_LOGGING_RULES="qt.qpa.backingstore.debug=true" \
        "$program" "$option" offscreen >"$log" 2>&1 &
    offscreen_pid=$!
    track "$offscreen_pid"
    await 200 shown_or_ended
    if grep -q '^qt\.qpa\.backingstore' "$log" && kill -0 "$offscreen_pid" 2>/dev/null; then
        echo "$option offscreen without a display -> shows its window and runs"
    else
        cat "$log"
        fail "$option offscreen without a display did not come up"
    fi
    kill "$offscreen_pid"
done

[ "$(failed_checks)" -eq 0 ] || exit 1
echo "PASS"
