# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# The virtual X session of the scripts that drive the real program. Sourcing this file only
# defines the functions below and their empty state; nothing starts until the script calls
# x_session_start.
#
#   x_session_start [--bus] [--wait-tenths N] TOOL...
#       Checks that Xvfb and the TOOLs are installed (exit 1 naming the first one missing), makes
#       the session's scratch folder, starts Xvfb on a free display and exports DISPLAY. With
#       --bus it also starts a private D-Bus session bus with the AT-SPI registry on it,
#       exports DBUS_SESSION_BUS_ADDRESS, and keeps the session's GSettings in memory. Each start
#       waits up to N tenths of a second (100). From here on the script's exit stops every
#       tracked process, last started first, and removes the scratch folder; INT, TERM and HUP
#       end the script with status 2. Call it from the script's own shell, not from a subshell:
#       it installs the traps.
#   x_session_dir
#       Prints the scratch folder, for the script's logs and files: work=$(x_session_dir).
#   track PID...
#       Has the end of the session stop these processes; a negative PID names a process group.
#       Each gets SIGTERM and up to x_session_grace_tenths tenths of a second (30) to end, then
#       SIGKILL: a process that ignores SIGTERM cannot hold up the end of a test that passed.
#   x_session_stop PID...
#       Stops these processes now, each as the end of the session would.
#   x_session_alive PID
#       Whether the process (or, negative, any process of the group) still runs.
#   await TENTHS COMMAND...
#       Runs COMMAND every tenth of a second until it succeeds, for at most TENTHS tries; fails
#       when it never does.
#   fail MESSAGE...
#       Reports a failed check and counts it; failed_checks prints the count.
#   program_output FILE
#       Names the file that holds the program's output, which finish shows when a check failed.
#   finish [MESSAGE]
#       Ends the script: with the program's output, the count of failed checks and status 1 when
#       any failed; else with MESSAGE ("all checks passed") and status 0.
#   fail_and_stop MESSAGE...
#       Fails and finishes: for a check after which every later one would wait its full time for
#       a state that is not coming, so that the run ends as a failure, not as a time-out.

x_session_work=""
x_session_pids=()
x_session_failures=0
x_session_output=""

x_session_start() {
    local bus=0 tenths=100
    while [ $# -gt 0 ]; do
        case $1 in
        --bus) bus=1 ;;
        --wait-tenths) tenths=$2; shift ;;
        *) break ;;
        esac
        shift
    done

    local tool
    local tools=(Xvfb "$@")
    [ "$bus" = 0 ] || tools+=(dbus-daemon dbus-send gdbus setsid)
    for tool in "${tools[@]}"; do
        if ! command -v "$tool" >/dev/null; then
            echo "missing $tool: scripts/install-deps.sh installs it" >&2
            exit 1
        fi
    done

    x_session_work=$(mktemp -d)
    trap x_session_end EXIT
    trap 'exit 2' INT TERM HUP

    x_session_start_xvfb "$tenths"
    [ "$bus" = 0 ] || x_session_start_bus "$tenths"
}

x_session_dir() {
    printf '%s\n' "$x_session_work"
}

track() {
    x_session_pids+=("$@")
}

await() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

fail() {
    echo "FAIL: $*"
    x_session_failures=$((x_session_failures + 1))
}

failed_checks() {
    printf '%s\n' "$x_session_failures"
}

program_output() {
    x_session_output=$1
}

# shellcheck disable=SC2120 # the scripts that source this file give the message
finish() {
    if [ "$x_session_failures" -ne 0 ]; then
        if [ -n "$x_session_output" ]; then
            echo "--- program output"
            cat "$x_session_output"
        fi
        echo "$x_session_failures check(s) failed"
        exit 1
    fi
    echo "${1:-all checks passed}"
    exit 0
}

fail_and_stop() {
    fail "$@"
    finish
}

# Stops the tracked processes in the reverse order of their start, so that nothing loses what it
# runs on before it ends, then removes the scratch folder. A process already gone is no failure,
# also in a script run with set -e (the benchmarks), where it would end the teardown half done.
x_session_end() {
    local i
    for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
        # The shell still collects its children as they end, without reporting how.
        disown "${x_session_pids[i]#-}" 2>/dev/null || true
        x_session_stop "${x_session_pids[i]}"
    done
    rm -rf "$x_session_work"
}

