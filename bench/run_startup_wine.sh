#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up benchmark under Wine: the cross-built tavrel.exe against the bare-Qt baseline's exe,
# on a private Xvfb without a window manager, in one Wine prefix made beforehand whose
# wineserver, services and desktop are up, as they are for a user once a first Windows program
# has run (and as the desktop always is on Windows). Each round runs both programs, the order
# alternating round by round. A run is timed from the exec of Wine's loader to the MapNotify of
# the program's main window (its title, its process), which xev watches on the root window; its
# threads' CPU time is read at that moment and its VmRSS SETTLE_MS later; then it is ended as a
# user ends it, by a close message to its windows (taskkill without /f), and waited for until it
# has gone. Before that each program starts once in a prefix of its own that does not exist yet,
# and once more in it with no server up, for the record: the first start of any Windows program,
# and the first of a session.
#
#   bench/run_startup_wine.sh [BUILD_DIR]   (default: build-windows, as the windows preset makes
#                                           it; ROUNDS=30 WARMUP=2 SETTLE_MS=1500 FRESH=1)
#
# Build first: cmake --preset windows -DTAVREL_BENCH=ON && cmake --build --preset windows.
# Needs wine, xvfb, xev and xprop (x11-utils) and stdbuf (coreutils). TITLE= names another main
# window to wait for.
# FIRST and SECOND replace the two programs (a path and its arguments), e.g.
#   SECOND="build-windows/bench/tavrel_baseline.exe --fonts" bench/run_startup_wine.sh
# Every run goes to BUILD_DIR/bench/startup_wine.tsv.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build-windows}" && pwd)"
rounds="${ROUNDS:-30}"
warmup="${WARMUP:-2}"
settle_ms="${SETTLE_MS:-1500}"
title="${TITLE:-Converter Tavrel 1.0}"
source "$here/common.sh"

programs=("${FIRST:-$build/src/tavrel.exe}" "${SECOND:-$build/bench/tavrel_baseline.exe}")
for path in "$build/bench/startup_wine.conf" "$build/bench/tavrel_census.exe" \
            "${programs[@]%% *}"; do
    if [ ! -f "$path" ]; then
        echo "missing $path: cmake --preset windows -DTAVREL_BENCH=ON &&" \
             "cmake --build --preset windows (or a build folder of your own with the same)" >&2
        exit 1
    fi
done

# Wine, the compiler and Qt as the build found them (bench/CMakeLists.txt).
wine='' compiler='' qt_bin='' qt_plugins=''
# shellcheck source=/dev/null
source "$build/bench/startup_wine.conf"
wineserver="$(dirname "$wine")/wineserver"
if [ ! -x "$wine" ] || [ ! -x "$wineserver" ]; then
    echo "no Wine found by $build's configuration: apt-get install wine64" >&2
    exit 1
fi
# Qt's and MinGW's libraries as the tests find them (cmake/Wine.cmake): on Wine's PATH, which
# both programs search alike.
WINEPATH="Z:$qt_bin"
for library in libstdc++-6.dll libwinpthread-1.dll; do
    WINEPATH+=";Z:$(dirname "$("$compiler" -print-file-name="$library")")"
done
export WINEPATH WINEQT_PLUGIN_PATH="Z:$qt_plugins"
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")"
if [ "$build_type" != Release ] && [ "$build_type" != RelWithDebInfo ]; then
    echo "warning: $build is a '${build_type:-?}' build; measure an optimised one" >&2
fi

work="$(mktemp -d)"
results="$build/bench/startup_wine.tsv"
log="$work/programs.log"
prefixes=()

finish() {
    local prefix
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX="$prefix" "$wineserver" -k >/dev/null 2>&1 || true
        WINEPREFIX="$prefix" "$wineserver" -w >/dev/null 2>&1 || true
    done
    if [ -n "${watcher_PID:-}" ]; then
        kill "$watcher_PID" 2>/dev/null || true
        wait "$watcher_PID" 2>/dev/null || true
    fi
    rm -rf "$work"
    stop_xvfb
}

start_xvfb
trap finish EXIT
trap 'exit 130' INT TERM

# Every window created, mapped or unmapped on the display, one event to two lines, as it happens.
coproc watcher { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }

now_us() {
    now="${EPOCHREALTIME//[!0-9]/}"
}

