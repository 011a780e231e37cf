#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end scripts after x_session.sh: the X clipboard read back with xclip. A
# copy is checked against a marker put there before it, so that a copy that does nothing cannot
# pass for one that copied the same text as before. The sourcing script defines
# fail_and_stop MESSAGE, which ends its run.

clipboard() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null
}

clipboard_holds() {
    [ "$(clipboard)" = "$1" ]
}

# Waits up to 10 s, by the clock, for the clipboard to hold a text: a program that has stopped
# answering makes each read take its full time-out, so counting reads would not bound the wait.
await_clipboard() {
    local until=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$until" ]; do
        clipboard_holds "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 10 s, by the clock, for the clipboard to answer with something other than the
# marker, and gives that text. A copy writes the clipboard once, so the first change is the
# copy's text, right or wrong: a wrong one fails at once instead of after the whole wait. A read
# that gets no answer, as while the owner changes, is tried again.
await_change() {
    local until=$((SECONDS + 10)) text
    while [ "$SECONDS" -lt "$until" ]; do
        if text=$(clipboard) && [ "$text" != stale ]; then
            printf '%s' "$text"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Puts the marker on the clipboard. (Under Wine, Wine takes it into the Windows clipboard and
# gives the program's copy back to X.)
mark_clipboard() {
    # In the foreground of a job of ours, not detached, so that it is reaped and cleaned up.
    printf 'stale' | xclip -i -quiet -selection clipboard >/dev/null 2>&1 &
    track $!
    await_clipboard stale || fail_and_stop "could not set the clipboard"
}

# expect_copy <what> <expected text> <command...>: runs the command, then reads the clipboard
# once it has changed.
expect_copy() {
    local what=$1 expected=$2 copied
    shift 2
    mark_clipboard
    "$@"
    if ! copied=$(await_change); then
        fail_and_stop "$what: the clipboard still holds '$(clipboard)', expected '$expected'"
    elif [ "$copied" = "$expected" ]; then
        echo "ok: $what gives '$expected'"
    else
        fail_and_stop "$what: the clipboard holds '$copied', expected '$expected'"
    fi
}
