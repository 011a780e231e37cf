#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The hardening of a Windows executable, read from its PE header (cmake/Hardening.cmake asks for
# it): loaded at a random address anywhere in the 64-bit space, with a relocation table to make
# that possible; data that cannot run; the stack protector linked in; and a program of the
# Windows GUI, which opens no console window.
#
#   check_pe.sh OBJDUMP FILE...
set -euo pipefail
objdump=$1
shift

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for file; do
    if [ ! -f "$file" ]; then
        fail "$file is missing (cmake --build build-windows --target dist makes the packaged one)"
        continue
    fi
    header=$("$objdump" -p "$file")
    flags=$(awk '$1 == "DllCharacteristics" { print $2 }' <<<"$header")
    [ -n "$flags" ] || { fail "$file: no DllCharacteristics in its header"; continue; }
    echo "$file: DllCharacteristics 0x$flags"
    for bit in HIGH_ENTROPY_VA:0x20 DYNAMIC_BASE:0x40 NX_COMPAT:0x100; do
        (((0x$flags & ${bit#*:}) != 0)) || fail "$file: ${bit%:*} is not set"
    done
    # A relocatable image without relocations is loaded where it was linked, whatever its flags say.
    relocations=$(awk '/Base Relocation Directory/ { print $4 }' <<<"$header")
    ((0x${relocations:-0} != 0)) || fail "$file: no base relocation table"

    subsystem=$(awk '$1 == "Subsystem" { print $2 }' <<<"$header")
    ((0x${subsystem:-0} == 2)) || fail "$file: subsystem ${subsystem:-none}, not Windows GUI (2)"

    # From libssp's DLL, or linked in from MinGW-w64's own runtime, which has it too.
    if ! sed -n '/^\tDLL Name: libssp-0.dll$/,/^$/p' <<<"$header" | grep -qw __stack_chk_fail &&
        ! "$objdump" -t "$file" | grep -qw __stack_chk_fail; then
        fail "$file: no stack protector (__stack_chk_fail neither imported nor linked in)"
    fi
done
[ "$failures" -eq 0 ]
