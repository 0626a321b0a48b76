find_package(CLI11 REQUIRED)
find_package(date REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Protobuf REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(Libraries REQUIRED IMPORTED_TARGET
    cpp-httplib egl freetype2 glesv2 libcurl liblz4 libzip lua5.4-c++ openal SDL2_image sdl2 sndfile zlib)

add_library(vexa_dependencies INTERFACE)
target_include_directories(vexa_dependencies INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
target_compile_definitions(vexa_dependencies INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(vexa_dependencies INTERFACE
    CLI11::CLI11 date::date fmt::fmt glm::glm nlohmann_json::nlohmann_json PkgConfig::Libraries
    protobuf::libprotobuf Threads::Threads)
