# The fuzz targets named in fuzz/targets.txt, one a line. A line that names no target (a typo,
# a stray mark) stops the configuration instead of quietly dropping a target from the tests.
function(talvena_read_fuzz_targets list_file out_var)
    get_filename_component(folder ${list_file} DIRECTORY)
    file(STRINGS ${list_file} lines)
    set(targets)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[a-z_]+$" OR NOT EXISTS ${folder}/fuzz_${line}.cpp)
            message(FATAL_ERROR "${list_file}: \"${line}\" is not a fuzz target "
                                "(each line names one, as fuzz_NAME.cpp beside it)")
        endif()
        list(APPEND targets ${line})
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    set(${out_var} ${targets} PARENT_SCOPE)
endfunction()
