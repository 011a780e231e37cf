# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# What a cross-built test needs to run under Wine through CTest (CMAKE_CROSSCOMPILING_EMULATOR):
# a Wine prefix of the build's own, the Qt and MinGW libraries on Wine's PATH, and Qt's settings.
# Wine hides the host's QT_* variables from a Windows program and hands WINEQT_<name> on as
# QT_<name>, so Qt's settings go that way.

if(NOT TAVREL_WINE)
    message(FATAL_ERROR "The Windows tests run under Wine: apt-get install wine64 (make windows-deps)")
endif()
find_program(TAVREL_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TAVREL_WINESERVER NAMES wineserver REQUIRED)

# A Unix path as a Windows program sees it: on Wine's drive Z:, the host's root.
function(tavrel_wine_path out path)
    set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

# The MinGW runtime's libraries, where the compiler takes them from.
set(runtime_folders)
foreach(library libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        message(FATAL_ERROR "MinGW's ${library} is not where the compiler looks")
    endif()
    get_filename_component(folder "${found}" DIRECTORY)
    tavrel_wine_path(folder "${folder}")
    list(APPEND runtime_folders "${folder}")
endforeach()
set(TAVREL_MINGW_RUNTIME_FOLDERS ${runtime_folders})

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin "${qt_core_dll}" DIRECTORY)
get_filename_component(qt_prefix "${qt_bin}" DIRECTORY)
tavrel_wine_path(qt_bin_wine "${qt_bin}")
tavrel_wine_path(qt_plugins_wine "${qt_prefix}/plugins")
set(TAVREL_QT_WINDOWS_PREFIX "${qt_prefix}")

set(TAVREL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
# Fonts for the offscreen platform, which on Windows reads the font files of one folder
# (QFreeTypeFontDatabase, QT_QPA_FONTDIR) instead of the system's: the files themselves, not
# those of its subfolders, where Debian keeps them (Debian 12 and 13 name Liberation's folder
# differently). A folder of the build's own holds a link to each, so that the tests see the faces
# fontconfig gives the Linux build; without them every text is measured in Qt's empty boxes.
set(TAVREL_FONT_FOLDER /usr/share/fonts/truetype)
find_file(TAVREL_UI_FONT_FILE LiberationSans-Regular.ttf PATHS ${TAVREL_FONT_FOLDER}
          PATH_SUFFIXES liberation2 liberation NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(font_links ${PROJECT_BINARY_DIR}/wine-fonts)
file(REMOVE_RECURSE ${font_links})
file(MAKE_DIRECTORY ${font_links})
file(GLOB_RECURSE font_files ${TAVREL_FONT_FOLDER}/*.ttf)
foreach(font_file IN LISTS font_files)
    get_filename_component(font_name "${font_file}" NAME)
    file(CREATE_LINK ${font_file} ${font_links}/${font_name} SYMBOLIC)
endforeach()
tavrel_wine_path(font_folder_wine "${font_links}")

# As a CTest ENVIRONMENT list; ';' inside a value is escaped for it. A fresh prefix asks for
# neither Mono nor Gecko, and a program that crashes ends instead of waiting in Wine's debugger,
# which would hold the test until its time-out.
list(JOIN runtime_folders "\\;" runtime_path)
set(TAVREL_WINE_ENVIRONMENT
    "WINEPREFIX=${TAVREL_WINE_PREFIX}"
    "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml=\;winedbg.exe=d"
    "WINEPATH=${qt_bin_wine}\\;${runtime_path}"
    "WINEQT_PLUGIN_PATH=${qt_plugins_wine}"
    "WINEQT_QPA_FONTDIR=${font_folder_wine}"
    "WINEQT_FORCE_STDERR_LOGGING=1")

# The prefix is made, and its wineserver started with its output to /dev/null, before any test:
# otherwise Wine's services hold the first tests' output open until they end. Its processes end
# after the last test.
add_test(NAME wine_prefix_start
    COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_prefix.sh start ${TAVREL_WINE} ${TAVREL_WINESERVER})
add_test(NAME wine_prefix_stop
    COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_prefix.sh stop ${TAVREL_WINE} ${TAVREL_WINESERVER})
set_tests_properties(wine_prefix_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120 LABELS windows
                                                  ENVIRONMENT "${TAVREL_WINE_ENVIRONMENT}")
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60 LABELS windows
                                                 ENVIRONMENT "${TAVREL_WINE_ENVIRONMENT}")

# Sets the properties every test under Wine has: the prefix, the environment above (with
# EXTRA entries), and a timeout that fails fast.
function(tavrel_wine_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ENVIRONMENT")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine TIMEOUT ${arg_TIMEOUT}
        ENVIRONMENT "${TAVREL_WINE_ENVIRONMENT};${arg_ENVIRONMENT}")
endfunction()
