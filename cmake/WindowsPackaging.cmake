# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's folder: tavrel.exe with its resources, the Qt and MinGW libraries and
# plugins it loads, and the licence texts. `cmake --install` makes it (data/windows/deploy.sh
# finds the libraries), and the `dist` target packs it as a zip and an installer in dist/.
add_subdirectory(data/windows)
install(TARGETS tavrel RUNTIME DESTINATION .)

find_program(TAVREL_ZIP zip REQUIRED)
find_program(TAVREL_MAKENSIS makensis REQUIRED)

# The plugins Qt loads as the program starts: the Windows platform and the Windows 10 and 11
# style. Nothing the program does reads an image file, so no image format plugin is needed.
set(TAVREL_QT_PLUGINS platforms/qwindows styles/qmodernwindowsstyle)

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_windows_prefix "${qt_core_dll}" DIRECTORY)
get_filename_component(qt_windows_prefix "${qt_windows_prefix}" DIRECTORY)
set(deploy ${PROJECT_SOURCE_DIR}/data/windows/deploy.sh)
install(CODE "execute_process(COMMAND bash [[${deploy}]] \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
    [[${CMAKE_OBJDUMP}]] [[${CMAKE_STRIP}]] [[${CMAKE_CXX_COMPILER}]] [[${qt_windows_prefix}]]
    [[${PROJECT_SOURCE_DIR}]] ${TAVREL_RELEASE_DATE} ${TAVREL_QT_PLUGINS}
    COMMAND_ERROR_IS_FATAL ANY)")

# dist/ holds the two packages and nothing else; the folder they are made from is in package/.
set(TAVREL_DIST_NAME tavrel-${PROJECT_VERSION}-win64)
set(TAVREL_DIST_DIR ${PROJECT_BINARY_DIR}/dist)
set(stage ${PROJECT_BINARY_DIR}/package)
set(TAVREL_DIST_FOLDER ${stage}/${TAVREL_DIST_NAME})
add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${TAVREL_DIST_FOLDER}
    COMMAND bash ${PROJECT_SOURCE_DIR}/data/windows/dist.sh ${TAVREL_DIST_FOLDER}
            ${TAVREL_DIST_DIR} ${TAVREL_ZIP} ${TAVREL_MAKENSIS}
            ${PROJECT_SOURCE_DIR}/data/windows/installer.nsi
            ${PROJECT_VERSION} ${TAVREL_HOMEPAGE} ${PROJECT_BINARY_DIR}/data/windows/tavrel.ico
    COMMENT "Packing ${TAVREL_DIST_NAME}.zip and ${TAVREL_DIST_NAME}-setup.exe"
    VERBATIM)
add_dependencies(dist tavrel)
