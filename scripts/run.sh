#!/usr/bin/env bash
# Starts the program, or says in one line why it cannot.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "tavrel: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)" >&2
    exit 1
fi
exec "$1"
