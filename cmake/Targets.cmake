# Every source file under the given folders.
function(vexa_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${files} PARENT_SCOPE)
endfunction()

function(vexa_configure target)
    target_link_libraries(${target} PUBLIC vexa_dependencies)
    target_compile_options(${target} PRIVATE ${VEXA_WARNINGS})
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
endfunction()

# Classes register themselves and nothing refers to most of them, so an archive would drop them. A library here
# is a set of object files, all of which go into every program that links it, directly or not.
function(vexa_library target)
    add_library(${target} OBJECT ${ARGN})
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}>)
    vexa_configure(${target})
endfunction()

function(vexa_program target)
    add_executable(${target} ${ARGN})
    vexa_configure(${target})
endfunction()
