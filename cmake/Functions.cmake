# The C++ sources in some folders and below them.
function(zarn_find_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    if(NOT sources)
        set(sources "")
    endif()
    set(${result} "${sources}" PARENT_SCOPE)
endfunction()

# Declares the next layer: a static library of the sources in FOLDERS, on top of all earlier layers.
# The libraries in LINKS are its own affair: later layers do not see their headers.
function(zarn_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINKS")
    zarn_find_sources(sources ${arg_FOLDERS})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    if(ZARN_LAYERS)
        list(GET ZARN_LAYERS -1 below)
        target_link_libraries(${name} PUBLIC ${below})
    endif()
    set(ZARN_LAYERS ${ZARN_LAYERS} ${name} PARENT_SCOPE)
endfunction()
