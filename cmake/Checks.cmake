# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks beyond the unit tests. The sanitizers and the fuzz targets want a build directory of
# their own; `make test` sets one up beside the normal build with both turned on.
#   TAVREL_SANITIZE  every target built with AddressSanitizer and UndefinedBehaviorSanitizer, and
#                    CTest running the tests with the sanitizers' options and the suppressions
#                    of leaks in third-party libraries (tests/memory/lsan.supp)
#   TAVREL_FUZZ      the fuzz targets in fuzz/, built with clang's libFuzzer and run by CTest for
#                    a bounded time on their saved corpus
#   TAVREL_MEMCHECK  a scripted session of the real program under valgrind's memcheck
#                    (tests/memory/), in builds without the sanitizers, which valgrind
#                    cannot run alongside
option(TAVREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TAVREL_FUZZ "Build the fuzz targets with clang and run them as tests" OFF)
option(TAVREL_MEMCHECK "Run a session of the program under valgrind as a test" ON)

if(TAVREL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_link_options(${sanitizers})
    # Read by CTest before it starts the tests, so a plain `ctest` in this directory has them too.
    # Debian's Qt has no frame pointers: only the slow unwinder sees through its frames, which the
    # leak suppressions name.
    set(environment ${CMAKE_BINARY_DIR}/sanitizer_environment.cmake)
    file(WRITE ${environment}
        "set(ENV{ASAN_OPTIONS} \"detect_stack_use_after_return=1:check_initialization_order=1:"
        "fast_unwind_on_malloc=0:malloc_context_size=8\")\n"
        "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1\")\n"
        "set(ENV{LSAN_OPTIONS} \"suppressions=${PROJECT_SOURCE_DIR}/tests/memory/lsan.supp\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment})
endif()

# Both are tests: a build without them (BUILD_TESTING off) has neither.
if(TAVREL_FUZZ AND BUILD_TESTING)
    add_subdirectory(fuzz)
endif()
