# Cross-builds for another of Debian's processors, against Debian's own builds of the dependencies unpacked into a
# sysroot by scripts/sysroot. Set ZARN_TRIPLET (arm-linux-gnueabihf, aarch64-linux-gnu), ZARN_DEBIAN_ARCH (armhf,
# arm64) and ZARN_SYSROOT. The programs run under qemu-user, which finds the sysroot's libraries first.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZARN_TRIPLET ZARN_DEBIAN_ARCH ZARN_SYSROOT)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${ZARN_TRIPLET})
set(CMAKE_C_COMPILER ${ZARN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZARN_TRIPLET}-g++)
set(CMAKE_SYSROOT ${ZARN_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE ${ZARN_TRIPLET})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The JVM that the tests start is the sysroot's; this machine's JDK builds the jars. The JVM finds its files from the
# path that it was loaded by, and qemu leads not every call on such a path into the sysroot, so scripts/test has it
# loaded by a path of this machine's file system: it sets LD_LIBRARY_PATH for the emulated programs in QEMU_SET_ENV.
set(JAVA_HOME ${ZARN_SYSROOT}/usr/lib/jvm/java-17-openjdk-${ZARN_DEBIAN_ARCH})
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR}-static -L ${ZARN_SYSROOT})
find_program(ZARN_HOST_JAVAC javac REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(REAL_PATH ${ZARN_HOST_JAVAC} hostJavac)
get_filename_component(hostJdk ${hostJavac} DIRECTORY)
foreach(tool java javac jar javadoc)
    string(TOUPPER ${tool} name)
    set(Java_${name}_EXECUTABLE ${hostJdk}/${tool} CACHE FILEPATH "")
endforeach()
