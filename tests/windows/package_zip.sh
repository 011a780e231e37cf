#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The portable zip as a user meets it: unpacked on a Windows that has nothing else installed,
# the program starts and shows its main window, and in doing so loads every library and plugin
# the folder holds, and no library from anywhere else but Windows' own.
#
#   package_zip.sh ZIP WINE WINESERVER PREFIX
set -euo pipefail
zip=$1
source "$(dirname "$0")/package_wine.sh"
if [ ! -f "$zip" ]; then
    echo "$zip is missing: cmake --build build-windows --target dist makes it" >&2
    exit 1
fi
package_session_start "$2" "$3" "$4" xdotool unzip
work=$(x_session_dir)

unzip -q "$zip" -d "$WINEPREFIX/drive_c"
folder=$WINEPREFIX/drive_c/$(basename "$zip" .zip)
if [ ! -f "$folder/tavrel.exe" ]; then
    echo "FAIL: the zip has no $(basename "$folder")/tavrel.exe"
    exit 1
fi
package_isolate

# Wine names each library it loads, and says whether it is its own (builtin) or a Windows file
# (native).
export WINEDEBUG=fixme-all,+loaddll
package_start tavrel "$(package_windows_path "$folder/tavrel.exe")"
if ! package_await_window $!; then
    grep -v ':trace:' "$work/tavrel.log" | tail -n 20
    echo "FAIL: no window \"$package_caption\" shown"
    exit 1
fi

shipped=$(find "$folder" -type f \( -name '*.dll' -o -name '*.exe' \) |
    while read -r file; do package_windows_path "$file"; done | tr '[:upper:]' '[:lower:]' | sort)
loaded=$(sed -n 's/.*:loaddll:.* Loaded L"\(.*\)" at [0-9A-Fa-f]*: native$/\1/p' \
    "$work/tavrel.log" | sed 's/\\\\/\\/g' | tr '[:upper:]' '[:lower:]' | sort -u)
echo "Loaded from the folder:"
comm -12 <(echo "$shipped") <(echo "$loaded") | sed 's/^/  /'
while read -r file; do
    if [ -n "$file" ]; then fail "the zip ships $file, which the program does not load"; fi
done < <(comm -23 <(echo "$shipped") <(echo "$loaded"))
while read -r file; do
    if [ -n "$file" ]; then fail "the program loads $file, from outside its folder"; fi
done < <(comm -13 <(echo "$shipped") <(echo "$loaded"))
[ "$(failed_checks)" -eq 0 ]
