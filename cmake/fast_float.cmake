# fast_float, the number reader's decimal conversion (Debian's header-only
# libfast-float-dev): the target quirsel_fast_float gives its include folder.
#
# The header is installed for this machine, in /usr/include. A native build
# takes it there. A cross compiler (MinGW-w64, emscripten) searches only its
# own system root, and must not be given this machine's /usr/include: it
# gets a copy of the header's folder alone in the build tree.
# The cross toolchains search their own system root only; the host's
# folders are named for them.
find_path(QUIRSEL_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
          PATHS /usr/local/include /usr/include NO_CMAKE_FIND_ROOT_PATH
          DOC "The folder that holds fast_float/fast_float.h (libfast-float-dev)")
if(NOT QUIRSEL_FAST_FLOAT_INCLUDE_DIR)
    message(FATAL_ERROR "fast_float/fast_float.h not found: install libfast-float-dev")
endif()
add_library(quirsel_fast_float INTERFACE)
if(CMAKE_CROSSCOMPILING)
    file(COPY ${QUIRSEL_FAST_FLOAT_INCLUDE_DIR}/fast_float DESTINATION ${PROJECT_BINARY_DIR}/fast_float)
    target_include_directories(quirsel_fast_float SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/fast_float)
else()
    target_include_directories(quirsel_fast_float SYSTEM INTERFACE ${QUIRSEL_FAST_FLOAT_INCLUDE_DIR})
endif()
