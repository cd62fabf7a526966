# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# amorelle_rasterize(<out-var> <svg> <output> [WIDTH w HEIGHT h])
# Draws an SVG of the artwork into the picture the program reads; the
# output's extension picks the format (.bmp, .jpg, .png, .pic).
function(amorelle_rasterize out_var svg output)
    cmake_parse_arguments(ARG "" "WIDTH;HEIGHT" "" ${ARGN})
    set(size)
    if(ARG_WIDTH)
        set(size ${ARG_WIDTH} ${ARG_HEIGHT})
    endif()
    get_filename_component(dir ${output} DIRECTORY)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND artwork ${svg} ${output} ${size}
        DEPENDS artwork ${svg}
        COMMENT "Drawing ${output}"
        VERBATIM)
    set(${out_var} ${${out_var}} ${output} PARENT_SCOPE)
endfunction()
