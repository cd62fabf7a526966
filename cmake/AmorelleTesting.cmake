# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# amorelle_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [APP_LAYOUT]
#                   [RUNNER <command...>])
# Every test runs headless, or under RUNNER with the test program as its
# last argument; message boxes are answered by the test itself.
# APP_LAYOUT puts the test program in a folder of its own beside a copy of
# the folders the program reads, as an installed program stands, so that
# it may damage them freely.
function(amorelle_add_test name)
    cmake_parse_arguments(ARG "APP_LAYOUT" "" "SOURCES;LIBRARIES;RUNNER" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test amorelle_testing ${ARG_LIBRARIES})
    if(ARG_APP_LAYOUT)
        set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}.app)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
        string(REPLACE ";" "," folders "${AMORELLE_DATA_FOLDERS}")
        set(copy_layout ${CMAKE_COMMAND} -DSOURCE=${AMORELLE_APP_DIR} -DTARGET=${folder}
            -DFOLDERS=${folders} -DFILES=amorelle2-web.so -P ${PROJECT_SOURCE_DIR}/cmake/CopyLayout.cmake)
        add_custom_target(${name}_layout COMMAND ${copy_layout}
            COMMENT "Laying out the program's folders for ${name}" VERBATIM)
        # ctest lays them out afresh before each run too.
        add_test(NAME ${name}_layout COMMAND ${copy_layout})
        set_tests_properties(${name}_layout PROPERTIES FIXTURES_SETUP ${name}_folders)
        add_dependencies(${name}_layout amorelle_data amorelle2_web)
        add_dependencies(${name} ${name}_layout)
    endif()
    if(ARG_RUNNER)
        # The runner sets up the display the test needs.
        add_test(NAME ${name} COMMAND ${ARG_RUNNER} $<TARGET_FILE:${name}>)
        set_tests_properties(${name} PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            TIMEOUT 120)
    endif()
    if(ARG_APP_LAYOUT)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}_folders)
    endif()
endfunction()
