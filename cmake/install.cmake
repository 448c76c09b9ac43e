# Installing Quirsel as a desktop program, and packaging it for Debian.
include(GNUInstallDirs)

set(QUIRSEL_APP_ID org.quirsel.quirsel)

# data/changelog is the one record of releases, in Debian's format: its
# newest entry gives the release date of the metainfo and the manual page,
# and it is installed as the package's changelog.
set(QUIRSEL_CHANGELOG ${PROJECT_SOURCE_DIR}/data/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUIRSEL_CHANGELOG})
file(STRINGS ${QUIRSEL_CHANGELOG} changelog_heading LIMIT_COUNT 1)
if(NOT changelog_heading MATCHES "^quirsel \\(([^)]+)\\) ")
    message(FATAL_ERROR "data/changelog does not start with a release: ${changelog_heading}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The newest release in data/changelog is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
file(STRINGS ${QUIRSEL_CHANGELOG} changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT changelog_trailer MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "data/changelog: no date in the newest entry's trailer: ${changelog_trailer}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month LESS 0)
    message(FATAL_ERROR "data/changelog: no month ${CMAKE_MATCH_2}")
endif()
math(EXPR month "${month} + 1")
if(month LESS 10)
    set(month 0${month})
endif()
if(day LESS 10)
    set(day 0${day})
endif()
set(QUIRSEL_RELEASE_DATE ${year}-${month}-${day})
# The project has no web site of its own yet: the metainfo points at these
# addresses, which a packager sets to where docs/images/ is published.
set(QUIRSEL_HOMEPAGE "https://quirsel.example.org" CACHE STRING "Home page named in the AppStream metainfo")
set(QUIRSEL_SCREENSHOT_BASE_URL "${QUIRSEL_HOMEPAGE}/screenshots" CACHE STRING
    "Where the screenshots of docs/images/ are published")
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
configure_file(data/quirsel.1.in ${PROJECT_BINARY_DIR}/doc/quirsel.1 @ONLY)
configure_file(data/quirsel.it.1.in ${PROJECT_BINARY_DIR}/doc/it/quirsel.1 @ONLY)
configure_file(${QUIRSEL_CHANGELOG} ${PROJECT_BINARY_DIR}/doc/changelog COPYONLY)

# The manual pages and the changelog, compressed as Debian wants them: at
# the highest level, without a name or a time stamp in the header.
find_program(QUIRSEL_GZIP gzip REQUIRED)
mark_as_advanced(QUIRSEL_GZIP)
set(doc_outputs)
foreach(doc quirsel.1 it/quirsel.1 changelog)
    set(copy ${PROJECT_BINARY_DIR}/doc/gz/${doc})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/doc/${doc} ${copy}
        COMMAND ${QUIRSEL_GZIP} -9nf ${copy}
        DEPENDS ${PROJECT_BINARY_DIR}/doc/${doc}
        VERBATIM)
    list(APPEND doc_outputs ${copy}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${doc_outputs})

install(TARGETS quirsel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program loses the compiler's notes in .comment too, as Debian's
# own packages do: CPack and `cmake --install --strip` run a plain strip.
if(CMAKE_OBJCOPY AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quirsel\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()
install(FILES data/${QUIRSEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${QUIRSEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS QUIRSEL_ICON_SIZES)
    install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/quirsel.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(QUIRSEL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quirsel)
install(FILES LICENSE DESTINATION ${QUIRSEL_DOCDIR} RENAME copyright)
install(FILES ${PROJECT_BINARY_DIR}/doc/gz/changelog.gz DESTINATION ${QUIRSEL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/doc/gz/quirsel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/doc/gz/it/quirsel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/it/man1)

find_package(Git QUIET)
configure_file(cmake/package_time.cmake.in ${PROJECT_BINARY_DIR}/package_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_time.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quirsel)
set(CPACK_PACKAGE_VENDOR "Quirsel developers")
set(CPACK_PACKAGE_CONTACT "Quirsel developers <quirsel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for radio and television technicians")
# One line of the control file each, within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quirsel converts decibels to voltage and power ratios and back, power"
    "levels between dBW, dBm and watts, and voltage levels between microvolts"
    "and dBuV, and estimates the effective radiated power of a transmitting"
    "station from its power, frequency, coaxial line, connectors and antenna"
    "gain. Its windows are in Italian; results are written with the decimal"
    "and grouping symbols of the user's locale.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build (cmake/debian/) packages for its target; dpkg-shlibdeps then
# reads the target's libraries (DEB_HOST_ARCH in the environment).
if(CMAKE_CROSSCOMPILING AND QUIRSEL_DEB_HOST_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUIRSEL_DEB_HOST_ARCH})
endif()
# Liberation Sans and Serif stand in for the fonts the windows are drawn for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)
