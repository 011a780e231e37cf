# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Shared by the run_*.sh scripts: checks on the build and a header naming machine and load.

require_build() {
    local build="$1"
    shift
    local type
    type="$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
    if [ "$type" != "Release" ] && [ "$type" != "RelWithDebInfo" ]; then
        echo "warning: $build is a '${type:-?}' build; measure an optimised one" \
             "(cmake -DCMAKE_BUILD_TYPE=Release)" >&2
    fi
    local target
    for target in "$@"; do
        if [ ! -x "$build/bench/$target" ] && [ ! -x "$build/src/$target" ]; then
            # The benchmarks build only with TAVREL_BENCH on, which `make bench` sets.
            echo "missing $target: \`make bench\` builds it in build-bench; for another build" \
                 "folder, cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DTAVREL_BENCH=ON" \
                 "&& cmake --build $build --target $target" >&2
            exit 1
        fi
    done
}

# The baseline must mirror the program widget for widget, or the ratios mean nothing.
check_census() {
    local build="$1"
    if ! QT_QPA_PLATFORM=offscreen "$build/bench/tavrel_census" >"${TMPDIR:-/tmp}/census.$$" 2>&1
    then
        cat "${TMPDIR:-/tmp}/census.$$"
        rm -f "${TMPDIR:-/tmp}/census.$$"
        echo "the baseline no longer mirrors the program's widgets: fix bench/baseline" >&2
        exit 1
    fi
    rm -f "${TMPDIR:-/tmp}/census.$$"
}

print_header() {
    echo "== $1"
    echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'); $(nproc) cores," \
         "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
    echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
}

# Starts a private Xvfb on a free display, exports DISPLAY, and stops it when the script exits
# (a script with more to end sets its own EXIT trap after this one, and calls stop_xvfb last).
start_xvfb() {
    local dir
    dir="$(mktemp -d)"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    trap stop_xvfb EXIT
    xvfb_dir="$dir"
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    DISPLAY=":$(cat "$dir/display")"
    export DISPLAY
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR="$dir"
}

stop_xvfb() {
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -rf "$xvfb_dir"
}
