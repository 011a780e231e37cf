#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program, its packages and its tests, built on Debian (`make windows`, `make
# test-windows`).
#
#   scripts/windows.sh build|test
#
# build: the cross Qt (scripts/cross-qt.sh, built once and cached), the program and its tests in
# build-windows/, and the two packages in build-windows/dist/. test: the same, then every test
# under Wine through CTest.
#
# Debian 13 and later build it themselves, with the release's own Qt source and tools. Debian 12
# has neither Qt 6.8 nor a MinGW-w64 whose headers Qt 6.8 builds with, so there the same command
# runs in a kept Debian 13 root (scripts/release-root.sh --keep trixie, in roots/), on a clone of
# the committed HEAD, and the packages are copied out into build-windows/dist/. That needs root.
set -euo pipefail

what=${1:-}
case $what in
build) target=windows ;;
test) target=test-windows ;;
*) sed -n '5,17p' "$0" >&2; exit 64 ;;
esac
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

# The release's Qt decides where the build runs: the program's own packages bring it.
scripts/install-deps.sh
qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)

if dpkg --compare-versions "$qt" lt 6.8; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    scripts/install-deps.sh debootstrap
    echo "Debian $(cat /etc/debian_version) has Qt $qt: building in a Debian 13 root, from the committed HEAD"
    $sudo scripts/release-root.sh --keep trixie "make $target"
    repo=$(git rev-parse --show-toplevel)
    built=${TAVREL_ROOTS:-$repo/roots}/trixie/work/$(basename "$repo")/build-windows/dist
    rm -rf build-windows/dist
    mkdir -p build-windows/dist
    cp "$built"/* build-windows/dist/
    ls -l build-windows/dist
    exit 0
fi

scripts/install-deps.sh --windows
TAVREL_WINDOWS_QT=$(scripts/cross-qt.sh)
export TAVREL_WINDOWS_QT
start=$SECONDS
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$jobs"
cmake --build --preset windows --target dist
echo "The program, its tests and its packages built for Windows in $((SECONDS - start)) s"
ls -l build-windows/dist
if [ "$what" = test ]; then
    start=$SECONDS
    ctest --preset windows --parallel "$jobs"
    echo "The tests under Wine ran in $((SECONDS - start)) s"
fi
