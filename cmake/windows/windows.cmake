# What a Windows build adds to the common one: a self-contained quirsel.exe
# (static Qt, static MinGW runtime) with its icon and version resource, the
# Liberation faces as application fonts, and the portable zip and installer
# (cmake --build <dir> --target windows-packages).
#
# QUIRSEL_HOST_BUILD: a build of this project for the build host; its
# render_icons draws the icon, since a cross build cannot run its own tools.
set(QUIRSEL_HOST_BUILD "" CACHE PATH "A host build of Quirsel whose tools run here")
enable_language(RC)

# A static Qt links a platform plugin only when asked: the desktop one for
# the program, the offscreen one for the headless tests and tools. The tests
# run under Wine (scripts/windows/test.sh sets it up).
set(QUIRSEL_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh)
include(${PROJECT_SOURCE_DIR}/cmake/executables.cmake)
function(quirsel_windows_import_plugins)
    quirsel_executables(programs ${PROJECT_SOURCE_DIR})
    foreach(target IN LISTS programs)
        # No MinGW runtime DLLs beside the exe.
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
        qt_import_plugins(${target} INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin)
        set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${QUIRSEL_WINE_RUN})
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quirsel_windows_import_plugins)

# The Liberation faces, for a Windows without the faces the layouts name.
set(QUIRSEL_LIBERATION_DIR /usr/share/fonts/truetype/liberation) # fonts-liberation, as on Linux
set(QUIRSEL_EMBEDDED_FONTS LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSerif-Regular.ttf)
set(font_files)
foreach(face IN LISTS QUIRSEL_EMBEDDED_FONTS)
    configure_file(${QUIRSEL_LIBERATION_DIR}/${face} ${PROJECT_BINARY_DIR}/fonts/${face} COPYONLY)
    list(APPEND font_files ${PROJECT_BINARY_DIR}/fonts/${face})
endforeach()
qt_add_resources(quirsel_shell quirsel_fonts PREFIX /fonts BASE ${PROJECT_BINARY_DIR}/fonts FILES ${font_files})
target_compile_definitions(quirsel_shell PRIVATE QUIRSEL_EMBEDDED_FONTS)

# The icon, in every size from 16 to 256 pixels, drawn as the program draws it.
if(NOT QUIRSEL_HOST_BUILD)
    message(FATAL_ERROR "Set QUIRSEL_HOST_BUILD to a host build of Quirsel (make windows does)")
endif()
set(QUIRSEL_ICO ${PROJECT_BINARY_DIR}/quirsel.ico)
add_custom_command(OUTPUT ${QUIRSEL_ICO}
    COMMAND ${QUIRSEL_HOST_BUILD}/tools/render_icons --ico ${QUIRSEL_ICO} 16 20 24 32 40 48 64 96 128 256
    DEPENDS ${QUIRSEL_HOST_BUILD}/tools/render_icons
    COMMENT "Drawing the program icon for Windows")
add_custom_target(quirsel_ico DEPENDS ${QUIRSEL_ICO})

string(REPLACE "." "," QUIRSEL_VERSION_COMMAS "${PROJECT_VERSION}.0")
set(QUIRSEL_PUBLISHER "Quirsel developers")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quirsel.rc.in ${PROJECT_BINARY_DIR}/quirsel.rc @ONLY)
target_sources(quirsel PRIVATE ${PROJECT_BINARY_DIR}/quirsel.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/quirsel.rc PROPERTIES OBJECT_DEPENDS ${QUIRSEL_ICO})
add_dependencies(quirsel quirsel_ico)
set_target_properties(quirsel PROPERTIES WIN32_EXECUTABLE ON)

# Suites written with GoogleTest: a cross build has no Windows GoogleTest
# installed, so it builds one from Debian's source (package googletest).
include(${PROJECT_SOURCE_DIR}/cmake/googletest-source.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
