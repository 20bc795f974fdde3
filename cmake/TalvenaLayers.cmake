# The layers of the program, each a library of its own.
#
#   talvena_layer(NAME [SOURCES file...] [USES target...] [EXTERNAL target...])
#
# makes the target talvena_NAME from the sources of the calling folder, linked to the layers
# it USES and to EXTERNAL libraries. A layer's headers are reachable only through a link to it:
# its include root, in the build tree, holds one entry named after the layer that points at the
# layer's folder, so "model/Site.h" is found by the model and by what links it, and by nothing
# else. A wrong include fails the build instead of quietly adding an arrow between layers.
#
# A layer without sources yet is an interface library with the same include root and links,
# so adding its first files changes nothing else.
function(talvena_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;USES;EXTERNAL")
    set(target talvena_${name})
    if(ARG_SOURCES)
        add_library(${target} STATIC ${ARG_SOURCES})
        set(scope PUBLIC)
    else()
        add_library(${target} INTERFACE)
        set(scope INTERFACE)
    endif()
    talvena_include_root(${target} ${scope} ${name})
    target_link_libraries(${target} ${scope} ${ARG_USES} ${ARG_EXTERNAL})
endfunction()

# Gives a target the include root that holds the calling folder as "name" (the executables use
# it for their own headers: "cli/Commands.h").
function(talvena_include_root target scope name)
    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()