# CPU time of all the process's threads so far, in µs, into cpu_us (each file, shorter than
# what the shell reads at once, in one read).
read_cpu() {
    local ns task total=0
    for task in /proc/"$1"/task/*/schedstat; do
        { read -r ns _ <"$task" && total=$((total + ns)); } 2>/dev/null || true
    done
    cpu_us=$((total / 1000))
}

# In one read: the kernel writes the file anew on each, and lines read one by one after a
# number above them has grown by a digit come out of step.
read_rss() {
    rss_kb="$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status")"
}

# Whether process $1 has ended: it is a zombie until waited for.
gone() {
    local state=Z
    { read -r _ _ state _ <"/proc/$1/stat"; } 2>/dev/null || true
    [ "$state" = Z ]
}

# Waits for the MapNotify of a top-level window of process $1 titled $title, until $2 (µs);
# sets mapped_at and cpu_us at its arrival.
await_map() {
    local pid=$1 deadline=$2 line window properties
    for (( ; ; )); do
        now_us
        ((now < deadline)) || return 1
        if ! read -r -t 1 line <&"${watcher[0]}"; then
            gone "$pid" && return 1
            continue
        fi
        [[ $line == MapNotify* ]] || continue
        now_us
        mapped_at=$now
        read_cpu "$pid"
        read -r line <&"${watcher[0]}" # "event 0x..., window 0x..., override NO"
        [[ $line == *"override NO" ]] || continue
        window="${line#*window }"
        window="${window%%,*}"
        properties="$(xprop -id "$window" -notype _NET_WM_PID _NET_WM_NAME 2>/dev/null || true)"
        [[ $properties == *"_NET_WM_PID = $pid"* ]] || continue
        [[ $properties == *"_NET_WM_NAME = \"$title\""* ]] && return 0
    done
}

# Ends process $1, image name $2, with a close message to its windows, and waits until it has
# gone: 10 s, then it is ended by force and the benchmark stops.
end_program() {
    local pid=$1 name=$2 status=0
    if gone "$pid"; then
        wait "$pid" || status=$?
        echo "$name ended by itself, with status $status, before its close message; its" \
             "output:" >&2
        cat "$log" >&2
        exit 1
    fi
    "$wine" taskkill /im "$name" >/dev/null 2>&1 </dev/null || true
    for _ in $(seq 1000); do
        gone "$pid" && break
        sleep 0.01
    done
    if ! gone "$pid"; then
        "$wine" taskkill /f /im "$name" >/dev/null 2>&1 </dev/null || true
        wait "$pid" 2>/dev/null || true
        echo "$name did not close within 10 s of its close message" >&2
        exit 1
    fi
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$name ended with status $status; its output:" >&2
        cat "$log" >&2
        exit 1
    fi
}

# Runs a program (path and arguments) in $WINEPREFIX, waiting at most $2 seconds for its window;
# sets map_ms, cpu_ms and rss_mb.
measure() {
    local -a command
    read -r -a command <<<"$1"
    local name="${command[0]##*/}" pid start
    : >"$log"
    while read -r -t 0 <&"${watcher[0]}"; do
        read -r _ <&"${watcher[0]}" # what the last run left, its unmapping
    done
    now_us
    start=$now
    "$wine" "${command[@]}" >>"$log" 2>&1 </dev/null &
    pid=$!
    if ! await_map "$pid" $((start + $2 * 1000000)); then
        "$wine" taskkill /f /im "$name" >/dev/null 2>&1 </dev/null || true
        if gone "$pid"; then
            echo "$name ended before it mapped a window titled \"$title\"; its output:" >&2
        else
            echo "$name mapped no window titled \"$title\" within $2 s; its output:" >&2
        fi
        cat "$log" >&2
        exit 1
    fi
    map_ms="$(((mapped_at - start) / 1000)).$(((mapped_at - start) % 1000 / 100))"
    cpu_ms="$((cpu_us / 1000)).$((cpu_us % 1000 / 100))"
    sleep "$((settle_ms / 1000)).$(printf %03d $((settle_ms % 1000)))"
    read_rss "$pid"
    rss_mb="$((rss_kb / 1024)).$((rss_kb % 1024 * 10 / 1024))"
    end_program "$pid" "$name"
}

