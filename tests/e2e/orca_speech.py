# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca says while the program is worked as a blind user works it.

Works the program by mouse, keyboard and AT-SPI actions, and after each step waits for Orca's
debug log to show the speech that step should cause, reporting each line with its delay.

Only what Orca alone shows is checked here: that each change is spoken, spoken once, and read
whole, with Orca started before the program or after it. What the program tells (the
announcements' texts, the tab order, the cells' flips, the editors) is held by the in-process
recorder's tests and by accessibility.py, which need no Orca and do not wait on its speech.

Usage: orca_speech.py <Orca's debug log> first|later

With `first` Orca was running before the program started; with `later` it started after the
program's window showed, and the program must join the accessibility tree all the same.
ORCA_WAIT_SECONDS shortens each wait, to list quickly what a build that stays silent says.
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

from atspi_checks import check, children, descendants, fail, finish, named  # noqa: E402

log_path, order = sys.argv[1:3]

# Each wait gives up after WAIT_SECONDS, and the whole run after RUN_SECONDS, inside the test's
# timeout.
WAIT_SECONDS = float(os.environ.get("ORCA_WAIT_SECONDS", "15"))
RUN_SECONDS = 150
run_deadline = time.monotonic() + RUN_SECONDS
Atspi.set_timeout(5000, 15000)

MAIN = "Converter Tavrel 1.0"


def poll(condition, seconds=WAIT_SECONDS):
    """Polls condition() until it returns a true value, for up to `seconds`, letting the bus
    deliver events meanwhile."""
    context = GLib.MainContext.default()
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
        # Wake for the next event, or after 50 ms to look again.
        GLib.timeout_add(50, lambda: False)
        context.iteration(True)


# A line of Orca's debug output that it spoke, in Orca 43's words and in Orca 48's: maybe Orca's
# own time, the text in quotes, then maybe the voice (`voice=...`, or a dictionary of its
# settings). Each line of the log comes after the monotonic time run_orca.py read it at.
SPEECH = re.compile(r"^(?:[\d:.]+ - )?SPEECH OUTPUT: '(.*?)'(?: ?voice=\w+| ?\{.*)?$")

# The lines with which Orca's debug output starts handling a press of the first mouse button or
# of a key, in Orca 43's, 48's and 51's words. (Orca queues a field's text change ahead of a press
# it has not handled yet, and would judge the change by the key before.)
PRESSES = {
    "mouse": re.compile(r"^vvvvv (PROCESS|START .*) OBJECT EVENT mouse:button:1p ", re.IGNORECASE),
    "key": re.compile(r"^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT ?:"),
}


class Log:
    """Orca's speech, read as Orca writes it: every line heard so far, with its time."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.heard = []  # (monotonic seconds, text)
        self.start = 0  # where the lines of the running step begin
        self.presses = dict.fromkeys(PRESSES, 0)  # how many presses Orca has handled, by kind

    def read(self):
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            data = f.read()
        end = data.rfind(b"\n") + 1
        self.offset += end
        # Split as run_orca.py splits, so that each line has its time.
        for stamped in data[:end].splitlines():
            when, line = stamped.decode("utf-8", "replace").split(" ", 1)
            for kind, pattern in PRESSES.items():
                if pattern.match(line):
                    self.presses[kind] += 1
            match = SPEECH.match(line)
            if match:
                self.heard.append((float(when), match.group(1)))
        return self.lines

    def presses_handled(self, kind):
        """How many presses of the mouse button or of keys, `kind`, Orca has handled so far."""
        self.read()
        return self.presses[kind]

    @property
    def lines(self):
        """The lines heard since the last mark."""
        return self.heard[self.start:]

    def mark(self):
        """Starts a step: returns the time now, from which its lines' delays count."""
        self.read()
        self.start = len(self.heard)
        return time.monotonic()


log = Log(log_path)
steps = {}  # each step's name: the index of the first line heard after its action


def quiet():
    """Whether Orca has said nothing for a second."""
    log.read()
    return not log.heard or time.monotonic() - log.heard[-1][0] >= 1.0