# x_session_stop TARGET...: sends each process TARGET (or, negative, each process group -TARGET)
# SIGTERM, gives it x_session_grace_tenths tenths of a second to end, then sends SIGKILL. Every
# wait is bounded: what outlives even SIGKILL (a process stuck in the kernel) is left to end on
# its own rather than hold up the test.
x_session_stop() {
    local target
    for target; do
        kill -TERM -- "$target" 2>/dev/null || true
        if ! x_session_await_end "$x_session_grace_tenths" "$target"; then
            kill -KILL -- "$target" 2>/dev/null || true
            x_session_await_end 50 "$target" || true
        fi
    done
}

x_session_grace_tenths=30

# x_session_await_end TENTHS TARGET: whether the process TARGET (or, negative, every process of
# the group -TARGET) ends within TENTHS tenths of a second.
x_session_await_end() {
    local tenths=$1 target=$2
    for _ in $(seq "$tenths"); do
        x_session_alive "$target" || return 0
        sleep 0.1
    done
    ! x_session_alive "$target"
}

# x_session_alive TARGET: whether the process TARGET, or any process of the group -TARGET, still
# runs. A zombie does not count: it has ended, and only its parent (maybe not this shell, maybe
# a reaper that never comes) can collect it.
x_session_alive() {
    local target=$1 stat after p
    if [ "$target" -ge 0 ]; then
        set -- "/proc/$target/stat"
    else
        set -- /proc/[0-9]*/stat
    fi
    for p; do
        { read -r stat <"$p"; } 2>/dev/null || continue
        # After the command's name in parentheses: the state, the parent, the process group.
        after=${stat##*) }
        [ "${after%% *}" != Z ] || continue
        after=${after#* * }
        [ "$target" -ge 0 ] || [ "${after%% *}" = "${target#-}" ] || continue
        return 0
    done
    return 1
}

# The server picks a free display number itself and reports it once it accepts connections. It
# does not reset when its last client leaves: a reset refuses connections for a moment, and the
# program starts while the scripts' own tools come and go.
x_session_start_xvfb() {
    local tenths=$1 work=$x_session_work
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    track $!
    if ! await "$tenths" test -s "$work/display"; then
        cat "$work/xvfb.log"
        echo "Xvfb did not start" >&2
        exit 1
    fi
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
}

# What a desktop session gives the program: a private D-Bus session bus, and on it the
# accessibility bus with the AT-SPI registry already running. Without a bus of its own, the
# toolkit would autolaunch one through X or talk to whatever bus the caller has. Each daemon
# leads a process group of its own, so that the services the bus starts on demand go with it at
# the end.
#
# The session's settings stay in it: with GSettings kept in memory, the accessibility bus starts
# from the defaults (no assistive technology enabled) whatever the user's own desktop has, and
# what the session enables (Orca sets the accessibility bus's IsEnabled, which the bus's launcher
# would store as the user's toolkit-accessibility setting) never reaches the user's settings.
x_session_start_bus() {
    local tenths=$1 work=$x_session_work a11y_address
    export GSETTINGS_BACKEND=memory
    setsid dbus-daemon --session --nofork --nopidfile --print-address=4 \
        4>"$work/bus" >"$work/bus.log" 2>&1 </dev/null &
    track $! -$!
    if ! await "$tenths" test -s "$work/bus"; then
        cat "$work/bus.log"
        echo "the session bus did not start" >&2
        exit 1
    fi
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
    # Asking for the accessibility bus's address starts its launcher; a call on that bus starts
    # the registry. On a busy machine the first registry the bus starts may quit before it
    # answers; the next call starts another.
    a11y_address=$(dbus-send --session --print-reply=literal --reply-timeout=20000 \
        --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>"$work/a11y.log" | tr -d ' ')
    if [ -z "$a11y_address" ] ||
        ! { x_session_registry_answers "$a11y_address" ||
            x_session_registry_answers "$a11y_address" ||
            x_session_registry_answers "$a11y_address"; }; then
        cat "$work/a11y.log"
        echo "the AT-SPI registry did not start" >&2
        exit 1
    fi
}

# x_session_registry_answers ADDRESS: whether the AT-SPI registry answers on the accessibility
# bus at ADDRESS within 20 s.
x_session_registry_answers() {
    gdbus call --address "$1" --timeout 20 --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/registry --method org.freedesktop.DBus.Peer.Ping \
        >/dev/null 2>>"$x_session_work/a11y.log"
}
