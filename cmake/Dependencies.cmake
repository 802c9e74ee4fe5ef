# Every library the engine calls, as a target Zarn::<Name>.

find_package(Threads REQUIRED)

# Finds a library, unless the embedder has named it in ZARN_<NAME>_INCLUDE_DIR and ZARN_<NAME>_LIBRARY.
# The latter may be a file, a target, or a list of them.
function(zarn_dependency name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "HEADER;FOLDER;LIBRARY" "")
    string(TOUPPER ZARN_${name} prefix)
    if(NOT ${prefix}_INCLUDE_DIR)
        find_path(${prefix}_INCLUDE_DIR ${arg_HEADER} PATH_SUFFIXES ${arg_FOLDER})
    endif()
    if(NOT ${prefix}_LIBRARY)
        find_library(${prefix}_LIBRARY ${arg_LIBRARY})
    endif()
    if(NOT ${prefix}_INCLUDE_DIR OR NOT ${prefix}_LIBRARY)
        message(FATAL_ERROR "${name} is missing. Install it, or set ${prefix}_INCLUDE_DIR and ${prefix}_LIBRARY.")
    endif()
    add_library(Zarn::${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(Zarn::${name} INTERFACE ${${prefix}_INCLUDE_DIR})
    target_link_libraries(Zarn::${name} INTERFACE ${${prefix}_LIBRARY})
endfunction()

# Lua must be compiled as C++, so that a script error runs our destructors.
zarn_dependency(Lua HEADER lua.h FOLDER lua5.2 LIBRARY lua5.2-c++)
zarn_dependency(FreeImage HEADER FreeImage.h LIBRARY freeimage)
# The image reader checks PNG files with the libpng that FreeImage reads them with.
zarn_dependency(Png HEADER png.h LIBRARY png)
zarn_dependency(Mspack HEADER mspack.h LIBRARY mspack)

add_library(Zarn::Jni INTERFACE IMPORTED GLOBAL)
add_library(Zarn::Log INTERFACE IMPORTED GLOBAL)
if(ANDROID)
    # The NDK's compiler knows where the system's headers and libraries are, jni.h among them.
    add_library(Zarn::Gles INTERFACE IMPORTED GLOBAL)
    target_link_libraries(Zarn::Gles INTERFACE GLESv2)
    target_link_libraries(Zarn::Log INTERFACE log)
else()
    zarn_dependency(Gles HEADER GLES2/gl2.h LIBRARY GLESv2)

    # The JDK is the one that the javac on the path belongs to, unless a cross build names the target's own.
    if(NOT CMAKE_CROSSCOMPILING)
        find_program(ZARN_JAVAC javac REQUIRED)
        file(REAL_PATH ${ZARN_JAVAC} javac)
        string(REGEX REPLACE "/bin/javac$" "" JAVA_HOME ${javac})
    endif()
    find_package(JNI REQUIRED COMPONENTS JVM)
    target_include_directories(Zarn::Jni INTERFACE ${JNI_INCLUDE_DIRS})

    add_library(DesktopLog STATIC desktop/Log/AndroidLog.cpp)
    target_include_directories(DesktopLog PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(Zarn::Log INTERFACE DesktopLog)
endif()
