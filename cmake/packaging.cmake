# Installation and the Debian package.
#
#   cmake --install build [--prefix DIR]    program, desktop entry, icon, AppStream data, guide
#   (cd build && cpack -G DEB)               entropy-simulation_<version>_<arch>.deb
#   cmake --build build --target package     the same
#
# The package's library dependencies are computed by dpkg-shlibdeps (Debian's dpkg-dev).

include(GNUInstallDirs)

set(ENTROPY_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
set(ENTROPY_DOCS_DIR ${CMAKE_CURRENT_LIST_DIR}/../docs)

install(FILES ${ENTROPY_PACKAGING_DIR}/entropy-simulation.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ENTROPY_PACKAGING_DIR}/entropy-simulation.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ENTROPY_PACKAGING_DIR}/io.github.entropy_simulation.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The teachers' guide with its screenshots; images/ stays beside guide.md so its links hold.
install(DIRECTORY ${ENTROPY_DOCS_DIR}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/entropy-simulation
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

# The metadata checks run only where Debian's desktop-file-utils and appstream are installed.
if(ENTROPY_BUILD_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME packaging.desktop_entry
             COMMAND ${DESKTOP_FILE_VALIDATE} ${ENTROPY_PACKAGING_DIR}/entropy-simulation.desktop)
  endif()
  if(APPSTREAMCLI)
    add_test(NAME packaging.metainfo
             COMMAND ${APPSTREAMCLI} validate --no-net
                     ${ENTROPY_PACKAGING_DIR}/io.github.entropy_simulation.metainfo.xml)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME entropy-simulation)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Entropy Simulation developers")
set(CPACK_PACKAGE_CONTACT "Entropy Simulation developers <noreply@localhost>")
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its fonts through fontconfig; the program draws its canvas texts in DejaVu Sans
# Condensed (fonts-dejavu-extra) and its dialogs in DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")

# Stops cpack with a clear message where dpkg-shlibdeps is missing: CPack would
# otherwise build a package without its library dependencies.
set(CPACK_PROJECT_CONFIG_FILE ${ENTROPY_PACKAGING_DIR}/cpack-config.cmake)

include(CPack)