def step(what, action, expected, settle=False):
    """Runs `action` and waits for Orca to say something containing `expected`, or, when that
    is a tuple of numbers, any of them as a word of its own; with `settle`, then also for Orca
    to fall quiet, so that what the action makes it say late, said twice for one, is the step's.

    Prints every line spoken meanwhile with its delay; fails when the expected words do not come
    within WAIT_SECONDS.
    """
    def says(said):
        if isinstance(expected, tuple):
            return bool(set(expected) & set(re.findall(r"\w+", said)))
        return expected in said

    start = log.mark()
    steps[what] = log.start
    action()
    heard = poll(lambda: any(says(said) for _, said in log.read()))
    if heard and settle:
        poll(quiet)
    print("--- %s" % what, flush=True)
    for when, said in log.lines:
        print("    %+.3f s  %s" % (when - start, said), flush=True)
    if not heard:
        fail("%s: Orca did not say %r" % (what, expected))
        return None
    first = next(when for when, said in log.lines if says(said))
    print("ok: %s: %r said after %.3f s" % (what, expected, first - start), flush=True)
    return first - start


def heard_during(first, last=None):
    """What Orca said from step `first`'s action up to step `last`'s (or up to now)."""
    log.read()
    return [said for _, said in log.heard[steps[first]:steps[last] if last else None]]


def saying(lines, *words):
    """The lines that say any of `words`, each as a word of its own."""
    return [said for said in lines if set(words) & set(re.findall(r"\w+", said))]


def heard_once(first, last, *words):
    """Checks that between the two steps' actions Orca said `words` (any of them) in one line."""
    lines = saying(heard_during(first, last), *words)
    check(len(lines) == 1, "%s: heard once (%d times: %r)" % (first, len(lines), lines))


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
    """Clicks as a person does, the button held until Orca has handled the press. Orca judges
    what follows by the last thing the user did: a field's new text after a click is the click's
    doing, but after Tab it is an auto-completion that Orca 51 reads out. xdotool's own click is
    over within a millisecond, and at-spi2-core 2.62's registry may not see it at all."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + w // 2), str(y + h // 2))
    hold(("mousedown", "1"), ("mouseup", "1"), "mouse")


def press(key):
    """Presses a key as a person does, held until Orca has handled the press. A button clicks
    when the key goes up: let go before a busy Orca got to the press, the window the button opens
    would be there first, and Orca 48, echoing the key, takes that window's focus in silence, so
    the control that has it would never be read."""
    hold(("keydown", key), ("keyup", key), "key")


def hold(down, up, kind):
    """Sends `down`, waits until Orca has handled one more press of `kind`, then sends `up`."""
    before = log.presses_handled(kind)
    xdotool(*down)
    if not poll(lambda: log.presses_handled(kind) > before):
        fail("Orca never handled the %s press %s" % (kind, down[1]))
    xdotool(*up)


def announced(value, digits=8):
    """What the window says of a new value, in its own labels."""
    return "DEC %d, HEX %0*X" % (value, digits, value)


def words_of(value):
    """The value as a screen reader may read it: decimal, or the hexadecimal field's digits."""
    return str(value), "%08X" % value


def cell(parent, bit):
    return next(n for n in descendants(parent) if n.name.startswith("Бит %d, " % bit))


