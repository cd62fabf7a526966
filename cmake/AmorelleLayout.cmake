# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# One include root per tree: includes across folders name their folder
# ("toolkit/controls.h", "common/tool_io.h", "testing/window_test.h"), so
# an include line shows which layer it reaches into.
add_library(amorelle_src_root INTERFACE)
target_include_directories(amorelle_src_root INTERFACE ${PROJECT_SOURCE_DIR}/src)
add_library(amorelle_tools_root INTERFACE)
target_include_directories(amorelle_tools_root INTERFACE ${PROJECT_SOURCE_DIR}/tools)
add_library(amorelle_autotests_root INTERFACE)
target_include_directories(amorelle_autotests_root INTERFACE ${PROJECT_SOURCE_DIR}/autotests)

# amorelle_library(<name> <sources...>): a static library of the program.
function(amorelle_library name)
    add_library(${name} STATIC ${ARGN})
    target_link_libraries(${name} PUBLIC amorelle_src_root)
    amorelle_precompiled(${name} program)
endfunction()

# amorelle_tool_library(<name> <sources...>): a static library of the tools,
# which also see the program's libraries.
function(amorelle_tool_library name)
    add_library(${name} STATIC ${ARGN})
    target_link_libraries(${name} PUBLIC amorelle_tools_root amorelle_src_root)
    amorelle_precompiled(${name} program)
endfunction()
