#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch root as a packager does (DESTDIR, prefix /usr), checks the
# installed files, has man show the manual page and has the freedesktop and AppStream validators
# read the installed desktop entry and metainfo.
# Usage: check_install.sh CMAKE BUILD_DIR APP_ID VERSION SIZE...
set -euo pipefail
source "$(dirname "$0")/layout.sh"

cmake=$1 build=$2 id=$3 version=$4
shift 4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root.log" 2>&1 ||
    { cat "$root.log"; rm -f "$root.log"; fail "cmake --install failed"; }
rm -f "$root.log"
check_layout "$root" /usr "$id" "$version" "$@"

# The manual page as man shows it, with groff's warnings: there must be none.
page=$root/usr/share/man/man1/tavrel.1.gz
if ! text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$root.warnings"); then
    cat "$root.warnings"
    fail "man could not show the manual page"
fi
warnings=$(cat "$root.warnings")
rm -f "$root.warnings"
[ -z "$warnings" ] || fail "man warns about the manual page:
$warnings"
for section in NAME SYNOPSIS DESCRIPTION KEYBOARD OPTIONS FILES; do
    grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
done
echo "man -l tavrel.1.gz: $(grep -A1 -x NAME <<<"$text" | tail -n1 | xargs)"

desktop=$root/usr/share/applications/$id.desktop
echo "desktop-file-validate $id.desktop:"
if ! report=$(desktop-file-validate "$desktop" 2>&1); then
    echo "$report"
    fail "desktop-file-validate rejected the desktop entry"
fi
echo "${report:-  (no remarks)}"
# Hints are advice; warnings and errors are not accepted.
! grep -qE ': (warning|error):' <<<"$report" || fail "desktop-file-validate has remarks"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
echo "appstreamcli validate --no-net --pedantic $id.metainfo.xml:"
appstreamcli validate --no-net --pedantic "$metainfo" ||
    fail "appstreamcli rejected the metainfo"
echo "appstreamcli validate-tree --no-net (the installed tree):"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejected the installed tree"
echo "PASS"
