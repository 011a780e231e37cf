# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the scripts that check the program through AT-SPI share: the checks they count, and
walks through the program's tree of accessible objects."""

failures = []


def fail(message):
    print("FAIL:", message, flush=True)
    failures.append(message)


def check(condition, message):
    if condition:
        print("ok:", message, flush=True)
    else:
        fail(message)
    return condition


def finish():
    """Ends the script: status 1 if any check failed."""
    print("%d failure(s)" % len(failures))
    raise SystemExit(1 if failures else 0)


def children(node):
    return [child for child in node if child is not None]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def named(parent, name, role=None):
    """The first object under `parent` called `name` (and of `role`, a pyatspi.ROLE_ constant, if
    given). Roles are compared as constants: their names are for people, and at-spi2-core has
    renamed some of them."""
    for node in descendants(parent):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None
