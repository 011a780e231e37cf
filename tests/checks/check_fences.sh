#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt's internals stay in their fences: outside src/fences/ and tests/fences/ no source or build
# file includes a private header of Qt's, links its private modules, calls one of the hooks Qt
# marks internal, finds one of Qt's own objects by its internal name, or takes a slot or signal
# by name, or posts at a priority of its own (docs/HACKING.md, "Qt's internals"). Names each
# file and line that does, and what.
#
#   tests/checks/check_fences.sh SOURCE_DIR
#
# In a git checkout the files are those git tracks; in an unpacked source tree, those under the
# source folders.
set -euo pipefail

source_dir="$(cd "$1" && pwd)"
cd "$source_dir"

# What only a fence may use, one extended regular expression each, and why.
patterns=(
    'private/|_p\.h[>"]|<qpa/'                                 # Qt's private headers
    'GuiPrivate|WidgetsPrivate|CorePrivate'                    # Qt's private modules
    'installUpdateHandler|installActivationObserver'           # hooks Qt marks internal
    'setRootObject|installRootObjectHandler'
    'QWidgetPrivate|QGuiApplicationPrivate|QFontPrivate'       # Qt's private classes
    'QSpiAccessibleBridge|QPlatformAccessibility'
    '"edit-(undo|redo|cut|copy|paste|delete|select-all)"'      # Qt's internal object names
    '\b(SIGNAL|SLOT)\('                                        # a connection by name
    'EventPriority'                                            # posting around Qt's own repaint
    '\bqt_[a-z][A-Za-z_]*\('                                   # Qt's unexported helpers
)

files=()
if command -v git >/dev/null &&
   [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h' '*CMakeLists.txt' '*.cmake')
else
    mapfile -t files < <(find src tests bench fuzz cmake CMakeLists.txt \
                             \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt \
                                -o -name '*.cmake' \) 2>/dev/null | sort)
fi

outside=()
for file in "${files[@]}"; do
    case "$file" in
        src/fences/* | tests/fences/*) ;;
        *) outside+=("$file") ;;
    esac
done
if [ ${#outside[@]} -eq 0 ]; then
    echo "no source files found in $source_dir"
    exit 1
fi

found=0
for pattern in "${patterns[@]}"; do
    if hits="$(grep -nE "$pattern" "${outside[@]}")"; then
        while IFS= read -r hit; do
            echo "Qt's internals outside a fence: $hit"
        done <<<"$hits"
        found=1
    fi
done
if [ "$found" -ne 0 ]; then
    echo "Move the use into a fence (src/fences/ or tests/fences/, docs/HACKING.md) and call it."
    exit 1
fi
echo "${#outside[@]} files outside the fences use Qt's documented API only"
