#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Every shell script of the tree passes shellcheck at severity warning, read together with the
# helpers it sources (.shellcheckrc tells shellcheck where to find them). A helper it could not
# follow fails the check too: its definitions would be missing, and what the script reads from
# it would go unchecked.
#
#   tests/checks/check_shell.sh SHELLCHECK SOURCE_DIR
#
# The scripts are the files whose name ends in .sh and those whose first line starts a shell
# (.ci/run); in a git checkout, of the files git tracks, in an unpacked source tree, of those
# outside build folders. Exits 77 (CTest's skip) without shellcheck.
set -euo pipefail

shellcheck="$1"
source_dir="$(cd "$2" && pwd)"
skip=77

if [ -z "$shellcheck" ] || ! command -v "$shellcheck" >/dev/null; then
    echo "shellcheck not found: install shellcheck (scripts/install-deps.sh)"
    exit "$skip"
fi

cd "$source_dir"
candidates=()
if command -v git >/dev/null &&
   [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
    mapfile -t candidates < <(git ls-files)
else
    # A folder holding a CMakeCache.txt is a build folder, whatever its name.
    mapfile -t candidates < <(find . -type d \( -name .git -o -exec test -e '{}/CMakeCache.txt' \; \) \
                                  -prune -o -type f -print | sed 's|^\./||' | sort)
fi

shell_line='^#!.*[/[:space:]](ba|da|k)?sh([[:space:]]|$)'
files=()
for file in "${candidates[@]}"; do
    first_line=""
    [[ "$file" == *.sh ]] || IFS= read -r -n 128 first_line <"$file" || true
    if [[ "$file" == *.sh || "$first_line" =~ $shell_line ]]; then
        files+=("$file")
    fi
done
if [ ${#files[@]} -eq 0 ]; then
    echo "no shell scripts found in $source_dir"
    exit 1
fi

status=0
if ! report="$("$shellcheck" --severity=warning --external-sources "${files[@]}" 2>&1)"; then
    echo "shellcheck finds these:"
    echo "$report"
    status=1
fi
if ! report="$("$shellcheck" --external-sources --format=gcc --include=SC1090,SC1091,SC1094 \
                   "${files[@]}" 2>&1)"; then
    echo "shellcheck could not follow these sources (a path it cannot resolve needs a"
    echo "'# shellcheck source=PATH' line, PATH relative to the script's folder):"
    echo "$report"
    status=1
fi
[ "$status" -ne 0 ] || echo "${#files[@]} shell scripts clean"
exit "$status"
