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

source "$here/../support/x_session.sh"
x_session_start --bus /usr/bin/python3
work=$(x_session_dir)

# The browser the link opens: a stand-in that notes the address.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
: >"$work/opened"

PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/tavrel.log" 2>&1 &
track $!

/usr/bin/python3 -B "$here/accessibility.py" "$work/opened"
status=$?
if [ $status -ne 0 ]; then
    echo "--- program output"
    cat "$work/tavrel.log"
fi
exit $status
