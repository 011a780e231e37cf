# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Checks shared by the install and the package tests; sourced, not run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The width and height of a PNG file, read from its header.
png_size() {
    local bytes w1 w2 w3 w4 h1 h2 h3 h4
    bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
    read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
    echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

# Checks that the tree under ROOT/PREFIX holds exactly the program's files: the binary, its manual
# page, the desktop entry, the metainfo and the icons, and that they name one another correctly.
# Each --also names a further file the caller expects, by its installed path (/usr/...).
# Usage: check_layout [--also FILE]... ROOT PREFIX APP_ID VERSION SIZE...
check_layout() {
    local also=()
    while [ "$1" = --also ]; do
        also+=("$2")
        shift 2
    done
    local root=$1 prefix=$2 id=$3 version=$4
    shift 4
    local base=$root$prefix
    local expected=(
        "$prefix/bin/tavrel"
        "$prefix/share/man/man1/tavrel.1.gz"
        "$prefix/share/applications/$id.desktop"
        "$prefix/share/metainfo/$id.metainfo.xml"
        "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
        "${also[@]}"
    )
    local side
    for side in "$@"; do
        expected+=("$prefix/share/icons/hicolor/${side}x$side/apps/$id.png")
    done

    local found wanted file
    found=$(cd "$root" && find . -type f -printf '/%P\n' | sort)
    wanted=$(printf '%s\n' "${expected[@]}" | sort)
    echo "Installed files:"
    while read -r file; do echo "  $file"; done <<<"$found"
    [ "$found" = "$wanted" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$found"))"

    [ -x "$base/bin/tavrel" ] || fail "bin/tavrel is not executable"
    for side in "$@"; do
        local png=$base/share/icons/hicolor/${side}x$side/apps/$id.png
        [ "$(png_size "$png")" = "${side}x$side" ] ||
            fail "$png is $(png_size "$png"), not ${side}x$side"
    done

    local desktop=$base/share/applications/$id.desktop
    grep -qx "Exec=tavrel" "$desktop" || fail "the desktop entry does not start tavrel"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
    local metainfo=$base/share/metainfo/$id.metainfo.xml
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    ! grep -q '@[A-Z_]*@' "$metainfo" || fail "the metainfo has unreplaced build settings"
    # The newest release, listed first, is the one being installed.
    local release
    release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
    [ "$release" = "$version" ] ||
        fail "the metainfo's newest release is '$release', the project's version $version"
}
