# The browser build, with emscripten (scripts/web/build.sh, make web): the
# core, its suites, the fuzz corpus replays and the module of src/web/.
#
# GoogleTest is built from Debian's source, without threads (a program with
# threads needs every object built for shared memory).
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
include(${PROJECT_SOURCE_DIR}/cmake/googletest-source.cmake)

# Every program but the module runs under Node, CTest's crosscompiling
# emulator: with this machine's files (the corpus is read from the source
# folder), its exit status passed on, and memory that grows as a suite needs
# it (entries of a million characters).
set(QUIRSEL_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
include(${PROJECT_SOURCE_DIR}/cmake/executables.cmake)
function(quirsel_web_node_programs)
    quirsel_executables(programs ${PROJECT_SOURCE_DIR})
    foreach(target IN LISTS programs)
        get_target_property(module ${target} QUIRSEL_WEB_MODULE)
        if(NOT module)
            # The suites catch what the code under test throws
            # (EXPECT_ANY_THROW): emscripten catches only with -fexceptions.
            target_compile_options(${target} PRIVATE -fexceptions)
            target_link_options(${target} PRIVATE ${QUIRSEL_NODE_LINK_OPTIONS} -fexceptions)
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quirsel_web_node_programs)

# Node for what runs in the build: the emulator emcmake names, or the one
# on the path.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(QUIRSEL_NODE ${CMAKE_CROSSCOMPILING_EMULATOR})
else()
    find_program(QUIRSEL_NODE node REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIRSEL_NODE})
endif()