names=("$(basename "${programs[0]}")" "$(basename "${programs[1]}")")
rounds_told="$rounds rounds after $warmup warm-up, the order alternating"
print_header "start-up under $("$wine" --version), $rounds_told, DISPLAY=$DISPLAY (Xvfb)"

# The first starts first, so that no other prefix's server runs beside them: each program in a
# prefix of its own that Wine makes as it starts, then again in that prefix with no server up.
if [ "${FRESH:-1}" = 1 ]; then
    for p in 0 1; do
        export WINEPREFIX="$work/fresh-$p"
        prefixes+=("$WINEPREFIX")
        for start in "a new prefix made" "no server up"; do
            measure "${programs[$p]}" 120
            printf '%-30s mapped %8s ms  CPU %7s ms  (first start: %s)\n' "${names[$p]}" \
                   "$map_ms" "$cpu_ms" "$start"
            # The server ends its services and itself once the program has gone.
            "$wineserver" -w >/dev/null 2>&1 </dev/null
        done
        rm -rf "$WINEPREFIX"
    done
fi

# The prefix of the rounds: its server started first and kept up, then the prefix made and its
# services started, each with its output to /dev/null, before anything whose output is kept.
export WINEPREFIX="$work/prefix"
prefixes+=("$WINEPREFIX")
mkdir "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1 </dev/null
"$wine" wineboot -i >/dev/null 2>&1 </dev/null

# The baseline must mirror the program widget for widget, or the ratio means nothing.
if ! WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype \
     "$wine" "$build/bench/tavrel_census.exe" >"$work/census" 2>&1 </dev/null; then
    cat "$work/census"
    echo "the baseline no longer mirrors the program's widgets: fix bench/baseline" >&2
    exit 1
fi

printf 'round\tprogram\tmap_ms\tcpu_ms\trss_mb\n' >"$results"
for ((round = 1 - warmup; round <= rounds; round++)); do
    order=(0 1)
    ((round % 2 == 0)) && order=(1 0)
    for p in "${order[@]}"; do
        measure "${programs[$p]}" 30
        label="round  $round"
        ((round < 1)) && label="warm-up $((round + warmup))"
        printf '%-10s %-30s mapped %8s ms  CPU %7s ms  RSS %6s MB\n' "$label" "${names[$p]}" \
               "$map_ms" "$cpu_ms" "$rss_mb"
        ((round < 1)) || printf '%d\t%d\t%s\t%s\t%s\n' "$round" "$p" "$map_ms" "$cpu_ms" \
                                "$rss_mb" >>"$results"
        sleep 0.3 # the server and the desktop done with the process that went
    done
done

# Median, quartiles and range of the numbers on stdin, each with $1 decimals.
spread() {
    sort -g | awk -v d="$1" '
        { v[NR] = $1 }
        function q(f, i, r) {
            i = 1 + (NR - 1) * f
            r = int(i)
            return v[r] + (i - r) * (v[r + 1] - v[r])
        }
        function n(x) { return sprintf("%." d "f", x) }
        END {
            printf "%8s  %17s  %17s\n", n(q(0.5)), n(q(0.25)) "-" n(q(0.75)), n(v[1]) "-" n(v[NR])
        }'
}

column() {
    awk -F'\t' -v p="$1" -v c="$2" 'NR > 1 && $2 == p { print $c }' "$results"
}

printf '\n%-30s %8s  %17s  %17s\n' "" median quartiles min-max
for c in 3:"start to mapped, ms" 4:"CPU time until mapped, ms" 5:"VmRSS after settle, MB"; do
    echo "${c#*:}"
    for p in 0 1; do
        printf '  %-28s %s\n' "${names[$p]}" "$(column "$p" "${c%%:*}" | spread 1)"
    done
done
echo
echo "paired ratio ${names[0]}/${names[1]} over $rounds rounds (per-round ratios):"
for c in 3:"start to mapped" 4:"CPU time until mapped" 5:"VmRSS after settle"; do
    printf '  %-28s %s\n' "${c#*:}" "$(awk -F'\t' -v c="${c%%:*}" '
        NR > 1 { value[$1, $2] = $c; seen[$1] = 1 }
        END { for (r in seen) print value[r, 0] / value[r, 1] }' "$results" | spread 3)"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
