# cmake -DXGETTEXT=... -DMSGCMP=... -DXGETTEXT_ARGS=... -DSOURCES=... -DJOIN_ARGS=... -DDESKTOP=x.desktop.in
#       -DMETAINFO=x.metainfo.xml.in -DPO=de.po -DPOT=out.pot -P check_po.cmake
# Fails where a text of the sources, the desktop entry or the AppStream data has no
# translation in PO (msgcmp names it).
execute_process(COMMAND ${XGETTEXT} ${XGETTEXT_ARGS} --output=${POT} ${SOURCES} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${XGETTEXT} ${JOIN_ARGS} --language=Desktop --output=${POT} ${DESKTOP} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${XGETTEXT} ${JOIN_ARGS} --language=appdata --output=${POT} ${METAINFO} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSGCMP} ${PO} ${POT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PO} lacks translations: cmake --build build --target update-po, then translate")
endif()
