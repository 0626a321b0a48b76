# Configures fresh builds with the arm64 toolchain, each without something that a cross-build needs, and expects each
# to stop at once with a message that names what is missing.
#
#   cmake -DSOURCE=<repository> -DWORK=<a folder to use> -P Arm64Toolchain.cmake

file(REMOVE_RECURSE ${WORK})
file(STRINGS ${SOURCE}/packages-arm64.txt packages REGEX "^[a-z].*:arm64$")
list(TRANSFORM packages REPLACE ":arm64$" "")

# Expects the configure to fail with every one of the texts in its output.
function(expect_refusal name root)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${WORK}/bin
        ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/${name} -G Ninja
        --toolchain ${SOURCE}/cmake/Arm64Toolchain.cmake -DVEXA_SYSROOT=${root} -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(FATAL_ERROR "${name}: the configure went through\n${output}")
    endif()
    string(REGEX REPLACE "[ \n]+" " " flat "${output}")
    foreach(text IN LISTS ARGN)
        string(FIND "${flat}" "${text}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${name}: no \"${text}\" in\n${output}")
        endif()
    endforeach()
endfunction()

# A root that has only some of the packages names the others, and the step that unpacks them.
set(some ${packages})
list(FILTER some EXCLUDE REGEX "^libsdl2-dev$|^libgtest-dev$")
list(JOIN some "\n" lines)
file(WRITE ${WORK}/partial/.packages "${lines}\n")
expect_refusal(partial ${WORK}/partial "libsdl2-dev" "libgtest-dev" "missing from ${WORK}/partial"
    "tools/install-packages packages-arm64.txt")
expect_refusal(none ${WORK}/none "libc6-dev" "libstdc++-12-dev" "libsdl2-dev" "missing from ${WORK}/none")

# With every package, but nowhere to find the emulator.
list(JOIN packages "\n" lines)
file(WRITE ${WORK}/whole/.packages "${lines}\n")
expect_refusal(emulator ${WORK}/whole "qemu-aarch64 is missing" "qemu-user")
