set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(ZARN_CCACHE ccache)
if(ZARN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ZARN_CCACHE})
endif()

# A 32-bit build reads files past 2 GiB, lists folders on large file systems, and shares the layout of its libraries'
# structures that hold an off_t: Debian builds them so, and Android's file functions take the same choice.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_compile_definitions(_FILE_OFFSET_BITS=64)
endif()

add_compile_options(-Wall -Wextra -Wshadow)
# Records with default member values are routinely given only their leading fields.
add_compile_options(-Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports overlapping copies inside std::string that cannot happen.
    add_compile_options(-Wno-restrict -Wno-psabi)
endif()
if(ZARN_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

# A failed check logs its file from the project's root, also when ccache hands the compiler a relative path.
file(RELATIVE_PATH rootFromBuild ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" rootFromBuild "${rootFromBuild}")
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/= -fmacro-prefix-map=${rootFromBuild}/=)

if(ZARN_SANITIZE)
    add_compile_options(-fsanitize=${ZARN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZARN_SANITIZE})
endif()
