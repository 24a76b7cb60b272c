# Read by cpack once per generator, at packaging time.
# CPack's archives take their members' times from SOURCE_DATE_EPOCH (cmake/packaging.cmake).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ENTROPY_SOURCE_DATE_EPOCH})
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(ENTROPY_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT ENTROPY_DPKG_SHLIBDEPS)
    message(FATAL_ERROR
      "dpkg-shlibdeps not found: install Debian's dpkg-dev to build the package "
      "(it computes the package's library dependencies).")
  endif()
  if(NOT CPACK_ENTROPY_MANUAL_PAGE)
    message(FATAL_ERROR "help2man not found: install Debian's help2man and configure again "
                        "(it makes the package's manual page).")
  endif()
  if(NOT CPACK_ENTROPY_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
    message(FATAL_ERROR
      "The package installs into ${CPACK_PACKAGING_INSTALL_PREFIX}, this build into "
      "${CPACK_ENTROPY_INSTALL_PREFIX}: configure it with "
      "-DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX}.")
  endif()
endif()