def first_order():
    """Orca was there first: the whole tour."""
    # The program is up once it is on the bus with its main window shown; Orca then presents
    # the decimal field, which has the focus.
    main = poll(lambda: window(MAIN))
    if main is None:
        sys.exit("FAIL: the main window never showed")
    if not poll(lambda: any("Десятичное значение" in said for _, said in log.read())):
        fail("Orca did not present the decimal field at start")
    decimal = named(main, "Десятичное значение", pyatspi.ROLE_TEXT)
    hexadecimal = named(main, "Шестнадцатеричное значение", pyatspi.ROLE_TEXT)
    value = 272613376  # 0x103FC000

    # Typed (the key echo may say each digit), then each field read whole when the focus comes
    # to it: not a character short, as a line edit's empty attribute runs made Orca read them.
    xdotool("type", "--delay", "20", str(value))
    if not poll(lambda: hexadecimal.queryText().getText(0, -1) == "103FC000"):
        sys.exit("FAIL: the typed value never reached the hexadecimal field")
    step("Tab to the hexadecimal field", lambda: xdotool("key", "Tab"), "103FC000")
    heard_on_focus = list(log.lines)
    step("Shift+Tab to the decimal field", lambda: xdotool("key", "shift+Tab"), str(value))
    heard_on_focus += log.lines
    check(not any(re.search(r"\b(103FC00|27261337)\b", said) for _, said in heard_on_focus),
          "both fields read whole")

    # Each change heard once: the announcement, and not the field's new text besides, whether
    # the mouse or the screen reader's action made it.
    step("rotate left by mouse",
         lambda: click(named(main, "Циклический сдвиг на один бит влево: всё число")),
         announced(0x207F8000), settle=True)
    step("rotate right by action",
         lambda: act(named(main, "Циклический сдвиг на один бит вправо: всё число"), "Press"),
         announced(value), settle=True)
    heard_once("rotate left by mouse", "rotate right by action", *words_of(0x207F8000))
    value |= 2
    step("cell 1 clicked", lambda: click(cell(main, 1)), announced(value), settle=True)
    heard_once("rotate right by action", "cell 1 clicked", *words_of(value & ~2))
    # The click gave the cell the focus; a click on the decimal field takes it back.
    step("click on the decimal field", lambda: click(decimal), (str(value),))
    heard_once("cell 1 clicked", "click on the decimal field", *words_of(value))

    # The calculator: its starting value when it opens, each key as its echo says it, then the
    # result accepted with Enter. Each key is heard once, and the open calculator is never said
    # to be collapsed.
    step("open the calculator", lambda: xdotool("key", "alt+Down"),
         "Калькулятор dialog %d" % value)
    step("calculator key 4", lambda: xdotool("key", "4"), ("4",), settle=True)
    step("calculator key 2", lambda: xdotool("key", "2"), ("2",), settle=True)
    heard_once("calculator key 4", "calculator key 2", "4")
    step("accept 42 with Enter", lambda: xdotool("key", "Return"), announced(42))
    heard_once("calculator key 2", "accept 42 with Enter", "42", "2")
    collapsed = saying(heard_during("open the calculator", "accept 42 with Enter"), "collapsed")
    check(not collapsed, "'collapsed' never said while the calculator is open: %r" % collapsed)

    # The About box, from the About button just before the decimal field, opened by a Space held
    # as a person holds it (see press): the link takes the focus as the box opens and is read.
    # Last: the box has no button to close it.
    step("Shift+Tab from the decimal field to the About button",
         lambda: xdotool("key", "shift+Tab"), "О программе", settle=True)
    step("Space opens the About box on its link", lambda: press("space"), " link")
    about = poll(lambda: window("О программе"))
    if about is None:
        sys.exit("FAIL: the About box never showed")
    link = next(n for n in descendants(about) if n.getRole() == pyatspi.ROLE_LINK)
    # (Orca 51 leaves the full stop out.)
    check(any(said.rstrip(".") == link.name + " link" for _, said in log.lines),
          "the link read: " + link.name)


def later_order():
    """Orca started after the program, where 255 was typed before: the program joins the
    accessibility tree, a tool's change is heard, and Tab reaches a bit cell that Space toggles."""
    main = poll(lambda: window(MAIN))
    if main is None:
        sys.exit("FAIL: the program never joined the accessibility tree")
    # Orca, having found the program, presents where its focus is: the actions start then.
    if not poll(lambda: any("Десятичное значение" in said for _, said in log.read())):
        fail("Orca did not present the decimal field")
    # The typed value is there, or setting 0 would be no change.
    hexadecimal = named(main, "Шестнадцатеричное значение", pyatspi.ROLE_TEXT)
    if not poll(lambda: hexadecimal.queryText().getText(0, -1) == "000000FF"):
        sys.exit("FAIL: the value typed before Orca started never reached the program")
    step("set to 0 by mouse", lambda: click(named(main, "Установить всё в 0: всё число")),
         announced(0))

    # Tab from control to control, each move waiting for the program to report where the focus
    # went, until a bit cell has it.
    focused = []
    pyatspi.Registry.registerEventListener(
        lambda event: event.detail1 and focused.append(event.source),
        "object:state-changed:focused")
    cell = None
    for _ in range(60):
        focused.clear()
        log.mark()
        xdotool("key", "Tab")
        if not poll(lambda: focused):
            break
        if focused[-1].name.startswith("Бит "):
            cell = focused[-1]
            break
    if not check(cell, "Tab reaches a bit cell"):
        return
    # Space once Orca has said where the focus is.
    place = cell.name.split(",")[0] + ","
    if check(poll(lambda: any(place in said for _, said in log.read())), "Orca said " + place):
        bit = int(place[len("Бит "):-1])
        step("Space toggles the bit cell", lambda: xdotool("key", "space"), announced(1 << bit))


{"first": first_order, "later": later_order}[order]()
finish()
