#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command in a clean clone of this repository inside a Debian root of another release, so
# that the suite can be tried on Debian 12, Debian 13 or Debian testing from any one of them.
#
#   scripts/release-root.sh [--keep] RELEASE [COMMAND...]
#
# RELEASE is bookworm (12), trixie (13), testing, or "other": Debian 13 on Debian 12 and Debian
# 12 elsewhere. COMMAND (default: make test), a shell command line, runs as root in a clone of
# this repository's committed HEAD (uncommitted changes stay out), with a plain environment.
#
# Without --keep the root is made fresh with debootstrap and removed at the end. With --keep it
# stays in $TAVREL_ROOTS/RELEASE (default: roots/ here) and is used again next time, and so does
# the clone with its build folders: quick for trying a change, but no longer a fresh machine.
#
# The command runs in namespaces of its own: its mounts (/proc, /sys, /dev) exist only there, and
# when it ends, or this script is stopped, every process it started is killed with it. So nothing
# stays mounted or running, and the root is removed only when nothing is mounted under it.
set -euo pipefail

keep=0
if [ "${1:-}" = --keep ]; then
    keep=1
    shift
fi
[ $# -ge 1 ] || { sed -n '5,20p' "$0" >&2; exit 64; }
release=$1
shift
[ $# -gt 0 ] || set -- make test

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
case $release in
12) release=bookworm ;;
13) release=trixie ;;
other)
    # shellcheck source=/dev/null
    if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = bookworm ]; then
        release=trixie
    else
        release=bookworm
    fi
    ;;
esac
case $release in
bookworm | trixie) script=$release ;;
# Testing has no script of its own in every debootstrap; it is built as unstable is.
testing) script=sid ;;
*) echo "unknown release '$release': bookworm, trixie, testing or other" >&2; exit 64 ;;
esac

# The same archive as this machine's apt, unless TAVREL_MIRROR names another.
mirror=${TAVREL_MIRROR:-$(
    grep -rhoE '(URIs:|^deb)[[:space:]]+[^[:space:]]*debian/?([[:space:]]|$)' \
        /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
        awk '!/-security/ { print $2 }' | head -n1 || true
)}
mirror=${mirror:-http://deb.debian.org/debian}

for tool in debootstrap unshare chroot findmnt git; do
    command -v "$tool" >/dev/null || { echo "missing $tool: apt-get install debootstrap" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "making and entering a root needs root: run with sudo" >&2; exit 1; }

roots=${TAVREL_ROOTS:-$repo/roots}
mkdir -p "$roots"
if [ "$keep" = 1 ]; then
    root=$roots/$release
else
    root=$(mktemp -d "$roots/$release.XXXXXX")
fi

# Whether anything is mounted at or under the root, in this mount namespace.
mounted_under() {
    findmnt -rn -o TARGET | awk -v r="$root" '$0 == r || index($0, r "/") == 1 { f = 1 } END { exit !f }'
}

# The namespaced command running now, if any. It runs in the background so that a signal reaches
# this script's traps at once, and the traps end it first: unshare --kill-child takes the
# namespace's first process with it, and the kernel the rest.
running=""
namespaced() {
    unshare --mount --propagation private --fork --kill-child "$@" &
    running=$!
    local status=0
    wait "$running" || status=$?
    running=""
    return "$status"
}

cleanup() {
    local status=$?
    # unshare blocks SIGTERM while it waits for its child: only SIGKILL ends it.
    if [ -n "$running" ]; then
        kill -KILL "$running" 2>/dev/null || true
        wait "$running" 2>/dev/null || true
    fi
    rm -f "$root.debootstrap.log"
    if [ "$keep" = 0 ] && [ -d "$root" ]; then
        if mounted_under; then
            echo "not removing $root: something is still mounted under it" >&2
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "Making a Debian $release root in $root from $mirror"
    start=$SECONDS
    # debootstrap mounts /proc and /sys in the root while it installs: in a mount namespace of
    # its own, so that they go with it however it ends. The root has make, as a machine that
    # runs the README's commands does; the commands install the rest.
    namespaced -- debootstrap --variant=minbase --components=main --include=make \
        "$release" "$root" "$mirror" \
        "/usr/share/debootstrap/scripts/$script" >"$root.debootstrap.log" 2>&1 ||
        { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
    rm -f "$root.debootstrap.log"
    # Testing's Release file may be older than its validity date on a frozen archive.
    [ "$release" != testing ] ||
        echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99tavrel-testing"
    echo "Made in $((SECONDS - start)) s"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A fresh root gets a clean clone. A kept one keeps each repository's clone and its build folders,
# brought to the repository's HEAD, so that a build there is incremental.
if [ "$keep" = 1 ]; then
    clone=/work/$(basename "$repo")
else
    clone=/work/tavrel
fi
if [ -d "$root$clone/.git" ]; then
    git -C "$root$clone" fetch --quiet "$repo" HEAD
    git -C "$root$clone" reset --quiet --hard FETCH_HEAD
else
    mkdir -p "$root/work"
    git clone --quiet --no-hardlinks "$repo" "$root$clone"
fi

# The cross-built toolkit of `make windows` is cached on this machine, and the root uses the same
# cache: a root made anew does not build it again.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tavrel
mkdir -p "$cache" "$root/root/.cache/tavrel"

# Inside fresh mount and PID namespaces: the mounts vanish with the namespace, and when its first
# process ends (or unshare is killed) the kernel kills every process left in it.
# The words of COMMAND are joined and run by bash, as ssh runs its command.
inner="$*"
namespaced --pid -- bash -euc '
    root=$1 clone=$2 command=$3 cache=$4
    # The root is a mount point of its own, as a machine'"'"'s root is: a PID namespace made in it
    # can mount its own /proc (unshare --mount-proc), and a root can be made inside it.
    mount --bind "$root" "$root"
    mount --bind "$cache" "$root/root/.cache/tavrel"
    mount -t proc proc "$root/proc"
    mount -t sysfs sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount -t tmpfs tmpfs "$root/dev/shm"
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd $clone && $command"
' inner "$root" "$clone" "$inner" "$cache"
