#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# What a screen reader listening costs a click: instruction counts under callgrind for the fixed
# script's whole-value operations (300 by default) on the real program on a private Xvfb, with
# the accessibility bridge connected (QT_LINUX_ACCESSIBILITY_ALWAYS_ON) on a private session bus
# with the AT-SPI registry, once with nobody listening and once with a listener registered for
# object:, window: and focus: events, as a screen reader registers.
#
#   bench/run_listening.sh [BUILD_DIR]      (default: build-bench; OPS=300 to change)
#
# The figure that counts is the part until the window's repaint: what the user waits for. What
# the program tells from the event loop after the repaint (the announcement, the cells' flips,
# the fields' texts) is counted apart, from the inclusive cost of the handlers that tell it.
# Needs valgrind, xvfb, dbus, at-spi2-core and python3-pyatspi.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build-bench}" && pwd)"
ops="${OPS:-300}"
source "$here/common.sh"
source "$here/../tests/support/x_session.sh"
require_build "$build" tavrel_script
command -v valgrind >/dev/null || { echo "valgrind is missing: apt-get install valgrind"; exit 1; }

x_session_start --bus /usr/bin/python3
work=$(x_session_dir)
out="$build/bench/callgrind"
mkdir -p "$out"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}"

# A listener that does nothing with what it hears: what the program pays is the telling.
cat >"$work/listener.py" <<'EOF'
import sys
import pyatspi

def heard(event):
    pass

for kind in ("object:", "window:", "focus:"):
    pyatspi.Registry.registerEventListener(heard, kind)
with open(sys.argv[1], "w") as ready:
    ready.write("ready\n")
pyatspi.Registry.start()
EOF

# Prints the whole count and the part told from the event loop after the repaint.
count() { # name
    local name="$1"
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 valgrind --tool=callgrind \
        --toggle-collect='*runScriptOnProgram*' --dump-instr=no \
        --callgrind-out-file="$out/$name.out" "$build/bench/tavrel_script" --ops "$ops" \
        --only whole >"$out/$name.log" 2>&1
    local total after
    total=$(sed -n 's/^summary: //p' "$out/$name.out")
    # (None of them shows while nobody listens. Without --auto=no, a build with debug information
    # repeats each line in its annotated source; and a handler may be listed twice, under its
    # source's absolute and relative name: each handler counts once.)
    after=$(callgrind_annotate --auto=no --inclusive=yes "$out/$name.out" 2>/dev/null |
        awk 'match($0, /tavrel::(Edit|ValueAnnouncer|\(anonymous namespace\)::TextTeller)::customEvent/) {
            handler = substr($0, RSTART, RLENGTH); gsub(",", "", $1)
            if ($1 > cost[handler]) cost[handler] = $1 }
            END { for (h in cost) s += cost[h]; print s + 0 }')
    echo "$total $after"
}

print_header "listening cost, $ops whole-value operations"
read -r quiet_total quiet_after < <(count listening-none)
/usr/bin/python3 -B "$work/listener.py" "$work/ready" 2>"$work/listener.log" &
track $!
await 100 test -s "$work/ready" || { cat "$work/listener.log"; echo "the listener did not start" >&2; exit 1; }
read -r heard_total heard_after < <(count listening-heard)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
quiet_before=$((quiet_total - quiet_after))
heard_before=$((heard_total - heard_after))
printf '%-22s %16s %16s %16s\n' "" "until the repaint" "after it" "in all"
printf '%-22s %16d %16d %16d\n' "nobody listening" "$quiet_before" "$quiet_after" "$quiet_total"
printf '%-22s %16d %16d %16d\n' "a listener" "$heard_before" "$heard_after" "$heard_total"
echo "ratio until the repaint: $(ratio "$heard_before" "$quiet_before");" \
     "in all: $(ratio "$heard_total" "$quiet_total")"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
