# Shared build rules: warnings, sanitizers, third-party targets, and one library a folder.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

add_library(vesk_options INTERFACE)
target_compile_options(vesk_options INTERFACE -Wall -Wextra -Wpedantic -Werror -Wno-nullability-extension
                                              -Wno-gnu-zero-variadic-macro-arguments -fno-fast-math)
# The precompiled header carries no time stamp, so the compiler cache can reuse what it was built with.
target_compile_options(vesk_options INTERFACE "SHELL:-Xclang -fno-pch-timestamp")
target_include_directories(vesk_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(vesk_options INTERFACE VESK_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets"
                                                  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(VESK_SANITIZE)
    # -O1 as the sanitizers' own guides advise: unoptimised, the maths templates alone made a simulated drive take
    # ten times as long, and the checks are the same.
    target_compile_options(vesk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined -O1)
    target_link_options(vesk_options INTERFACE -fsanitize=address,undefined)
endif()

# Third-party libraries, each behind one imported target.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_library(ESPEAK_NG_LIB espeak-ng REQUIRED)
find_path(ESPEAK_NG_INCLUDE espeak-ng/speak_lib.h REQUIRED)
add_library(espeak_ng INTERFACE)
target_link_libraries(espeak_ng INTERFACE ${ESPEAK_NG_LIB})
target_include_directories(espeak_ng INTERFACE ${ESPEAK_NG_INCLUDE})
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)

# vesk_library(NAME [DEPS target...])
# Every .cpp in the calling folder (not its sub-folders that have a CMakeLists of their own) makes one library.
function(vesk_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list ${nested})
        get_filename_component(dir ${list} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${dir}/")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC vesk_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE vesk_options ${ARG_DEPS})
    endif()
endfunction()

# vesk_tests(NAME [DEPS target...]): every .cpp in the calling folder is one GoogleTest executable.
function(vesk_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE vesk_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endfunction()

# Adds every direct sub-folder that has a CMakeLists.
function(vesk_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
