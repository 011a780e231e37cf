# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs Orca for one test session, its informative lines (speech among them) logged line by line.

Orca's own launcher refuses to start while any other Orca of the same user runs, on any display;
this one belongs to the test's private display and bus, so it starts regardless and leaves the
others alone. The log is line-buffered so that the test sees each line as Orca writes it.

Usage: run_orca.py <log file> <preferences folder>
"""

import sys

sys.prefix = "/usr"
sys.path.insert(1, "/usr/lib/python3/dist-packages")
from orca import debug  # noqa: E402

log, preferences = sys.argv[1:3]
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(preferences, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
