#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the program, which says in one line why when it finds no display to open its window on.
set -euo pipefail
exec "$1"
