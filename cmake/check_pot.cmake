# cmake -DXGETTEXT=... -DMSGCMP=... -DXGETTEXT_ARGS=... -DSOURCES=... -DJOIN_ARGS=... -DDESKTOP=x.desktop.in
#       -DMETAINFO=x.metainfo.xml.in -DTEMPLATE=po/entropy-simulation.pot -DPOT=out.pot -P check_pot.cmake
# Fails where a text of the sources, the desktop entry or the AppStream data is not in the
# template the catalogues were made from: an English text was added or changed, and
# update-po has not yet brought the catalogues up to date, which marks each changed
# text's translation fuzzy until a translator has looked at it.
execute_process(COMMAND ${XGETTEXT} ${XGETTEXT_ARGS} --output=${POT} ${SOURCES} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${XGETTEXT} ${JOIN_ARGS} --language=Desktop --output=${POT} ${DESKTOP} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${XGETTEXT} ${JOIN_ARGS} --language=appdata --output=${POT} ${METAINFO} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSGCMP} --use-untranslated ${TEMPLATE} ${POT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEMPLATE} lacks the English texts above, added or changed since the catalogues were "
                      "made: cmake --build build --target update-po, then translate what it adds to po/*.po "
                      "or marks fuzzy there")
endif()
