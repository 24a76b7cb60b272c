# The catalogues of the program's texts in other languages than English: po/<language>.po,
# compiled with GNU gettext's msgfmt and embedded in the program by resources/ (see
# platform/translation.h).
#
#   cmake --build build --target update-po    extracts the texts from the sources into
#                                              po/entropy-simulation.pot (xgettext) and
#                                              merges them into every po/*.po (msgmerge)
find_program(ENTROPY_MSGFMT msgfmt REQUIRED)
find_program(ENTROPY_XGETTEXT xgettext)
find_program(ENTROPY_MSGMERGE msgmerge)
find_program(ENTROPY_MSGCMP msgcmp)

file(GLOB ENTROPY_PO_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(ENTROPY_LANGUAGES)
set(ENTROPY_MO_FILES)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/po)
foreach(po IN LISTS ENTROPY_PO_FILES)
  get_filename_component(language ${po} NAME_WE)
  set(mo ${PROJECT_BINARY_DIR}/po/${language}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${ENTROPY_MSGFMT} --check --output-file=${mo} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND ENTROPY_LANGUAGES ${language})
  list(APPEND ENTROPY_MO_FILES ${mo})
endforeach()

set(ENTROPY_CATALOGUES_SOURCE ${PROJECT_BINARY_DIR}/po/catalogues.cpp)
string(JOIN "," ENTROPY_LANGUAGE_LIST ${ENTROPY_LANGUAGES})
add_custom_command(OUTPUT ${ENTROPY_CATALOGUES_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${ENTROPY_CATALOGUES_SOURCE} -DMO_DIR=${PROJECT_BINARY_DIR}/po
          "-DLANGUAGES=${ENTROPY_LANGUAGE_LIST}" -P ${PROJECT_SOURCE_DIR}/cmake/embed_catalogues.cmake
  DEPENDS ${ENTROPY_MO_FILES} ${PROJECT_SOURCE_DIR}/cmake/embed_catalogues.cmake VERBATIM)
# The library that compiles the source (resources/) builds it through this target.
add_custom_target(catalogues DEPENDS ${ENTROPY_CATALOGUES_SOURCE})

# Where the texts are: every source of the program and its platform layer.
set(ENTROPY_POT ${PROJECT_SOURCE_DIR}/po/entropy-simulation.pot)
set(ENTROPY_XGETTEXT_ARGS --from-code=UTF-8 --language=C++ --keyword=tr --keyword=trArgs --keyword=N_ --keyword=shown
    --add-comments=TRANSLATORS: --no-location --sort-output --no-wrap --package-name=entropy-simulation
    --package-version=${PROJECT_VERSION})
list(TRANSFORM SIMULATIONS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/\\1/*.cpp" OUTPUT_VARIABLE ENTROPY_SIMULATION_TEXTS)
file(GLOB_RECURSE ENTROPY_TEXT_SOURCES RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/app/*.cpp ${ENTROPY_SIMULATION_TEXTS}
     ${PROJECT_SOURCE_DIR}/resources/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.cpp
     ${PROJECT_SOURCE_DIR}/platform/qt/*.cpp ${PROJECT_SOURCE_DIR}/platform/web/*.cpp)
list(SORT ENTROPY_TEXT_SOURCES)
# ... and the desktop entry's and the AppStream data's, which the build merges from the
# catalogues (cmake/packaging.cmake; po/LINGUAS names the languages).
set(ENTROPY_DESKTOP_TEMPLATE packaging/${ENTROPY_APP_ID}.desktop.in)
set(ENTROPY_METAINFO_TEMPLATE packaging/${ENTROPY_APP_ID}.metainfo.xml.in)
set(ENTROPY_XGETTEXT_JOIN_ARGS --join-existing --no-location --sort-output --no-wrap)
if(ENTROPY_XGETTEXT AND ENTROPY_MSGMERGE)
  add_custom_target(update-po
    COMMAND ${ENTROPY_XGETTEXT} ${ENTROPY_XGETTEXT_ARGS} --output=${ENTROPY_POT} ${ENTROPY_TEXT_SOURCES}
    COMMAND ${ENTROPY_XGETTEXT} ${ENTROPY_XGETTEXT_JOIN_ARGS} --language=Desktop --output=${ENTROPY_POT} ${ENTROPY_DESKTOP_TEMPLATE}
    COMMAND ${ENTROPY_XGETTEXT} ${ENTROPY_XGETTEXT_JOIN_ARGS} --language=appdata --output=${ENTROPY_POT} ${ENTROPY_METAINFO_TEMPLATE}
    COMMAND ${CMAKE_COMMAND} -DMSGMERGE=${ENTROPY_MSGMERGE} -DPOT=${ENTROPY_POT}
            "-DPO_FILES=${ENTROPY_PO_FILES}" -P ${PROJECT_SOURCE_DIR}/cmake/merge_po.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
endif()


# Every text of the sources has its translation in every catalogue, none of them fuzzy; and
# the catalogues were made from the texts as they are now, so that an English text changed
# since cannot keep its old translation.
if(ENTROPY_BUILD_TESTS AND ENTROPY_XGETTEXT AND ENTROPY_MSGCMP)
  add_test(NAME translations.template_current
    COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${ENTROPY_XGETTEXT} -DMSGCMP=${ENTROPY_MSGCMP}
            "-DXGETTEXT_ARGS=${ENTROPY_XGETTEXT_ARGS}" "-DSOURCES=${ENTROPY_TEXT_SOURCES}"
            "-DJOIN_ARGS=${ENTROPY_XGETTEXT_JOIN_ARGS}" -DDESKTOP=${ENTROPY_DESKTOP_TEMPLATE}
            -DMETAINFO=${ENTROPY_METAINFO_TEMPLATE} -DTEMPLATE=${ENTROPY_POT}
            -DPOT=${PROJECT_BINARY_DIR}/po/check-template.pot
            -P ${PROJECT_SOURCE_DIR}/cmake/check_pot.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  foreach(po IN LISTS ENTROPY_PO_FILES)
    get_filename_component(language ${po} NAME_WE)
    add_test(NAME translations.${language}_complete
      COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${ENTROPY_XGETTEXT} -DMSGCMP=${ENTROPY_MSGCMP}
              "-DXGETTEXT_ARGS=${ENTROPY_XGETTEXT_ARGS}" "-DSOURCES=${ENTROPY_TEXT_SOURCES}"
              "-DJOIN_ARGS=${ENTROPY_XGETTEXT_JOIN_ARGS}" -DDESKTOP=${ENTROPY_DESKTOP_TEMPLATE}
              -DMETAINFO=${ENTROPY_METAINFO_TEMPLATE}
              -DPO=${po} -DPOT=${PROJECT_BINARY_DIR}/po/check-${language}.pot
              -P ${PROJECT_SOURCE_DIR}/cmake/check_po.cmake
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endforeach()
endif()
