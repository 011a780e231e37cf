#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The end of the scripts' virtual X session (tests/support/x_session.sh) against processes that
# ignore SIGTERM, as Orca and speech-dispatcher sometimes do: a session script tracks one such
# process, a process group whose members all ignore it, and one process that ends on SIGTERM.
# However the script ends, passed or failed, it must end promptly with its own status, with every
# tracked process gone, the well-behaved one by its own SIGTERM handler, and its scratch folder
# removed.
#
# Usage: session_teardown.sh
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x_session.sh"
x_session_start
scratch=$(x_session_dir)

# The session under test. It writes down its processes and scratch folder, then exits with the
# status it is given, as a test script does after its checks.
cat >"$scratch/session.sh" <<'SESSION'
set -uo pipefail
source "$1"
notes=$2
x_session_start
x_session_grace_tenths=10
# Each process notes that it is ready, its handling of SIGTERM set, in a file of its own.
bash -c 'trap "" TERM; echo ready >"$0"; exec sleep 1000' "$notes.stubborn" &
track $!
echo "stubborn $!" >>"$notes"
setsid bash -c 'trap "" TERM; sleep 1000 & sleep 1000 & echo ready >"$0"; wait' "$notes.group" &
track -$!
echo "group $!" >>"$notes"
bash -c 'sleep 1000 & trap "kill \$!; echo yes >\"$0.ended\"; exit 0" TERM; echo ready >"$0"; wait' \
    "$notes.polite" &
track $!
echo "polite $!" >>"$notes"
echo "folder $(x_session_dir)" >>"$notes"
for process in stubborn group polite; do
    await 100 test -s "$notes.$process" || exit 99
done
exit "$3"
SESSION

for status in 0 1; do
    notes="$scratch/notes-$status"
    : >"$notes"
    # `timeout` only bounds a hang, which is itself the fault this test looks for.
    timeout 60 bash "$scratch/session.sh" "$here/../support/x_session.sh" "$notes" "$status"
    ended=$?
    echo "a session exiting with status $status ended with status $ended"
    [ "$ended" -eq "$status" ] || fail "the session ended with status $ended, not $status"

    read -r _ stubborn < <(grep '^stubborn ' "$notes")
    read -r _ group < <(grep '^group ' "$notes")
    read -r _ polite < <(grep '^polite ' "$notes")
    read -r _ folder < <(grep '^folder ' "$notes")
    x_session_alive "$stubborn" && fail "the process ignoring SIGTERM still runs"
    x_session_alive "-$group" && fail "the process group ignoring SIGTERM still runs"
    x_session_alive "$polite" && fail "the process ending on SIGTERM still runs"
    [ -s "$notes.polite.ended" ] || fail "the process ending on SIGTERM did not get SIGTERM first"
    [ -e "$folder" ] && fail "the session's scratch folder is still there"
    # Whatever a failed check left behind goes now, so that it cannot outlive this test.
    kill -KILL -- "$stubborn" "-$group" "$polite" 2>/dev/null
done

failures=$(failed_checks)
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
