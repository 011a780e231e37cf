#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up benchmark: tavrel against the bare-Qt baseline on a private Xvfb, alternating run by
# run; time from exec to the main window's MapNotify and VmRSS 1.5 s later.
#
#   bench/run_startup.sh [BUILD_DIR]        (default: build-bench, as `make bench` makes it;
#                                           ROUNDS=15 WARMUP=2 to change)
#
# Build first with `make bench` (Release, TAVREL_BENCH on). Needs Xvfb (package xvfb).
# FIRST and SECOND replace the two programs (a path and its arguments), e.g.
#   FIRST="build-bench/bench/tavrel_baseline --fonts" bench/run_startup.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build-bench}" && pwd)"
rounds="${ROUNDS:-15}"
warmup="${WARMUP:-2}"
source "$here/common.sh"
require_build "$build" tavrel_startup_bench tavrel_baseline
check_census "$build"

start_xvfb

print_header "start-up, $rounds rounds after $warmup warm-up, DISPLAY=$DISPLAY (Xvfb)"
"$build/bench/tavrel_startup_bench" --rounds "$rounds" --warmup "$warmup" \
    "${FIRST:-$build/src/tavrel}" "${SECOND:-$build/bench/tavrel_baseline}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
