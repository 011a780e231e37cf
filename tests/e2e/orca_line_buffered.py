# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs Orca with its debug log line-buffered, so that a reader sees each line at once, and
with only its informative lines (speech among them): the full log slows Orca down more than a
busy machine needs.

Usage: orca_line_buffered.py <log file> <orca arguments...>
"""

import builtins
import runpy
import sys

log = sys.argv[1]
real_open = builtins.open


def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return real_open(file, mode, 1, encoding="utf-8")
    return real_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
sys.path.insert(0, "/usr/lib/python3/dist-packages")
from orca import debug  # noqa: E402

full_println = debug.println


def informative_println(level, text="", timestamp=False):
    if level >= debug.LEVEL_INFO:
        full_println(level, text, timestamp)


debug.println = informative_println
sys.argv = ["orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
