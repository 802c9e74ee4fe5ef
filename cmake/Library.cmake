# libzarnqe.so: the bridge, and all of the engine that it reaches.

set(exports ${PROJECT_SOURCE_DIR}/android/jni/Exports.map)

# A target needs a source of its own.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Empty.cpp CONTENT "")
add_library(zarnqe SHARED ${PROJECT_BINARY_DIR}/Empty.cpp)
target_link_libraries(zarnqe PRIVATE Bridge)
target_link_options(zarnqe PRIVATE LINKER:--undefined=JNI_OnLoad LINKER:--version-script=${exports})
set_target_properties(zarnqe PROPERTIES LINK_DEPENDS ${exports} LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Clang leaves a sanitizer's runtime to the program.
if(NOT ZARN_SANITIZE OR CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(zarnqe PRIVATE LINKER:--no-undefined)
endif()
# A worker may still be in one of the host's transfers when the host lets go of the library.
target_link_options(zarnqe PRIVATE LINKER:-z,nodelete)
