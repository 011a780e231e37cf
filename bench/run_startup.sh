#!/usr/bin/env bash
# Start-up benchmark: tavrel against the bare-Qt baseline on a private Xvfb, alternating run by
# run; time from exec to the main window's MapNotify and VmRSS 1.5 s later.
#
#   bench/run_startup.sh [BUILD_DIR]        (default: build; ROUNDS=15 WARMUP=2 to change)
#
# Build first with -DCMAKE_BUILD_TYPE=Release. Needs Xvfb (package xvfb).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
rounds="${ROUNDS:-15}"
warmup="${WARMUP:-2}"
source "$here/common.sh"
require_build "$build" tavrel_startup_bench tavrel_baseline
check_census "$build"

workdir="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
done
[ -s "$workdir/display" ] || { echo "Xvfb did not start:"; cat "$workdir/xvfb.log"; exit 1; }

export DISPLAY=":$(head -n1 "$workdir/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$workdir"

print_header "start-up, $rounds rounds after $warmup warm-up, DISPLAY=$DISPLAY (Xvfb)"
"$build/bench/tavrel_startup_bench" --rounds "$rounds" --warmup "$warmup" \
    "$build/src/tavrel" "$build/bench/tavrel_baseline"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
