# A simulation includes only its own folder, the table's and the run's headers
# (app/simulation/), the platform and the resources: nothing from app/ above them.
# Run with -DFILES=... (the simulations' sources) and -DSTAMP=file.
set(bad "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"app/")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "\"app/simulation/")
      string(APPEND bad "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "A simulation includes from app/ above app/simulation/:${bad}")
endif()
file(TOUCH ${STAMP})
