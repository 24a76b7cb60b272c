# Installation and the Debian package.
#
#   cmake --install build [--prefix DIR]    program, desktop entry, icon, AppStream data,
#                                            manual page, guide, copyright and changelog
#   (cd build && cpack -G DEB)               entropy-simulation_<version>_<arch>.deb
#
# The package's build is configured with -DCMAKE_INSTALL_PREFIX=/usr, where the package
# puts the files: the program names its guide's installed path. Its library dependencies
# are computed by dpkg-shlibdeps (Debian's dpkg-dev), its manual page made by help2man.

set(ENTROPY_MAINTAINER "Entropy Simulation developers <entropy-simulation@example.org>"
    CACHE STRING "The package's maintainer, \"Name <address>\": whoever publishes the package")
set(ENTROPY_SCREENSHOT_URL "${ENTROPY_HOMEPAGE}/images"
    CACHE STRING "Where the AppStream screenshots (docs/images/*.png) are published")

set(ENTROPY_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ENTROPY_GENERATED_DIR ${PROJECT_BINARY_DIR}/packaging)

# The changelog's latest entry names this version and its release date.
file(STRINGS ${ENTROPY_PACKAGING_DIR}/changelog.in ENTROPY_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ENTROPY_CHANGELOG_TOP MATCHES "^entropy-simulation \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in: its latest entry is not for version ${PROJECT_VERSION}")
endif()

# The desktop entry and the AppStream data in English and in every language of po/LINGUAS,
# their texts merged from the catalogues by msgfmt.
set(ENTROPY_DESKTOP ${ENTROPY_GENERATED_DIR}/${ENTROPY_APP_ID}.desktop)
set(ENTROPY_METAINFO ${ENTROPY_GENERATED_DIR}/${ENTROPY_APP_ID}.metainfo.xml)
set(ENTROPY_METAINFO_ENGLISH ${ENTROPY_GENERATED_DIR}/${ENTROPY_APP_ID}.metainfo.xml.in)
configure_file(${ENTROPY_PACKAGING_DIR}/${ENTROPY_APP_ID}.metainfo.xml.in ${ENTROPY_METAINFO_ENGLISH} @ONLY)
add_custom_command(OUTPUT ${ENTROPY_DESKTOP}
  COMMAND ${ENTROPY_MSGFMT} --desktop --template=${ENTROPY_PACKAGING_DIR}/${ENTROPY_APP_ID}.desktop.in
          -d ${PROJECT_SOURCE_DIR}/po --output-file=${ENTROPY_DESKTOP}
  DEPENDS ${ENTROPY_PACKAGING_DIR}/${ENTROPY_APP_ID}.desktop.in ${ENTROPY_PO_FILES} ${PROJECT_SOURCE_DIR}/po/LINGUAS
  VERBATIM)
add_custom_command(OUTPUT ${ENTROPY_METAINFO}
  COMMAND ${ENTROPY_MSGFMT} --xml --language=MetaInfo --template=${ENTROPY_METAINFO_ENGLISH}
          -d ${PROJECT_SOURCE_DIR}/po --output-file=${ENTROPY_METAINFO}
  DEPENDS ${ENTROPY_METAINFO_ENGLISH} ${ENTROPY_PO_FILES} ${PROJECT_SOURCE_DIR}/po/LINGUAS
  VERBATIM)
add_custom_target(metadata ALL DEPENDS ${ENTROPY_DESKTOP} ${ENTROPY_METAINFO})
configure_file(${ENTROPY_PACKAGING_DIR}/copyright.in ${ENTROPY_GENERATED_DIR}/copyright @ONLY)
configure_file(${ENTROPY_PACKAGING_DIR}/changelog.in ${ENTROPY_GENERATED_DIR}/changelog @ONLY)
set(ENTROPY_INSTALLED_GUIDE_DIR ${CMAKE_INSTALL_PREFIX}/${ENTROPY_GUIDE_DIR})
set(ENTROPY_INSTALLED_MP4_MODULE ${CMAKE_INSTALL_PREFIX}/${ENTROPY_PRIVATE_LIBDIR}/entropy-simulation-mp4.so)
configure_file(${ENTROPY_PACKAGING_DIR}/entropy-simulation.h2m ${ENTROPY_GENERATED_DIR}/entropy-simulation.h2m @ONLY)

install(FILES ${ENTROPY_DESKTOP}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ENTROPY_PACKAGING_DIR}/${ENTROPY_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ENTROPY_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The teachers' guide with its screenshots; images/ stays beside guide.md so its links hold.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/
        DESTINATION ${ENTROPY_GUIDE_DIR}
        FILES_MATCHING PATTERN "guide*.md" PATTERN "*.png")
install(FILES ${ENTROPY_GENERATED_DIR}/copyright DESTINATION ${ENTROPY_DOC_DIR})
# The catalogues also where the system keeps them, so that software centres count the
# program's languages (the AppStream data's <translation>); the program itself reads the
# copies it carries.
foreach(mo IN LISTS ENTROPY_MO_FILES)
  get_filename_component(language ${mo} NAME_WE)
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES RENAME entropy-simulation.mo)
endforeach()

