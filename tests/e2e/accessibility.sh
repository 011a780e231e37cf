#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program as a screen reader reaches it: on a virtual X display, with a private D-Bus
# session bus and the AT-SPI registry, checked through AT-SPI alone by accessibility.py.
#
# Usage: accessibility.sh <tavrel executable>
set -uo pipefail

program=$1
here=$(dirname "$0")

tools=(dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher /usr/bin/python3)
# shellcheck source=../../scripts/x_session.sh
source "$here/../../scripts/x_session.sh"

# A session bus of our own, so that nothing of the caller's desktop answers.
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
pids+=($!)
await test -s "$work/bus" || { cat "$work/dbus.log"; echo "no session bus" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# The accessibility bus and its registry, which the program and the checks find through it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
bus_ready() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
await bus_ready || { cat "$work/atspi.log"; echo "no accessibility bus" >&2; exit 1; }

# The browser the link opens: a stand-in that notes the address.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
: >"$work/opened"

PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/tavrel.log" 2>&1 &
pids+=($!)

/usr/bin/python3 "$here/accessibility.py" "$work/opened"
status=$?
if [ $status -ne 0 ]; then
    echo "--- program output"
    cat "$work/tavrel.log"
fi
exit $status
