# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's folder: tavrel.exe with its resources, the Qt and MinGW libraries and
# plugins it loads, and the licence texts.
add_subdirectory(data/windows)
install(TARGETS tavrel RUNTIME DESTINATION .)
