# GoogleTest built with the project from Debian's source (package googletest,
# /usr/src/googletest), for cross builds, which cannot take the library
# installed for this machine: Windows (cmake/windows/windows.cmake) and the
# browser (cmake/web/web.cmake). Gives GTest::gtest and GTest::gtest_main,
# which tests/CMakeLists.txt then takes as they are.
if(NOT TARGET GTest::gtest AND EXISTS /usr/src/googletest/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    if(NOT TARGET GTest::gtest) # older sources name no such targets
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    set(GTest_FOUND TRUE)
endif()
