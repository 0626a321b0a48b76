# What differs where the build is for another processor than this machine's.

# The file `emulator` in the build folder holds the words, one to a line, that run a program of this build on this
# machine: none but where the build is for another processor. The tests and sample/road/play read it.
set(words "")
if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\n" words)
    string(APPEND words "\n")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/emulator CONTENT "${words}")

# The programs that the build runs: the mirror generator and the packer. ${VEXA_MIRRORS} and ${VEXA_PACK} name them
# for a custom command, as its command and as what it depends on. A cross-build cannot run its own, and so makes them
# for this machine once, in the host preset's build, which its own build brings up to date.
if(NOT CMAKE_CROSSCOMPILING)
    set(VEXA_MIRRORS vexa-mirrors)
    set(VEXA_PACK vexa-pack)
    return()
endif()

set(host ${PROJECT_SOURCE_DIR}/build/host)
if(NOT EXISTS ${host}/build.ninja)
    # Without the cross-build's own way of finding libraries, which its toolchain file sets.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_SYSROOT_DIR
        ${CMAKE_COMMAND} --preset host WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
endif()
set(VEXA_MIRRORS ${host}/bin/vexa-mirrors)
set(VEXA_PACK ${host}/bin/vexa-pack)
add_custom_target(host-tools COMMAND ${CMAKE_COMMAND} --build ${host} --target vexa-mirrors vexa-pack
    BYPRODUCTS ${VEXA_MIRRORS} ${VEXA_PACK}
    COMMENT "Building the mirror generator and the packer for this machine")
