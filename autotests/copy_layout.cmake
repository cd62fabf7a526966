# Lays a fresh copy of the program's folders beside a test program, so that
# a test starts from an intact installation whatever an earlier run did.
#   cmake -DSOURCE=<program folder> -DTARGET=<test folder> -DFOLDERS=dat,images,... -P copy_layout.cmake
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
foreach(folder IN LISTS FOLDERS)
    file(REMOVE_RECURSE ${TARGET}/${folder})
    if(EXISTS ${SOURCE}/${folder})
        file(COPY ${SOURCE}/${folder} DESTINATION ${TARGET})
    endif()
endforeach()
