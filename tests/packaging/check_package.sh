#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .deb with CPack into a scratch folder, checks its control fields (the dependencies
# as dpkg-shlibdeps computed them), its files, its documents and the hardening of its binary, has
# lintian check it as Debian checks its own packages, unpacks it into a scratch root and starts
# the unpacked binary: headless, and under a virtual X server until its main window is mapped.
# Usage: check_package.sh CPACK BUILD_DIR APP_ID VERSION SIZE...
set -euo pipefail
source "$(dirname "$0")/layout.sh"

cpack=$1 build=$2 id=$3 version=$4
shift 4
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single .deb: ${debs[*]}"
fi
deb=${debs[0]}
echo "Package $(basename "$deb"):"
dpkg-deb --field "$deb" | sed 's/^/  /'

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tavrel ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version-1" ] || fail "version '$(field Version)', expected $version-1"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "architecture '$(field Architecture)'"
[ "$(field Section)" = devel ] || fail "section '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^\>]+@[^\>]+\>$ ]] ||
    fail "maintainer '$(field Maintainer)' is not 'Name <address>'"
depends=$(field Depends)
echo "Depends (computed): $depends"

[ "$(field Recommends)" = qt6-wayland ] || fail "recommends '$(field Recommends)', not qt6-wayland"

# Every file belongs to root, as installed from a Debian package.
owners=$(dpkg-deb --contents "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files owned by: $owners"

root=$work/root
dpkg-deb --extract "$deb" "$root"
docs=/usr/share/doc/tavrel
check_layout --also "$docs/copyright" --also "$docs/changelog.Debian.gz" \
    --also /usr/share/lintian/overrides/tavrel "$root" /usr "$id" "$version" "$@"
binary=$root/usr/bin/tavrel

# Every library the binary links comes in through Depends, under the name of the package this
# release ships it in (Debian 13 renamed many for 64-bit time_t: libqt6core6t64), as
# dpkg-shlibdeps finds it. Depends has "name (>= version)" items, some with "|" alternatives.
packages=$(sed 's/ ([^)]*)//g; s/ *[,|] */\n/g' <<<"$depends")
linked=$(readelf --dynamic "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
for library in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libc.so.6; do
    grep -qxF "$library" <<<"$linked" || fail "the binary does not link $library: $linked"
done
multiarch=$(dpkg-architecture --query DEB_HOST_MULTIARCH)
while read -r library; do
    # "package:arch[, package:arch]: path"; the library in this architecture's folder only.
    found=$(dpkg-query --search "*/$multiarch/$library" 2>/dev/null || true)
    owners=$(sed -n 's/: \/.*//p' <<<"$found" | sed 's/, */\n/g; s/:.*//' | sort -u)
    [ -n "$owners" ] || fail "no installed package ships $library"
    while read -r owner; do
        grep -qxF "$owner" <<<"$packages" || fail "Depends lacks $owner, which ships $library"
    done <<<"$owners"
done <<<"$linked"

# The copyright file in Debian's machine-readable format; the changelog's newest entry is this
# package's version.
head -n1 "$root$docs/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
entry=$(zcat "$root$docs/changelog.Debian.gz" | head -n1)
[[ "$entry" == "tavrel ($(field Version)) "* ]] ||
    fail "the changelog's newest entry '$entry' is not version $(field Version)"

# Built as Debian builds its own packages. Debian 12's C start-up files carry no control-flow
# protection mark, so no program linked with them gets one: that check is left out. Branch
# protection (arm64's BTI and PAC), which Debian 13's hardening-check looks for, is asked for only
# where Debian's own build flags for this architecture ask for it.
hardening=(--nocfprotection)
options=$(hardening-check --help 2>&1 || true)
flags=$(dpkg-buildflags --get CXXFLAGS)
if grep -qF -- --nobranchprotection <<<"$options" && ! grep -qF -- -mbranch-protection <<<"$flags"
then
    hardening+=(--nobranchprotection)
fi
echo "hardening-check ${hardening[*]} usr/bin/tavrel:"
hardening-check "${hardening[@]}" "$binary" | sed 's/^/  /' ||
    fail "hardening-check finds the binary not hardened"
sections=$(readelf --section-headers "$binary")
! grep -qF ' .comment ' <<<"$sections" || fail "the packaged binary keeps its .comment section"

# lintian, pedantic: no error and no warning. Its informational and pedantic remarks are shown.
echo "lintian --pedantic $(basename "$deb"):"
# Its own complaint about running as root goes to standard error, shown only on a failure.
report=$(lintian --pedantic --display-info --fail-on error,warning "$deb" 2>"$work/lintian.log") ||
    { echo "$report"; cat "$work/lintian.log"; fail "lintian rejects the package"; }
echo "${report:-  (no remarks)}"

# Headless: the program starts and waits in its event loop until it is told to stop. Between
# events the loop waits in poll(), and the kernel names the call a process waits in
# (/proc/PID/wchan), so the check waits, up to 20 s, until the program waits there.
QT_QPA_PLATFORM=offscreen "$binary" >"$work/offscreen.log" 2>&1 &
pid=$!
pids+=("$pid")
waits_in_poll() {
    [[ "$(cat "/proc/$pid/wchan" 2>/dev/null)" == *poll* ]]
}
for _ in $(seq 200); do
    if waits_in_poll || ! kill -0 "$pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    cat "$work/offscreen.log"
    fail "the unpacked binary ended on its own, status $status"
fi
waits_in_poll || { cat "$work/offscreen.log"; fail "the unpacked binary never waited for events"; }
echo "Offscreen: running, waiting for events in $(cat "/proc/$pid/wchan")"

# On a virtual X server: the main window appears with its caption.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=("$!")
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
env -u QT_QPA_PLATFORM "$binary" >"$work/x11.log" 2>&1 &
pids+=("$!")
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Converter Tavrel 1\.0$'); then
    cat "$work/x11.log"
    fail "the unpacked binary showed no main window on $DISPLAY"
fi
echo "X11: main window $window, $(xdotool getwindowgeometry "$window" | tail -n1 | xargs)"
echo "PASS"
