#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer as a user meets it, run silently on a Windows that has nothing else installed.
#
#   package_installer.sh install|uninstall SETUP ZIP WINE WINESERVER PREFIX
#
# install: the installer asks for nothing and puts the zip's folder, byte for byte, with an
# uninstaller into the user's own programs folder, a Start-menu entry and an entry of Windows'
# installed programs; the Start-menu entry starts the program, which shows its main window.
# uninstall: after the same installation, the uninstaller that the entry of the installed
# programs names, run silently, takes all of it away again: the files and folders, the
# Start-menu entry and the registry key.
set -euo pipefail
mode=$1 setup=$2 zip=$3
source "$(dirname "$0")/package_wine.sh"
case $mode in
install | uninstall) ;;
*) echo "usage: $0 install|uninstall SETUP ZIP WINE WINESERVER PREFIX" >&2; exit 64 ;;
esac
for file in "$setup" "$zip"; do
    if [ ! -f "$file" ]; then
        echo "$file is missing: cmake --build build-windows --target dist makes it" >&2
        exit 1
    fi
done
package_session_start "$4" "$5" "$6" xdotool unzip
work=$(x_session_dir)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel'

# A value of the program's key in Windows' installed programs; nothing when there is none.
registered() {
    package_run registry reg query "$key" /v "$1" || return 0
    sed -n "s/^ *$1 \{2,\}REG_[A-Z_]* \{2,\}//p" "$work/registry.log" | tr -d '\r'
}

# The whole of drive C:, one line a file or folder, and a path as a line of it.
drive_c() {
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort)
}
relative() {
    realpath -m --relative-to="$WINEPREFIX/drive_c" "$1"
}

cp "$setup" "$WINEPREFIX/drive_c/"
package_isolate
drive_c >"$work/before"
package_run environment cmd /c set
user_folder() {
    package_unix_path "$(sed -n "s/^$1=//p" "$work/environment.log" | tr -d '\r')"
}
programs=$(user_folder LOCALAPPDATA)/Programs
start_menu=$(user_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs

if ! package_run setup "C:\\$(basename "$setup")" /S; then
    cat "$work/setup.log"
    echo "FAIL: the installer failed"
    exit 1
fi
folder=$programs/Tavrel
location=$(registered InstallLocation)
[ "$location" = "$(package_windows_path "$folder")" ] ||
    fail "the installed programs give the folder \"$location\", not $(package_windows_path "$folder")"
[ -f "$start_menu/Tavrel.lnk" ] || fail "no Start-menu entry Tavrel.lnk"
uninstaller=$(registered QuietUninstallString)
[ "$uninstaller" = "\"$(package_windows_path "$folder")\\uninstall.exe\" /S" ] ||
    fail "the installed programs uninstall silently with \"$uninstaller\""
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller in the folder"

if [ "$mode" = install ]; then
    [ "$(registered DisplayName)" = Tavrel ] || fail "the installed programs do not name Tavrel"
    unzip -q "$zip" -d "$work/zip"
    if ! diff -r -x uninstall.exe "$work/zip/$(basename "$zip" .zip)" "$folder"; then
        fail "the installed folder is not the zip's"
    fi
    package_start menu start "$(package_windows_path "$start_menu/Tavrel.lnk")"
    package_await_window || fail "the Start-menu entry shows no window \"$package_caption\""
else
    # The uninstaller copies itself to the user's temporary folder and goes on from there, so
    # that it can remove its own folder: the copy ends once all is removed, and with it every
    # process of the prefix.
    package_run uninstall "$(package_windows_path "$folder")\\uninstall.exe" /S ||
        fail "the uninstaller failed"
    timeout 60 "$package_wineserver" -w || fail "the uninstaller did not end"
    [ ! -e "$folder" ] || fail "the installed folder is still there"
    [ ! -e "$start_menu/Tavrel.lnk" ] || fail "the Start-menu entry is still there"
    if package_run registry reg query "$key"; then
        fail "the installed programs still list Tavrel"
    fi
    # Wine has written the registry out as its server ended.
    if grep -i -n tavrel "$WINEPREFIX"/*.reg; then
        fail "the registry still names Tavrel"
    fi
    # Apart from these, drive C: is as before. The uninstaller's copy stays in the temporary
    # folder, which Windows empties itself, and the user's programs folder, which the installer
    # made here because this new user had none, is one of Windows' own, for all the user's
    # programs.
    temp=$(relative "$(user_folder TEMP)")
    if ! drive_c | grep -v -x -F "./$(relative "$programs")" | grep -v -F "./$temp/" |
        diff "$work/before" -; then
        fail "the uninstaller leaves the files above"
    fi
fi
[ "$(failed_checks)" -eq 0 ]
