# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing and packaging: `cmake --install` lays the program out as a Debian desktop expects it
# (the binary, its menu entry, AppStream metainfo and themed icons), and CPack wraps the same
# tree into a .deb.

include(GNUInstallDirs)

# The reverse-DNS id that names the desktop entry, the metainfo and the icon files.
set(TAVREL_APP_ID org.example.tavrel)
# Sizes of the themed PNG icons; 16 is the window icon itself.
set(TAVREL_ICON_SIZES 16 32 48 64 128 256)

install(TARGETS tavrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
add_subdirectory(data)

set(TAVREL_PACKAGE_MAINTAINER "The Tavrel authors <${TAVREL_CONTACT_EMAIL}>"
    CACHE STRING "Debian package: maintainer, as \"Name <address>\"")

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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVREL_HOMEPAGE}")
# The dependencies are the packages that hold the libraries the binary links, as dpkg-shlibdeps
# finds them, with the versions it requires.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

add_subdirectory(tests/packaging)
