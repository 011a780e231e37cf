#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Every C++ file of the tree is as clang-format leaves it (.clang-format), so that a diff shows
# changes, not layout. Names each file that is not; `clang-format -i FILE` fixes it.
#
#   tests/checks/check_format.sh CLANG_FORMAT SOURCE_DIR
#
# In a git checkout the files are those git tracks; in an unpacked source tree, those under the
# source folders. Exits 77 (CTest's skip) without clang-format. Any version from 14 to 22 gives
# the same verdict on this tree, which is written in forms they all lay out alike
# (docs/HACKING.md, "Style"); Debian 12 and 13 both run clang-format 19.
set -euo pipefail

clang_format="$1"
source_dir="$(cd "$2" && pwd)"
skip=77

if [ -z "$clang_format" ] || ! command -v "$clang_format" >/dev/null; then
    echo "clang-format not found: install clang-format (scripts/install-deps.sh)"
    exit "$skip"
fi
version="$("$clang_format" --version)"

files=()
if command -v git >/dev/null &&
   [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
    mapfile -t files < <(git -C "$source_dir" ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(cd "$source_dir" &&
                         find src tests bench fuzz data -name '*.cpp' -o -name '*.h' | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "no C++ files found in $source_dir"
    exit 1
fi

cd "$source_dir"
if ! report="$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1)"; then
    echo "not formatted as .clang-format asks ($version; run $clang_format -i on them):"
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/  \1/p' <<<"$report" | sort -u
    # The first differences, for the log.
    head -n 40 <<<"$report"
    exit 1
fi
echo "${#files[@]} C++ files formatted ($version)"
