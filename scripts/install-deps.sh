#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build, the program and its tests need, and any further
# packages named as arguments (a tool only one make target uses, such as clang-tidy).
# Quick and silent when everything is already there.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev libgl-dev
    libbenchmark-dev libx11-dev libxcb1-dev
    fonts-liberation2 fonts-dejavu-core
    xvfb xauth xdotool xclip x11-utils imagemagick
    appstream desktop-file-utils dpkg-dev librsvg2-bin lintian reuse devscripts man-db
    clang-14 libclang-rt-14-dev clang-format shellcheck valgrind python3
    dbus at-spi2-core libglib2.0-bin python3-pyatspi
    orca speech-dispatcher openbox
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
