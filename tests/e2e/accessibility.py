# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The running program as a screen reader meets it: through AT-SPI alone.

Finds the program on the accessibility bus, checks the roles and names of its windows and
controls, and works it through the controls' accessible actions, reading every result back
through AT-SPI (the hexadecimal field's text, the events the fields raise).

Usage: accessibility.py <file the browser stand-in writes the opened address to>
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

from atspi_checks import check, children, descendants, fail, finish, named  # noqa: E402

opened_file = sys.argv[1]

# Each wait gives up after WAIT_SECONDS, and the whole run after RUN_SECONDS, well inside the
# test's timeout, so that a program that stops answering fails the test rather than hanging it.
WAIT_SECONDS = 10
RUN_SECONDS = 60
run_deadline = time.monotonic() + RUN_SECONDS
# A call the program does not answer fails after this many milliseconds.
Atspi.set_timeout(5000, 15000)


def wait_for(what, condition):
    """Lets the bus deliver events until condition() holds; False after WAIT_SECONDS."""
    context = GLib.MainContext.default()
    deadline = min(time.monotonic() + WAIT_SECONDS, run_deadline)
    while True:
        try:
            if condition():
                print("ok:", what, flush=True)
                return True
        except Exception:  # the object may not be there yet
            pass
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
            if deadline == run_deadline:
                sys.exit("the run took longer than %d seconds" % RUN_SECONDS)
            return False
        # Wake for the next event, or after 50 ms to look again.
        GLib.timeout_add(50, lambda: False)
        context.iteration(True)


def is_role(node, role):
    """Whether node has `role`, a pyatspi.ROLE_ constant (the role names differ between
    at-spi2-core versions; the constants do not)."""
    return node.getRole() == role


def role_name(node):
    """The role as the log shows it."""
    return node.getRoleName()


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def act(node, name):
    """Invokes an action; like a screen reader, expects the reply at once."""
    action = node.queryAction()
    index = [action.getName(i) for i in range(action.nActions)].index(name)
    try:
        action.doAction(index)
    except GLib.Error as error:
        # A program that keeps the caller waiting (a modal loop run inside the call) is stuck
        # for the rest of the run.
        fail("no answer to %s on %r: %s" % (name, node.name, error.message))
        sys.exit(1)


def text(node):
    return node.queryText().getText(0, -1)


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tavrel":
            return app
    return None


def window(app, caption):
    for node in children(app):
        if node.name == caption:
            return node
    return None


def shown_window(app, caption):
    """Waits for the window of that caption to be on show; None when it never is."""
    shown = lambda: window(app, caption) is not None and \
        window(app, caption).getState().contains(pyatspi.STATE_SHOWING)
    wait_for("the window " + caption, shown)
    return window(app, caption)


events = []


def on_text_changed(event):
    events.append((event.source.name, event.type))


pyatspi.Registry.registerEventListener(on_text_changed, "object:text-changed")

# What the program announces: a hidden notification shown, or with Qt 6.8 and later Qt's own
# announcement event, whose text comes with it.
notifications = []


def on_showing(event):
    if event.detail1 and is_role(event.source, pyatspi.ROLE_NOTIFICATION):
        notifications.append(event.source.name)


def on_announcement(event):
    notifications.append(str(event.any_data))


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(on_announcement, "object:announcement")

app = None
wait_for("the program on the accessibility bus",
         lambda: (app := program()) is not None and window(app, "Converter Tavrel 1.0"))
app = program()
if app is None:
    sys.exit(1)
main = window(app, "Converter Tavrel 1.0")

# The main window is a frame named by its caption.
check(is_role(main, pyatspi.ROLE_FRAME), "main window role " + role_name(main))

decimal = named(main, "Десятичное значение", pyatspi.ROLE_TEXT)
hexadecimal = named(main, "Шестнадцатеричное значение", pyatspi.ROLE_TEXT)
check(decimal is not None and hexadecimal is not None, "the two value fields")
check(text(hexadecimal) == "00000000", "hexadecimal field at start: " + text(hexadecimal))

# The 32 cells: check boxes, most significant first, each with a toggle.
cells = [node for node in children(main) if is_role(node, pyatspi.ROLE_CHECK_BOX)]
check([cell.name for cell in cells] ==
      ["Бит %d, бит %d байта %d" % (bit, bit % 8, bit // 8) for bit in range(31, -1, -1)],
      "cells in screen order: " + str([cell.name for cell in cells]))
check(all(actions(cell) == ["Toggle", "Press"] for cell in cells),
      "every cell has a toggle and a press")
check(not any(cell.getState().contains(pyatspi.STATE_CHECKED) for cell in cells),
      "no cell checked at start")

# Every button of the main window has a name of its own.
buttons = [node for node in descendants(main) if is_role(node, pyatspi.ROLE_PUSH_BUTTON)]
names = [button.name for button in buttons]
check(len(buttons) == 6 + 32 + 9 + 1, "%d buttons in the main window" % len(buttons))
check(len(set(names)) == len(names),
      "main window button names unique (repeated: %s)"
      % sorted({n for n in names if names.count(n) > 1}))
check(all("Press" in actions(button) for button in buttons), "every button can be pressed")


def fields_announced(cause):
    """Whether both value fields raised text-changed events since the last call."""
    wanted = {"Десятичное значение", "Шестнадцатеричное значение"}
    announced = wait_for("text-changed events from both fields after " + cause,
                         lambda: wanted <= {source for source, kind in events
                                            if kind.startswith("object:text-changed:insert")})
    events.clear()
    return announced


# A cell's toggle flips its bit, as a click does, and the fields say so.
if not cells:
    sys.exit(1)
events.clear()
bit31 = cells[0]
act(bit31, "Toggle")
wait_for("bit 31 set in the hexadecimal field", lambda: text(hexadecimal) == "80000000")
wait_for("cell 31 checked", lambda: bit31.getState().contains(pyatspi.STATE_CHECKED))
fields_announced("a cell's toggle")
# The window announces the new value once, in its own labels.
wait_for("the new value announced", lambda: "DEC 2147483648, HEX 80000000" in notifications)
check(bit31.name == "Бит 31, бит 7 байта 3", "the cell's name stays: " + bit31.name)
# A rotation that carries the top bit round passes through an intermediate value: only the final
# one is announced, once.
rotl = named(main, "Циклический сдвиг на один бит влево: всё число", pyatspi.ROLE_PUSH_BUTTON)
rotr = named(main, "Циклический сдвиг на один бит вправо: всё число", pyatspi.ROLE_PUSH_BUTTON)
notifications.clear()
act(rotl, "Press")
wait_for("the carried rotation announced once, with its final value",
         lambda: notifications == ["DEC 1, HEX 00000001"])
act(rotr, "Press")
wait_for("the rotation back announced once",
         lambda: notifications == ["DEC 1, HEX 00000001", "DEC 2147483648, HEX 80000000"])
events.clear()
notifications.clear()
act(bit31, "Press")
wait_for("bit 31 clear again", lambda: text(hexadecimal) == "00000000")
fields_announced("the cell's press")
wait_for("the cleared value announced", lambda: notifications == ["DEC 0, HEX 00000000"])

# A tool button's press changes the value, and both fields say so.
shr = named(main, "Логический сдвиг на один бит вправо: всё число", pyatspi.ROLE_PUSH_BUTTON)
set1 = named(main, "Установить всё в 1: байт 2", pyatspi.ROLE_PUSH_BUTTON)
check(shr is not None and set1 is not None, "tool buttons named by what they work on")
act(set1, "Press")
wait_for("byte 2 filled", lambda: text(hexadecimal) == "00FF0000")
act(shr, "Press")
wait_for("the value shifted right", lambda: text(hexadecimal) == "007F8000")
fields_announced("a tool button's press")
check(text(decimal) == str(0x007F8000), "decimal field: " + text(decimal))

# The byte editor: a dialog named by its caption, opened after the press has been answered.
act(named(main, "Байт 2", pyatspi.ROLE_PUSH_BUTTON), "Press")
editor = shown_window(app, "Байт 2")
if editor is not None:
    check(is_role(editor, pyatspi.ROLE_DIALOG), "byte editor role " + role_name(editor))
    editor_hex = named(editor, "Шестнадцатеричное значение", pyatspi.ROLE_TEXT)
    wait_for("the editor loaded with byte 2", lambda: text(editor_hex) == "7F")
    editor_names = [n.name for n in descendants(editor) if is_role(n, pyatspi.ROLE_PUSH_BUTTON)]
    check(len(set(editor_names)) == len(editor_names), "editor button names unique")
    act(named(editor, "Закрыть", pyatspi.ROLE_PUSH_BUTTON), "Press")
    wait_for("the editor closed", lambda: not editor.getState().contains(pyatspi.STATE_SHOWING))

# The calculator, while open, hangs under its button: a display and named keys.
drop = named(decimal, "Калькулятор", pyatspi.ROLE_PUSH_BUTTON)
act(drop, "Press")
wait_for("the calculator in the tree", lambda: drop.childCount == 1)
calculator = drop[0] if drop.childCount == 1 else None
if calculator is not None:
    check(is_role(calculator, pyatspi.ROLE_DIALOG) and calculator.name == "Калькулятор",
          "calculator: %s %r" % (role_name(calculator), calculator.name))
    keys = {n.name: n for n in descendants(calculator) if is_role(n, pyatspi.ROLE_PUSH_BUTTON)}
    check({"0", "7", "Плюс", "Равно", "Сбросить", "Квадратный корень"} <= set(keys),
          "calculator keys: " + str(sorted(keys)))
    check(all(actions(key) == ["Press"] for key in keys.values()), "every key can be pressed")
    display = [n for n in descendants(calculator) if is_role(n, pyatspi.ROLE_LABEL)]
    check(len(display) == 1, "one display")
    check(display and display[0].name == str(0x007F8000), "display shows the field's number")
    act(keys["Сбросить"], "Press")
    act(keys["7"], "Press")
    wait_for("7 on the display", lambda: display[0].name == "7")
    events.clear()
    act(keys["Равно"], "Press")
    wait_for("the calculator's result in the field", lambda: text(hexadecimal) == "00000007")
    fields_announced("the calculator's result")
    wait_for("the calculator out of the tree", lambda: drop.childCount == 0)

# The About box, and its link, which a press follows. Last: the box has no button to close it.
act(named(main, "О программе", pyatspi.ROLE_PUSH_BUTTON), "Press")
about = shown_window(app, "О программе")
if about is not None:
    check(is_role(about, pyatspi.ROLE_DIALOG), "About box role " + role_name(about))
    links = [n for n in descendants(about) if is_role(n, pyatspi.ROLE_LINK)]
    check(len(links) == 1, "one link in the About box")
    if links:
        act(links[0], "Press")

        address = links[0].name
        expected = address if "://" in address else "http://" + address

        def opened():
            with open(opened_file) as f:
                return f.read().strip() == expected
        wait_for("the browser asked to open the link", opened)

finish()
