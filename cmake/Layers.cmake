# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Each layer's include root holds that layer alone: a folder in the build tree with one link,
# named after the layer, to the layer's source folder. A library exports its own root and sees
# the roots of the libraries it links, so an include against the arrows (forms -> access ->
# platform -> numeric, register, resources and fences) does not build, while the include lines
# keep their "layer/file.h" form.
function(tavrel_include_root layer)
    set(root ${PROJECT_BINARY_DIR}/include/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
    target_include_directories(tavrel_${layer} PUBLIC ${root})
endfunction()
