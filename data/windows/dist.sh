#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the deployed program's folder (data/windows/deploy.sh) the two ways it is handed out: a
# zip of the folder, to unpack and run anywhere, and an installer for the user who runs it.
# Both are the same bytes from the same folder: its files come in one order, with the times and
# modes the deployment gave them, so a second build of the same tree gives the same packages.
#
#   dist.sh FOLDER OUTDIR ZIP MAKENSIS INSTALLER_NSI VERSION HOMEPAGE ICON
#
# OUTDIR is emptied, then gets NAME.zip and NAME-setup.exe, NAME being FOLDER's own name.
set -euo pipefail
folder=$1 out=$2 zip=$3 makensis=$4 nsi=$5 version=$6 homepage=$7 icon=$8

stage=$(dirname "$folder")
name=$(basename "$folder")
rm -rf "$out"
mkdir -p "$out"

files=$(cd "$stage" && find "$name" -type f | LC_ALL=C sort)

# Without the extra fields (-X), a zip keeps no owner and no Unix times; its DOS times are local
# time, and so read in UTC. No folder entries (-D): unpacking makes them from the files' paths.
(cd "$stage" && TZ=UTC "$zip" -X -D -9 -q "$out/$name.zip" -@ <<<"$files")

# The installer's list of files, and the uninstaller's of the same files and then of their
# folders, deepest first: a folder goes only once empty, so nothing of the user's goes with it.
list=$stage/files.nsh
in_install() {
    if [ "$1" = . ]; then
        echo '$INSTDIR'
    else
        echo "\$INSTDIR\\${1//\//\\}"
    fi
}
{
    echo '!macro TavrelInstallFiles'
    current=""
    while read -r path; do
        folder_of=$(dirname "${path#"$name"/}")
        if [ "$folder_of" != "$current" ]; then
            echo "    SetOutPath \"$(in_install "$folder_of")\""
            current=$folder_of
        fi
        echo "    File \"$stage/$path\""
    done <<<"$files"
    echo '!macroend'
    echo '!macro TavrelRemoveFiles'
    while read -r path; do
        echo "    Delete \"$(in_install "${path#"$name"/}")\""
    done <<<"$files"
    while read -r path; do
        echo "    RMDir \"$(in_install "${path#"$name"/}")\""
    done < <(cd "$stage" && find "$name" -mindepth 1 -type d | LC_ALL=C sort -r)
    echo '!macroend'
} >"$list"

size_kb=$(du -sk --apparent-size "$folder" | cut -f1)
"$makensis" -V2 -WX -DVERSION="$version" -DHOMEPAGE="$homepage" -DICON="$icon" \
    -DFILES="$list" -DSIZE_KB="$size_kb" -DOUTFILE="$out/$name-setup.exe" "$nsi"
