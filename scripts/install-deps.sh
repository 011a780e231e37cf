#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages tavrel needs, on Debian 12 or 13, quick and silent when everything
# is already there.
#
#   scripts/install-deps.sh [--test] [PACKAGE...]
#
# Without --test: what building and running the program needs (`make run`). With --test: also
# what the tests, the benchmarks and the checks need (`make test`). Further PACKAGEs are a tool
# only one make target uses, such as clang-tidy.
#
# A name written "a|b" is the first of them the release's archive has: the releases name some
# packages differently (clang 14's tools are versioned on Debian 12, the unversioned ones are
# clang 19 on Debian 13). Both releases have clang-format 19, so the format check gives one
# verdict on both. On a system without apt, it says in one line what it needs.
set -euo pipefail

program=(
    cmake make g++ pkg-config
    qt6-base-dev libgl-dev
    fonts-liberation2 fonts-dejavu-core
)
# The tests switch assistive technology on in-process through Qt's private headers; reuse
# tells the tracked files from the build folders' through git.
tests=(
    qt6-base-private-dev libbenchmark-dev libx11-dev
    xvfb xauth xdotool xclip x11-utils imagemagick
    appstream desktop-file-utils dpkg-dev librsvg2-bin lintian reuse git devscripts man-db
    "clang-14|clang" "libclang-rt-14-dev|libclang-rt-dev" "clang-format-19|clang-format"
    shellcheck valgrind python3
    dbus at-spi2-core libglib2.0-bin python3-pyatspi
    orca speech-dispatcher openbox
)

# The cross Qt is built from the release's qt6-base source with the release's own Qt host tools
# (qt6-base-dev); the icon is drawn from its SVG; the tests run under Wine on a virtual display,
# with Wine's own faces, and compile a locale of their own from the release's locale sources.
windows=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build qt6-base-dev-tools
    dpkg-dev xz-utils librsvg2-bin python3 nsis zip unzip
    wine wine64 fonts-wine xvfb xauth xdotool xclip x11-utils openbox imagemagick locales
)

wanted=("${program[@]}")
case "${1:-}" in
--test)
    wanted+=("${tests[@]}")
    shift
    ;;
--windows)
    wanted+=("${windows[@]}")
    shift
    ;;
esac
wanted+=("$@")

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "tavrel needs these Debian packages (or your system's equivalents): ${wanted[*]}" >&2
    exit 1
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=0
update() {
    [ "$updated" = 1 ] || $sudo apt-get update -qq
    updated=1
}

# Qt before 6.8 does not follow the desktop's accessibility status by itself: the program switches
# its AT-SPI bridge through Qt's private headers there.
qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$qt" ]; then
    update
    qt=$(apt-cache policy qt6-base-dev 2>/dev/null | awk '/Candidate:/ { print $2 }')
fi
if [ -n "$qt" ] && [ "$qt" != "(none)" ] && dpkg --compare-versions "$qt" lt 6.8; then
    wanted+=(qt6-base-private-dev)
fi

# The names of all installed packages, once.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' 2>/dev/null |
    awk '$1 ~ /^ii/ { print $2 }')
is_installed() { grep -qxF "$1" <<<"$installed"; }

has_candidate() {
    local candidate
    candidate=$(apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ { print $2 }')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}

# An entry "a|b" is met by the first of its names that is installed, unless a name before that
# one is in the archive: clang-format 14 being there does not stand for the clang-format 19 that
# both releases have. Lists not read yet (a fresh root) have no candidate, and change nothing.
missing=()
for entry in "${wanted[@]}"; do
    IFS='|' read -ra names <<<"$entry"
    found=0
    for name in "${names[@]}"; do
        if is_installed "$name"; then
            found=1
            break
        fi
        has_candidate "$name" && break
    done
    [ "$found" = 1 ] || missing+=("$entry")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# The package lists may be empty (a fresh root) or older than the archive: read them once first.
update

chosen=()
unknown=()
for entry in "${missing[@]}"; do
    IFS='|' read -ra names <<<"$entry"
    pick=""
    for name in "${names[@]}"; do
        if has_candidate "$name"; then
            pick=$name
            break
        fi
    done
    if [ -n "$pick" ]; then
        chosen+=("$pick")
    else
        unknown+=("${entry//|/ or }")
    fi
done
if [ ${#unknown[@]} -gt 0 ]; then
    echo "tavrel needs packages this system's archive does not have: ${unknown[*]}" >&2
    exit 1
fi

echo "Installing: ${chosen[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${chosen[@]}"
echo "Installed in $SECONDS s"
