# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing and packaging: `cmake --install` lays the program out as a Debian desktop expects it
# (the binary, its manual page, menu entry, AppStream metainfo and themed icons), and CPack wraps
# the same tree, with the package's copyright file and changelog, into a .deb.

include(GNUInstallDirs)

# Sizes of the themed PNG icons; 16 is the window icon itself.
set(TAVREL_ICON_SIZES 16 32 48 64 128 256)

# Compresses the file IN into OUT as Debian compresses manual pages and changelogs: at the
# highest level and without a time stamp, so that every build gives the same bytes.
find_program(TAVREL_GZIP gzip REQUIRED)
function(tavrel_gzip in out)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${TAVREL_GZIP} -9n --stdout ${in} > ${out}
        DEPENDS ${in}
        VERBATIM)
endfunction()

install(TARGETS tavrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped binary keeps the compiler's version notes, which Debian strips as well.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tavrel\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
add_subdirectory(data)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VENDOR "The Tavrel authors")
set(CPACK_PACKAGE_CONTACT "${TAVREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The package's long description, wrapped as Debian shows it.
set(CPACK_PACKAGE_DESCRIPTION "Tavrel shows one unsigned 32-bit value at once as a decimal number,
as eight hexadecimal digits and as 32 bit cells. Tool buttons set, swap,
shift or rotate one byte, one word or the whole value; two dialogs edit
one byte or one word on its own; the bits of a byte, a word or the whole
value can be copied to the clipboard as text.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# The package's own documents, in the package only: the copyright in Debian's machine-readable
# format, the changelog of the package's versions and lintian's overrides, each with its reason.
configure_file(data/debian/copyright.in debian/copyright @ONLY)
configure_file(data/debian/changelog.in debian/changelog.Debian @ONLY)
tavrel_gzip(${PROJECT_BINARY_DIR}/debian/changelog.Debian
            ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_target(tavrel_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME tavrel COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/" "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVREL_HOMEPAGE}")
# The dependencies are the packages that hold the libraries the binary links, as dpkg-shlibdeps
# finds them, with the versions it requires.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without Qt's Wayland platform the program runs on a Wayland desktop through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

if(BUILD_TESTING)
    add_subdirectory(tests/packaging)
endif()
