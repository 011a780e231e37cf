# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs Orca through its command line, its debug output copied to a log line by line.

Orca writes its debug output (what it speaks among it) to the file named by --debug-file,
buffered unless that file is a terminal. Here it is a terminal, whose other end this script
reads, writing each line to the log as it comes, so that a test sees what Orca says when Orca
says it rather than when a buffer fills.

Each line of the log starts with the time it came, in seconds of the monotonic clock
(time.monotonic(), which every process of the machine shares), and a space. Orca's own times are
the time of day: a clock that jumps, and given in other words by each version of Orca.

Ends with Orca, with its status; on SIGTERM it stops Orca first.

Usage: run_orca.py <log file> <preferences folder> [orca command]
"""

import os
import pty
import select
import signal
import subprocess
import sys
import time
import tty

log_path, preferences = sys.argv[1:3]
orca = sys.argv[3:] or ["orca"]

controller, terminal = pty.openpty()
# Raw: no echo, and lines end as Orca ends them.
tty.setraw(terminal)
process = subprocess.Popen(
    [*orca, "--user-prefs", preferences, "--debug-file", os.ttyname(terminal)],
    stdin=subprocess.DEVNULL)


def stop(signum, frame):
    """Stops Orca, which may ignore SIGTERM, then this script."""
    process.terminate()
    try:
        process.wait(timeout=2)
    except subprocess.TimeoutExpired:
        process.kill()
    sys.exit(128 + signum)


signal.signal(signal.SIGTERM, stop)

# The terminal stays open here too, so that it has a holder before Orca opens it and after Orca
# ends; the reads stop once Orca has ended and nothing more is waiting.
with open(log_path, "wb", buffering=0) as log:
    pending = b""
    while True:
        ended = process.poll() is not None
        if select.select([controller], [], [], 0.1)[0]:
            pending += os.read(controller, 65536)
            end = pending.rfind(b"\n") + 1
            stamp = b"%.6f " % time.monotonic()
            log.write(b"".join(stamp + line for line in pending[:end].splitlines(True)))
            pending = pending[end:]
        elif ended:
            break
    if pending:
        log.write(b"%.6f " % time.monotonic() + pending)
sys.exit(process.returncode)
