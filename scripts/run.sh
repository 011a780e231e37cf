#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the program, or says in one line why it cannot.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "tavrel: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)" >&2
    exit 1
fi
exec "$1"
