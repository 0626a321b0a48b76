# Builds for 64-bit ARM Linux on another machine, against the root that `tools/install-packages packages-arm64.txt`
# unpacks, and runs the programs under user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../build/sysroot-arm64 ABSOLUTE)
set(VEXA_SYSROOT ${root} CACHE PATH "The root of the arm64 packages")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEXA_SYSROOT)

# What the root lacks is named here, before the compiler's checks would fail on it in a less telling way.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../packages-arm64.txt wanted REGEX "^[a-z].*:arm64$")
list(TRANSFORM wanted REPLACE ":arm64$" "")
set(present "")
if(EXISTS ${VEXA_SYSROOT}/.packages)
    file(STRINGS ${VEXA_SYSROOT}/.packages present)
endif()
list(REMOVE_ITEM wanted ${present})
if(wanted)
    list(JOIN wanted " " wanted)
    message(FATAL_ERROR "The arm64 packages ${wanted} are missing from ${VEXA_SYSROOT}. "
                        "`tools/install-packages packages-arm64.txt` unpacks them there.")
endif()

find_program(VEXA_EMULATOR qemu-aarch64)
if(NOT VEXA_EMULATOR)
    message(FATAL_ERROR "The emulator qemu-aarch64 is missing, which runs the tests: it is in the package qemu-user.")
endif()
# It looks up the dynamic loader and every library below the root first.
set(CMAKE_CROSSCOMPILING_EMULATOR ${VEXA_EMULATOR} -L ${VEXA_SYSROOT})

set(CMAKE_SYSROOT ${VEXA_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${VEXA_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${VEXA_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VEXA_SYSROOT})

# The linker of the C++ tools knows only this machine's processor.
set(CMAKE_SHARED_LINKER_FLAGS_INIT -fuse-ld=mold)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -fuse-ld=mold)
find_program(CMAKE_AR llvm-ar-19)
find_program(CMAKE_RANLIB llvm-ranlib-19)
