#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt for 64-bit Windows from this Debian release's own qt6-base source package, once, and
# prints the folder it is installed in. Later runs find it there and print the same folder.
#
#   scripts/cross-qt.sh
#
# The folder is ${XDG_CACHE_HOME:-$HOME/.cache}/tavrel/qtbase-VERSION-x86_64-w64-mingw32, named
# after the source package's version; delete it to build again. Only the modules the program and
# its tests need are built: Core, Gui, Widgets and Test, the windows, offscreen and minimal
# platforms, the Windows styles and accessibility. The host tools (moc, rcc, uic) are the
# release's own, which must be the same Qt version: Debian 13 and later have Qt 6.8 or newer.
# Debian 12 has Qt 6.4 and MinGW-w64 10, whose UI Automation headers lack what Qt 6.8's windows
# platform needs: there `make windows` runs in a Debian 13 root (scripts/release-root.sh).
set -euo pipefail

triple=x86_64-w64-mingw32
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tavrel

host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
[ -n "$host_qt" ] || { echo "cross-qt: needs qt6-base-dev-tools (make windows-deps)" >&2; exit 1; }
if dpkg --compare-versions "$host_qt" lt 6.8; then
    echo "cross-qt: Qt $host_qt is older than 6.8; build in a Debian 13 root (make windows)" >&2
    exit 1
fi

prefix=$cache/qtbase-$host_qt-$triple
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# The source comes through a private list with a lists folder of its own: the system's own
# sources and package lists stay as they are. apt checks the .dsc against the archive's signed
# index, and dpkg-source checks the tarballs against the .dsc.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=$(grep -rhoE '(URIs:|^deb)[[:space:]]+[^[:space:]]*debian/?([[:space:]]|$)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
    awk '!/-security/ { print $2 }' | head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
work=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-cross-qt.XXXXXX")
trap 'rm -rf "$work"' EXIT
# apt fetches as its own unprivileged user where it can.
chmod 755 "$work"
mkdir -p "$work/lists/partial"
echo "deb-src $mirror $codename main" >"$work/sources.list"
apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/lists" -o Debug::NoLocking=1)

start=$SECONDS
echo "Building Qt $host_qt for $triple from Debian's qt6-base source into $prefix" >&2
apt-get "${apt_private[@]}" -qq update
(cd "$work" && apt-get "${apt_private[@]}" -qq source --download-only "qt6-base=$host_qt" >/dev/null)
dsc=$(ls "$work"/qt6-base_*.dsc)
dpkg-source --no-copy -x "$dsc" "$work/qtbase" >"$work/source.log" 2>&1 ||
    { cat "$work/source.log" >&2; exit 1; }

# The program paints with QPainter alone: the windows platform is built without OpenGL (the
# OpenGL input told "no" as well as the feature switched off) and without the Direct2D platform
# beside it (Direct2D itself stays: DirectWrite, the faces' engine, needs it). Windows probes
# every stack page that a frame skips, so stack clash protection adds nothing there, and MinGW's
# GCC 12 crashes on it. The stack protector's library is linked where it is used.
cmake -S "$work/qtbase" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/cmake" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_GENERATE_SBOM=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
    -DFEATURE_direct2d1_1=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_stack_clash_protection=OFF -DFEATURE_windeployqt=OFF \
    -DCMAKE_SHARED_LINKER_FLAGS=-fstack-protector-strong \
    -DCMAKE_EXE_LINKER_FLAGS=-fstack-protector-strong \
    -DCMAKE_MODULE_LINKER_FLAGS=-fstack-protector-strong >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "${JOBS:-$(nproc)}" >"$work/build.log" 2>&1 ||
    { grep -A 20 '^FAILED' "$work/build.log" | head -n 60 >&2; exit 1; }
rm -rf "$prefix"
cmake --install "$work/build" >/dev/null
# What the packages ship beside Qt's libraries: its licence texts, and what it was built with.
cp -r "$work/qtbase/LICENSES" "$prefix/LICENSES"
cp "$work/build/config.summary" "$prefix/config.summary"
touch "$prefix/.complete"
echo "Built Qt $host_qt for $triple in $((SECONDS - start)) s" >&2
echo "$prefix"