# Compressed as Debian wants them (gzip -9n: no name, no time stamp).
find_program(ENTROPY_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${ENTROPY_GENERATED_DIR}/changelog.gz
  COMMAND ${ENTROPY_GZIP} -9nc ${ENTROPY_GENERATED_DIR}/changelog > ${ENTROPY_GENERATED_DIR}/changelog.gz
  DEPENDS ${ENTROPY_GENERATED_DIR}/changelog VERBATIM)
set(ENTROPY_PACKAGE_FILES ${ENTROPY_GENERATED_DIR}/changelog.gz)
install(FILES ${ENTROPY_GENERATED_DIR}/changelog.gz DESTINATION ${ENTROPY_DOC_DIR})

# The manual page, made from the program's --help and --version.
find_program(ENTROPY_HELP2MAN help2man)
if(ENTROPY_HELP2MAN AND NOT CMAKE_CROSSCOMPILING AND NOT EMSCRIPTEN)
  set(ENTROPY_MANUAL_PAGE ${ENTROPY_GENERATED_DIR}/entropy-simulation.1)
  add_custom_command(OUTPUT ${ENTROPY_MANUAL_PAGE}.gz
    COMMAND ${CMAKE_COMMAND} -E env LANGUAGE= LC_ALL=C.UTF-8
            ${ENTROPY_HELP2MAN} --no-info --section=1
            "--name=teaching simulations of entropy and the Boltzmann distribution"
            --include=${ENTROPY_GENERATED_DIR}/entropy-simulation.h2m
            --output=${ENTROPY_MANUAL_PAGE} $<TARGET_FILE:entropy-simulation>
    COMMAND ${ENTROPY_GZIP} -9nf ${ENTROPY_MANUAL_PAGE}
    DEPENDS entropy-simulation ${ENTROPY_GENERATED_DIR}/entropy-simulation.h2m VERBATIM)
  list(APPEND ENTROPY_PACKAGE_FILES ${ENTROPY_MANUAL_PAGE}.gz)
  install(FILES ${ENTROPY_MANUAL_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_ENTROPY_MANUAL_PAGE ON)
else()
  message(STATUS "help2man not found: no manual page (Debian's help2man makes it)")
  set(CPACK_ENTROPY_MANUAL_PAGE OFF)
endif()
add_custom_target(package-files ALL DEPENDS ${ENTROPY_PACKAGE_FILES})

# The metadata checks run only where Debian's desktop-file-utils and appstream are installed.
if(ENTROPY_BUILD_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    # desktop-file-validate passes hints too; the entry is to have none.
    add_test(NAME packaging.desktop_entry
             COMMAND ${DESKTOP_FILE_VALIDATE} ${ENTROPY_DESKTOP})
    set_tests_properties(packaging.desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION ".+")
  endif()
  if(APPSTREAMCLI)
    add_test(NAME packaging.metainfo
             COMMAND ${APPSTREAMCLI} validate --pedantic --no-net ${ENTROPY_METAINFO})
    # Pedantic: any remark at all (E, W, I or P) fails.
    set_tests_properties(packaging.metainfo PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)[EWIP]: ")
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME entropy-simulation)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Entropy Simulation developers")
set(CPACK_PACKAGE_CONTACT "${ENTROPY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching simulations of entropy and the Boltzmann distribution")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program for statistical-physics courses, with two simulations.\n"
    "The entropy simulation lets 20 energy quanta hop between two systems of 20\n"
    "and 60 cells and shows the energy, entropy and temperature of each system\n"
    "and the entropy curves over time, with an optional demon that drives the\n"
    "energy back. The Boltzmann distribution simulation lets 80 particles pass\n"
    "quanta to their neighbours and shows the level occupation, its mean, an\n"
    "exponential fit and the temperature derived from it.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ENTROPY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ENTROPY_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its fonts through fontconfig; the program draws its canvas texts in DejaVu Sans
# Condensed (fonts-dejavu-extra) and its dialogs in DejaVu Sans. The platform plugins
# that libqt6gui6 does not carry itself come only as its Recommends. The toolkit's own
# texts in German (the menus' "Strg+Q" and "Leertaste", the file and print dialogs) come
# from qt6-translations-l10n.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, qt6-qpa-plugins, qt6-translations-l10n")
# Native windows on a Wayland desktop (without it the program runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# The time of every file and archive member in the package: SOURCE_DATE_EPOCH where the
# build sets it, else the time of the sources' last commit, else the release date; so that
# two builds of the same sources give the same package, byte for byte.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENTROPY_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE ENTROPY_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT ENTROPY_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d ${ENTROPY_RELEASE_DATE} +%s
                    OUTPUT_VARIABLE ENTROPY_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
endif()
set(CPACK_ENTROPY_SOURCE_DATE_EPOCH ${ENTROPY_SOURCE_DATE_EPOCH})

# Stops cpack with a clear message where a tool is missing or the build's prefix is
# not the package's.
set(CPACK_ENTROPY_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${ENTROPY_PACKAGING_DIR}/cpack-config.cmake)

include(CPack)
