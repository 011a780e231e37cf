#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Instruction counts under callgrind for a fixed script of operations (10,000 by default) on the
# real program offscreen, and for the bare widget updates of the same script; then where the
# program's instructions go (callgrind_annotate). Then the start-up's instructions on a private
# Xvfb, from exec until the main window is mapped (what run_startup.sh times) and until 4 s after
# (idle by then, first paint included): tavrel, the baseline, and the baseline with the
# program's fonts (what the character heights alone cost).
#
#   bench/run_callgrind.sh [BUILD_DIR]      (default: build-bench, as `make bench` makes it;
#                                            OPS=10000 to change,
#                                            ONLY=cell|lane|whole|dialog for one kind)
#
# Needs valgrind, xvfb and xdotool (apt-get install valgrind xvfb xdotool). Takes a few minutes.
# STARTUP=0 skips the start-up counts. The raw profiles stay in
# BUILD_DIR/bench/callgrind/ for kcachegrind.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build-bench}" && pwd)"
ops="${OPS:-10000}"
only=()
[ -n "${ONLY:-}" ] && only=(--only "$ONLY")
source "$here/common.sh"
require_build "$build" tavrel_script tavrel tavrel_baseline
command -v valgrind >/dev/null || { echo "valgrind is missing: apt-get install valgrind"; exit 1; }

out="$build/bench/callgrind"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

print_header "callgrind, $ops operations ${ONLY:-of every kind}"
count() { # name, function to count, driver arguments...
    local name="$1" fn="$2"
    shift 2
    valgrind --tool=callgrind --toggle-collect="*${fn}*" --dump-instr=no \
        --callgrind-out-file="$out/$name.out" "$build/bench/tavrel_script" --ops "$ops" \
        "${only[@]}" "$@" \
        2>"$out/$name.log"
    sed -n 's/^summary: //p' "$out/$name.out"
}
program=$(count tavrel runScriptOnProgram | tail -n1)
bare=$(count bare runScriptOnBare --bare | tail -n1)

echo
printf '%-28s %16s %12s\n' "" "instructions" "per op"
printf '%-28s %16d %12d\n' "tavrel (real windows)" "$program" $((program / ops))
printf '%-28s %16d %12d\n' "bare widget updates" "$bare" $((bare / ops))
echo "ratio tavrel/bare: $(awk -v a="$program" -v b="$bare" 'BEGIN { printf "%.3f", a / b }')"

echo
echo "== tavrel: top functions by own instructions"
callgrind_annotate --inclusive=no "$out/tavrel.out" 2>/dev/null | sed -n '/^Ir/,$p' | sed -n '3,27p'
echo
echo "== tavrel: our own functions, inclusive (what each costs with all it calls)"
callgrind_annotate --inclusive=yes "$out/tavrel.out" 2>/dev/null | grep -E 'tavrel::' |
    grep -v 'bench::' | awk 'NR <= 25'
echo
echo "== bare: top functions by own instructions"
callgrind_annotate --inclusive=no "$out/bare.out" 2>/dev/null | sed -n '/^Ir/,$p' | sed -n '3,17p'

[ "${STARTUP:-1}" = 0 ] && { echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"; exit 0; }
start_xvfb
# Prints the instructions until the first window is mapped and until idle. The profile is
# dumped once before the map request, into NAME.out.1; the rest goes to NAME.out at the end.
startup() { # name, program and arguments
    local name="$1"
    shift
    rm -f "$out/$name.out"*
    valgrind --tool=callgrind --dump-instr=no --dump-before=xcb_map_window \
        --callgrind-out-file="$out/$name.out" "$@" 2>"$out/$name.log" &
    local pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    sleep 4
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    local mapped total
    mapped=$(sed -n 's/^summary: //p' "$out/$name.out.1")
    total=$(cat "$out/$name.out"* | sed -n 's/^summary: //p' | awk '{ s += $1 } END { print s }')
    echo "$mapped $total"
}
echo
echo "== start-up on Xvfb: exec to map, and exec to idle after the first paint"
read -r m_tavrel s_tavrel < <(startup startup-tavrel "$build/src/tavrel")
read -r m_bare s_bare < <(startup startup-bare "$build/bench/tavrel_baseline")
read -r m_fonts s_fonts < <(startup startup-bare-fonts "$build/bench/tavrel_baseline" --fonts)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
printf '%-34s %14s %14s\n' "" "until mapped" "until idle"
printf '%-34s %14d %14d\n' "tavrel" "$m_tavrel" "$s_tavrel"
printf '%-34s %14d %14d\n' "tavrel_baseline" "$m_bare" "$s_bare"
printf '%-34s %14d %14d\n' "tavrel_baseline --fonts" "$m_fonts" "$s_fonts"
echo "ratio tavrel/baseline: $(ratio "$m_tavrel" "$m_bare") mapped," \
     "$(ratio "$s_tavrel" "$s_bare") idle;" \
     "tavrel/baseline --fonts: $(ratio "$m_tavrel" "$m_fonts") mapped," \
     "$(ratio "$s_tavrel" "$s_fonts") idle"
echo
echo "== start-up until the map: our own functions, inclusive"
callgrind_annotate --inclusive=yes "$out/startup-tavrel.out.1" 2>/dev/null | grep -E 'tavrel::' |
    awk 'NR <= 20'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
