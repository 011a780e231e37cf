# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The hardening Debian gives its own packages: a position-independent executable, stack
# protection, stack clash and control-flow protection, checked string and memory functions, and
# a read-only relocation table resolved at start. On Windows the same in the form a PE file has.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

add_compile_options(-fstack-protector-strong -fcf-protection -Wformat -Werror=format-security)
# The checked functions need the optimiser, and the sanitizers bring checks of their own.
if(NOT TAVREL_SANITIZE)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
if(WIN32)
    # Windows probes each stack page a frame skips (___chkstk_ms), so stack clash protection adds
    # nothing there, and MinGW's GCC 12 crashes on it. The stack protector and the checked
    # functions come from libssp, linked by the flag. A relocatable image (ASLR) anywhere in the
    # 64-bit space, with data that cannot run: the linker's defaults since binutils 2.36, asked
    # for all the same, and checked on the built file (tests/windows/check_pe.sh).
    add_link_options(-fstack-protector-strong
                     -Wl,--dynamicbase,--nxcompat,--high-entropy-va)
else()
    add_compile_options(-fstack-clash-protection)
    add_link_options(-Wl,-z,relro,-z,now)
endif()
