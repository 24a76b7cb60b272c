# cmake -DMSGMERGE=msgmerge -DPOT=template.pot -DPO_FILES=a.po;b.po -P merge_po.cmake
# Brings every catalogue up to date with the texts of the template.
foreach(po IN LISTS PO_FILES)
  execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-wrap --no-location --sort-output ${po} ${POT}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
