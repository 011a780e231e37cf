# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca says while the program is worked as a blind user works it.

Works the program by mouse, keyboard and AT-SPI actions, and after each step waits for Orca's
debug log to show the speech that step should cause, reporting each line with its delay.

Usage: orca_speech.py <Orca's debug log>

ORCA_WAIT_SECONDS shortens each wait, to list quickly what a build that stays silent says.
"""

import datetime
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

from atspi_checks import check, children, descendants, fail, finish, named  # noqa: E402

log_path = sys.argv[1]

# Each wait gives up after WAIT_SECONDS, and the whole run after RUN_SECONDS, inside the test's
# timeout.
WAIT_SECONDS = float(os.environ.get("ORCA_WAIT_SECONDS", "15"))
RUN_SECONDS = 150
run_deadline = time.monotonic() + RUN_SECONDS
Atspi.set_timeout(5000, 15000)

MAIN = "Converter Tavrel 1.0"


def poll(condition, seconds=WAIT_SECONDS):
    """Polls condition() every 50 ms until it returns a true value, for up to `seconds`."""
    deadline = min(time.monotonic() + seconds, run_deadline)
    while True:
        try:
            result = condition()
            if result:
                return result
        except Exception:  # the object may not be there yet
            pass
        if time.monotonic() > deadline:
            if deadline == run_deadline:
                sys.exit("FAIL: the run took longer than %d seconds" % RUN_SECONDS)
            return None
        time.sleep(0.05)


SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?(?:\{.*)?$")


class Log:
    """Orca's speech, read as Orca writes it."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.lines = []  # (seconds since midnight, text) spoken since the last mark

    def read(self):
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            data = f.read()
        end = data.rfind(b"\n") + 1
        self.offset += end
        for line in data[:end].decode("utf-8", "replace").splitlines():
            match = SPEECH.match(line)
            if match:
                h, m, s, said = match.groups()
                self.lines.append((int(h) * 3600 + int(m) * 60 + float(s), said))
        return self.lines

    def mark(self):
        self.read()
        self.lines = []
        now = datetime.datetime.now()
        return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


log = Log(log_path)


def step(what, action, expected):
    """Runs `action` and waits for Orca to say something containing `expected`.

    Prints every line spoken meanwhile with its delay; fails when the expected words do not come
    within WAIT_SECONDS.
    """
    start = log.mark()
    action()
    heard = poll(lambda: any(expected in said for _, said in log.read()))
    print("--- %s" % what, flush=True)
    for when, said in log.lines:
        print("    %+.3f s  %s" % (when - start, said), flush=True)
    if not heard:
        fail("%s: Orca did not say %r" % (what, expected))
        return None
    first = next(when for when, said in log.lines if expected in said)
    print("ok: %s: %r said after %.3f s" % (what, expected, first - start), flush=True)
    return first - start


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def window(caption):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tavrel":
            for node in children(app):
                if node.name == caption and node.getState().contains(pyatspi.STATE_SHOWING):
                    return node
    return None


def act(node, name):
    action = node.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index(name))


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")


# The program is up once it is on the bus with its main window shown; Orca then presents the
# decimal field, which has the focus.
main = poll(lambda: window(MAIN))
if main is None:
    sys.exit("FAIL: the main window never showed")
if not poll(lambda: any("Десятичное значение" in said for _, said in log.read())):
    fail("Orca did not present the decimal field at start")
decimal = named(main, "Десятичное значение", "text")
hexadecimal = named(main, "Шестнадцатеричное значение", "text")
value = 272613376  # 0x103FC000


def hex_shows(digits):
    return hexadecimal.queryText().getText(0, -1) == digits


# Typing: the key echo may say each digit; no value is announced, neither while typing nor when
# the focus moves on.
log.mark()
xdotool("type", "--delay", "20", str(value))
check(poll(lambda: hex_shows("103FC000")), "the typed value reached the hexadecimal field")
while_typing = list(log.read())
step("Tab to the hexadecimal field", lambda: xdotool("key", "Tab"), "103FC000")
heard_on_focus = list(log.lines)
check(not any("notification" in said for _, said in while_typing + log.lines),
      "nothing announced while typing")
step("Shift+Tab to the decimal field", lambda: xdotool("key", "shift+Tab"), str(value))
heard_on_focus += log.lines
# Read whole: not a character short, as a line edit's empty attribute runs made Orca read them.
check(not any(re.search(r"\b(103FC00|27261337)\b", said) for _, said in heard_on_focus),
      "both fields read whole")


def announced(value, digits=8):
    """What the window says of a new value, in its own labels."""
    return "DEC %d, HEX %0*X" % (value, digits, value)


step("rotate left by mouse",
     lambda: click(named(main, "Циклический сдвиг на один бит влево: всё число")),
     announced(0x207F8000))
step("rotate right by action",
     lambda: act(named(main, "Циклический сдвиг на один бит вправо: всё число"), "Press"),
     announced(value))
value |= 1
cell0 = next(n for n in descendants(main) if n.name.startswith("Бит 0, бит 0 байта 0"))
step("cell 0 toggled by action", lambda: act(cell0, "Toggle"), announced(value))
value |= 2
cell1 = next(n for n in descendants(main) if n.name.startswith("Бит 1, бит 1 байта 0"))
step("cell 1 clicked", lambda: click(cell1), announced(value))
# The click gave the cell the focus; a click on the decimal field takes it back.
click(decimal)
check(poll(lambda: decimal.getState().contains(pyatspi.STATE_FOCUSED)),
      "the decimal field focused again")

# The calculator: its starting value when it opens, then the result of 15 accepted with Enter.
step("open the calculator", lambda: xdotool("key", "alt+Down"), "Калькулятор dialog %d" % value)
step("type 15 into the calculator", lambda: xdotool("type", "--delay", "20", "15"),
     "notification 15")
step("accept 15 with Enter", lambda: xdotool("key", "Return"), announced(15))

# The byte editor: its Set-to-1 tool, then the write-back into the main window.
act(named(main, "Байт 0", pyatspi.ROLE_PUSH_BUTTON), "Press")
editor = poll(lambda: window("Байт 0"))
if editor is None:
    sys.exit("FAIL: the byte editor never showed")
step("the editor's Set to 1 by action",
     lambda: act(named(editor, "Установить всё в 1"), "Press"), announced(255, 2))
step("the editor's OK writes back",
     lambda: act(named(editor, "Ввести", pyatspi.ROLE_PUSH_BUTTON), "Press"), announced(255))

# With a screen reader the tool buttons take the keyboard focus, the window's tab order runs top
# to bottom, so the About button comes just before the decimal field, and Space presses it.
step("Shift+Tab from the decimal field to the About button",
     lambda: xdotool("key", "shift+Tab"), "О программе push button")

# The About box: the link takes the focus as the box opens, Tab moves on to the e-mail address,
# and both are read. Last: the box has no button to close it.
step("Space opens the About box on its link", lambda: xdotool("key", "space"), " link.")
about = poll(lambda: window("О программе"))
if about is None:
    sys.exit("FAIL: the About box never showed")
link = next(n for n in descendants(about) if n.getRole() == pyatspi.ROLE_LINK)
check(any(said == link.name + " link." for _, said in log.lines), "the link read: " + link.name)
address = named(about, "Адрес электронной почты").queryText().getText(0, -1)
step("Tab to the e-mail address", lambda: xdotool("key", "Tab"), address)

finish()
