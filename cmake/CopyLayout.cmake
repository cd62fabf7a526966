# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays a fresh copy of the program's folders beside a test program, so that
# a test starts from an intact installation whatever an earlier run did.
# With PROGRAM, a copy of that test program too: one test program built
# once runs from several such folders.
#   cmake -DSOURCE=<program folder> -DTARGET=<test folder> -DFOLDERS=dat,images,... [-DFILES=a.so,...]
#         [-DPROGRAM=<test program>] -P CopyLayout.cmake
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" FILES "${FILES}")
foreach(folder IN LISTS FOLDERS)
    file(REMOVE_RECURSE ${TARGET}/${folder})
    if(EXISTS ${SOURCE}/${folder})
        file(COPY ${SOURCE}/${folder} DESTINATION ${TARGET})
    endif()
endforeach()
foreach(file IN LISTS FILES)
    file(COPY ${SOURCE}/${file} DESTINATION ${TARGET})
endforeach()
if(PROGRAM)
    file(MAKE_DIRECTORY ${TARGET})
    file(COPY ${PROGRAM} DESTINATION ${TARGET})
endif()
