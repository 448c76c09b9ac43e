# The portable zip and the installer of a Windows build:
# cmake --build <dir> --target windows-packages writes
# quirsel-<version>-win64.zip and quirsel-<version>-win64-setup.exe
# (scripts/windows/pack.sh packs them). The zip's folder is Quirsel, whatever
# the version: a newer zip unpacked where an older one was replaces its files.
set(QUIRSEL_PACKAGE_NAME quirsel-${PROJECT_VERSION}-win64)
set(QUIRSEL_ZIP_FOLDER Quirsel)
set(QUIRSEL_STAGE ${PROJECT_BINARY_DIR}/stage/${QUIRSEL_ZIP_FOLDER})
set(QUIRSEL_ZIP ${PROJECT_BINARY_DIR}/${QUIRSEL_PACKAGE_NAME}.zip)
set(QUIRSEL_SETUP ${PROJECT_BINARY_DIR}/${QUIRSEL_PACKAGE_NAME}-setup.exe)

# The Qt inside, as its build script recorded it.
set(QUIRSEL_QT_VERSION ${Qt6_VERSION})
set(QUIRSEL_QT_DEBIAN_VERSION "(not recorded: a Qt built elsewhere)")
if(EXISTS ${QT6_INSTALL_PREFIX}/quirsel-qt.stamp)
    file(STRINGS ${QT6_INSTALL_PREFIX}/quirsel-qt.stamp stamp LIMIT_COUNT 1)
    string(REGEX REPLACE "^qt6-base ([^ ]+).*" "\\1" QUIRSEL_QT_DEBIAN_VERSION "${stamp}")
endif()
execute_process(COMMAND dpkg-query -W -f=\${Version} fonts-liberation
                OUTPUT_VARIABLE QUIRSEL_FONTS_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quirsel.nsi.in ${PROJECT_BINARY_DIR}/quirsel.nsi @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/COPYRIGHT.txt.in ${PROJECT_BINARY_DIR}/COPYRIGHT.txt @ONLY)

add_custom_command(OUTPUT ${QUIRSEL_ZIP} ${QUIRSEL_SETUP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/stage
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIRSEL_STAGE}
    COMMAND ${CMAKE_STRIP} -o ${QUIRSEL_STAGE}/quirsel.exe $<TARGET_FILE:quirsel>
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/COPYRIGHT.txt ${QUIRSEL_STAGE}/COPYRIGHT.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${QUIRSEL_STAGE}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/LGPL-3 ${QUIRSEL_STAGE}/LGPL-3.txt
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/GPL-3 ${QUIRSEL_STAGE}/GPL-3.txt
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/GPL-2 ${QUIRSEL_STAGE}/GPL-2.txt
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-liberation/copyright ${QUIRSEL_STAGE}/FONTS-LICENSE.txt
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows/pack.sh ${PROJECT_BINARY_DIR}/stage ${QUIRSEL_ZIP_FOLDER}
            ${QUIRSEL_ZIP} ${QUIRSEL_SETUP} ${PROJECT_BINARY_DIR}/quirsel.nsi ${QUIRSEL_ICO}
    DEPENDS quirsel ${QUIRSEL_ICO} ${PROJECT_BINARY_DIR}/quirsel.nsi ${PROJECT_BINARY_DIR}/COPYRIGHT.txt
            ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/scripts/windows/pack.sh
    COMMENT "Packing ${QUIRSEL_PACKAGE_NAME}.zip and ${QUIRSEL_PACKAGE_NAME}-setup.exe"
    VERBATIM)
add_custom_target(windows-packages DEPENDS ${QUIRSEL_ZIP} ${QUIRSEL_SETUP})
