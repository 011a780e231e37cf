#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Reaction benchmark, offscreen: each operation's full loop (real mouse events to a repainted
# window) against the bare widget updates it causes, with the paint-event audit first.
#
#   bench/run_reaction.sh [BUILD_DIR] [Google Benchmark flags...]
#                                       (default: build-bench, as `make bench` makes it)
#
# By default 7 repetitions, interleaved at random so that both sides see the same machine.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build-bench}" && pwd)"
shift $(($# > 0 ? 1 : 0))
source "$here/common.sh"
require_build "$build" tavrel_reaction_bench
check_census "$build"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
print_header "reaction, offscreen"
flags=(--benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
       --benchmark_min_time=0.3 --benchmark_display_aggregates_only=true --benchmark_color=false)
[ $# -gt 0 ] && flags=("$@")
"$build/bench/tavrel_reaction_bench" "${flags[@]}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
