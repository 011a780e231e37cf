#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The decimal field's text rules, per call (clean, parse, mayType, formatPlain, formatGrouped).
#
#   bench/run_numtext.sh [BUILD_DIR] [Google Benchmark flags...]
#                                       (default: build-bench, as `make bench` makes it)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build-bench}" && pwd)"
shift $(($# > 0 ? 1 : 0))
source "$here/common.sh"
require_build "$build" tavrel_numtext_bench

print_header "numeric field text rules, per call"
flags=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true
       --benchmark_color=false)
[ $# -gt 0 ] && flags=("$@")
"$build/bench/tavrel_numtext_bench" "${flags[@]}"
