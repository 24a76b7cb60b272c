# Read by cpack once per generator, at packaging time.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(ENTROPY_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT ENTROPY_DPKG_SHLIBDEPS)
    message(FATAL_ERROR
      "dpkg-shlibdeps not found: install Debian's dpkg-dev to build the package "
      "(it computes the package's library dependencies).")
  endif()
endif()
