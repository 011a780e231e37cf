#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the installed tavrel.exe a folder that runs on a Windows with nothing else installed: the
# Qt plugins it loads, every library it and they import that Windows does not have, and the
# licence texts of all of it. Run by `cmake --install` (cmake/WindowsPackaging.cmake).
#
#   deploy.sh FOLDER OBJDUMP STRIP CXX QT_PREFIX SOURCE_DIR DATE PLUGIN...
#
# FOLDER holds tavrel.exe; each PLUGIN is a path under Qt's plugins folder, without ".dll"
# (platforms/qwindows). DATE (YYYY-MM-DD) is the release's, which every file of the folder
# carries unless SOURCE_DATE_EPOCH says otherwise: the same tree deploys to the same bytes.
#
# The libraries are found by walking the import tables, not from a list, so that what is
# shipped is exactly what is loaded: a library is Qt's (QT_PREFIX/bin), MinGW's runtime (where
# the compiler CXX takes it from), or Windows' own: an API set (api-ms-win-*, which Windows
# resolves itself) or a library MinGW-w64 has an import library for. Anything else stops the
# deployment, rather than ship a folder that fails to start.
set -euo pipefail
folder=$1 objdump=$2 strip=$3 cxx=$4 qt=$5 source=$6 date=$7
shift 7
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$date" +%s)}
export SOURCE_DATE_EPOCH

copied=()        # the libraries shipped, lower case, for the walk to visit each once
runtime_files=() # MinGW's libraries as found, for their licences
queue=("$folder/tavrel.exe")

# A plugin goes where Qt looks beside the executable: a folder named after its kind. With
# Qt6Core.dll beside tavrel.exe, and no Qt build around it, Qt takes this folder for its own
# and looks nowhere else.
for plugin; do
    mkdir -p "$folder/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin.dll" "$folder/$plugin.dll"
    queue+=("$folder/$plugin.dll")
done

shipped() {
    local name=$1 known
    for known in "${copied[@]}"; do
        [ "$known" != "$name" ] || return 0
    done
    return 1
}

# Where CXX finds NAME, as a canonical path; nothing when it does not.
compiler_file() {
    local found
    found=$("$cxx" -print-file-name="$1")
    [[ $found == /* ]] && realpath "$found"
}

while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    imports=$("$objdump" -p "$file" | awk '/^\tDLL Name: / { print $3 }')
    while read -r name; do
        [ -n "$name" ] || continue
        lower=${name,,}
        shipped "$lower" && continue
        if [ -f "$qt/bin/$name" ]; then
            from=$qt/bin/$name
        elif from=$(compiler_file "$name"); then
            runtime_files+=("$from")
        elif [[ $lower == api-ms-win-* || $lower == ext-ms-win-* ]] ||
            compiler_file "lib${lower%.dll}.a" >/dev/null; then
            continue
        else
            echo "deploy: ${file##*/} imports $name, which is neither Qt's, MinGW's nor Windows'" >&2
            exit 1
        fi
        echo "-- Deploying: $name (from $from)"
        cp "$from" "$folder/$name"
        copied+=("$lower")
        queue+=("$folder/$name")
    done <<<"$imports"
done

# The program's own licence; Qt's texts, for Qt and what it bundles (zlib, libpng, FreeType,
# HarfBuzz, PCRE2 and more); and the Debian copyright file of each package the MinGW libraries
# come from: GCC's runtime with its exception, and MinGW-w64's, whose start-up code is in
# tavrel.exe too.
mkdir -p "$folder/licenses/Qt"
cp "$source/LICENSES/GPL-3.0-or-later.txt" "$folder/licenses/"
if [ ! -d "$qt/LICENSES" ]; then
    echo "deploy: $qt has no LICENSES folder; build it again with scripts/cross-qt.sh" >&2
    exit 1
fi
cp "$qt"/LICENSES/*.txt "$folder/licenses/Qt/"
for file in "${runtime_files[@]}"; do
    package=$(dpkg-query -S "$file" | cut -d: -f1)
    cp "/usr/share/doc/$package/copyright" "$folder/licenses/$package.txt"
done

# Symbols and debugging data are not shipped. Stripping writes the time into each file's header,
# which SOURCE_DATE_EPOCH fixes.
"$strip" --strip-all "$folder/tavrel.exe"
find "$folder" -name '*.dll' -exec "$strip" --strip-unneeded {} +
find "$folder" -type d -exec chmod 755 {} +
find "$folder" -type f -exec chmod 644 {} +
find "$folder" -type f \( -name '*.exe' -o -name '*.dll' \) -exec chmod 755 {} +
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
