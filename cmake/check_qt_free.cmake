# Fails when a file of the Qt-free code names a Qt type, macro or namespace (QWidget,
# Q_OBJECT, Qt::...), even one only declared: those files must build without the toolkit.
# Run as: cmake -DFILES=a;b;... -DSTAMP=file -P check_qt_free.cmake
set(found "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "(^|[^A-Za-z0-9_])(Q[A-Z_][A-Za-z0-9_]*|Qt::)")
  foreach(line IN LISTS lines)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Qt names in the Qt-free code:${found}")
endif()
file(TOUCH "${STAMP}")
