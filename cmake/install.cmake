# Installing Quirsel as a desktop program, and packaging it for Debian.
include(GNUInstallDirs)

set(QUIRSEL_APP_ID org.quirsel.quirsel)
set(QUIRSEL_RELEASE_DATE 2026-12-22)
# The project has no web site of its own yet: the metainfo points at these
# addresses, which a packager sets to where docs/ is published.
set(QUIRSEL_HOMEPAGE "https://quirsel.example.org" CACHE STRING "Home page named in the AppStream metainfo")
set(QUIRSEL_SCREENSHOT_BASE_URL "${QUIRSEL_HOMEPAGE}/screenshots" CACHE STRING
    "Where the screenshots of docs/ are published")
set(QUIRSEL_ICON_SIZES 16 22 24 32 48 64 128 256)

set(icon_source ${PROJECT_SOURCE_DIR}/data/icons/quirsel.svg)
set(icon_outputs)
foreach(size IN LISTS QUIRSEL_ICON_SIZES)
    list(APPEND icon_outputs ${PROJECT_BINARY_DIR}/icons/${size}x${size}/quirsel.png)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
    COMMAND render_icons ${PROJECT_BINARY_DIR}/icons ${QUIRSEL_ICON_SIZES}
    DEPENDS render_icons
    COMMENT "Rendering the program icon")
add_custom_target(icons ALL DEPENDS ${icon_outputs})

configure_file(data/${QUIRSEL_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${QUIRSEL_APP_ID}.metainfo.xml @ONLY)

install(TARGETS quirsel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${QUIRSEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${QUIRSEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS QUIRSEL_ICON_SIZES)
    install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/quirsel.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quirsel RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quirsel)
set(CPACK_PACKAGE_VENDOR "Quirsel developers")
set(CPACK_PACKAGE_CONTACT "Quirsel developers <quirsel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calcolatrice per tecnici radio e televisione")
set(CPACK_PACKAGE_DESCRIPTION "Quirsel converte decibel, livelli di potenza in dBW, dBm e watt, livelli di tensione in microvolt e dBµV, e calcola la potenza effettiva irradiata di una stazione trasmittente.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation Sans and Serif stand in for the fonts the windows are drawn for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)
