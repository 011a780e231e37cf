# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# A Windows that has nothing but what a package brings, for the package tests: a fresh Wine
# prefix of the test's own on a private Xvfb, with none of the build's Qt or MinGW libraries on
# Wine's path. Sourced; nothing starts until the script calls package_session_start.
#
#   package_session_start WINE WINESERVER PREFIX TOOL...
#       Starts the X session (tests/support/x_session.sh) with the TOOLs checked, makes PREFIX a
#       new Wine prefix (deleting what was there) and exports WINEPREFIX. From here on the
#       script's exit ends every process of the prefix, and waits for them, before the X session
#       ends; then it removes the prefix, unless the script failed.
#   package_isolate
#       Takes Wine's drive Z: (the host's root) away: from then on a Windows program sees only
#       the prefix's drive C:, as a Windows machine would that has nothing else installed.
#       Copy the package in first.
#   package_run NAME COMMAND...
#       Runs a Windows command line under Wine in drive C: and waits for it, for at most
#       package_run_seconds (60), with its output in NAME.log of the session's folder.
#   package_start NAME COMMAND...
#       The same, without waiting: the session's end stops it.
#   package_await_window [PID]
#       Waits up to 60 s for the program's main window to be on the screen, and with PID only
#       while the program PID runs: whether it came.
#   package_windows_path UNIX_PATH
#       The path a program in the prefix sees, on drive C:, for a file in the prefix's drive_c.
#   package_unix_path WINDOWS_PATH
#       The other way: where a path on drive C: is in the prefix's drive_c.

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

package_wine=""
package_wineserver=""
package_run_seconds=60
# The main window's caption, which the program gives it.
package_caption='Converter Tavrel 1.0'

package_session_start() {
    package_wine=$1 package_wineserver=$2
    WINEPREFIX=$(realpath -m "$3")
    export WINEPREFIX
    shift 3
    x_session_start "$@"
    trap package_session_end EXIT

    # Nothing of the build's Wine setup (cmake/Wine.cmake) reaches the package: no libraries on
    # Wine's path, no Qt settings. Wine's menu builder, which would turn the Start-menu entry
    # into one of the host's desktop, is off, and the prefix's home is the session's own.
    local name
    for name in $(compgen -e); do
        case $name in WINEPATH | WINEQT_* | WINEDLLPATH) unset "$name" ;; esac
    done
    export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
    HOME=$(x_session_dir)/home
    export HOME
    mkdir -p "$HOME"

    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    if ! (cd "$WINEPREFIX" && timeout "$package_run_seconds" "$package_wine" wineboot -i) \
        >"$(x_session_dir)/wineboot.log" 2>&1 </dev/null; then
        cat "$(x_session_dir)/wineboot.log"
        echo "Wine could not make the prefix $WINEPREFIX" >&2
        exit 1
    fi
}

# Every process of the prefix is ended and waited for, also when the test failed; then the X
# session they were shown on. A prefix takes most of a gigabyte: it is kept only after a failure,
# for a look.
package_session_end() {
    local status=$?
    "$package_wineserver" -k >/dev/null 2>&1 </dev/null || true
    timeout 60 "$package_wineserver" -w >/dev/null 2>&1 </dev/null || true
    x_session_end
    if [ "$status" -eq 0 ]; then
        rm -rf "$WINEPREFIX"
    else
        echo "The Wine prefix is kept: $WINEPREFIX"
    fi
}

package_isolate() {
    rm "$WINEPREFIX/dosdevices/z:"
}

# Wine's output goes to a file, never to a pipe: a wineserver or service that Wine starts on the
# way keeps what it inherited open, and a pipe's reader would wait for them.
package_run() {
    local name=$1
    shift
    (cd "$WINEPREFIX/drive_c" &&
        timeout "$package_run_seconds" "$package_wine" "$@") \
        >"$(x_session_dir)/$name.log" 2>&1 </dev/null
}

package_start() {
    local name=$1
    shift
    (cd "$WINEPREFIX/drive_c" && exec "$package_wine" "$@") \
        >"$(x_session_dir)/$name.log" 2>&1 </dev/null &
    track $!
}

package_await_window() {
    await 600 package_window_or_end "$@" && package_window_shown
}

package_window_or_end() {
    package_window_shown || { [ $# -gt 0 ] && ! x_session_alive "$1"; }
}

package_window_shown() {
    xdotool search --onlyvisible --name "^${package_caption//./\\.}\$" >/dev/null 2>&1
}

package_windows_path() {
    local path=${1#"$WINEPREFIX/drive_c/"}
    printf 'C:\\%s\n' "${path//\//\\}"
}

package_unix_path() {
    local path=${1#[Cc]:\\}
    printf '%s/drive_c/%s\n' "$WINEPREFIX" "${path//\\//}"
}
