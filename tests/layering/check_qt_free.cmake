# Fails when a Qt header is included from a layer that must build without Qt.
# Usage: cmake -DSOURCE_DIR=<project root> -P check_qt_free.cmake
set(qt_free_layers numeric properties equilibrium design inputs results workbook)
# <QString>, <QtCore/QString>, <qcustomplot.h>, and the same in quotes.
set(qt_header "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>\"]*|qcustomplot\\.h)[>\"]")

set(offences "")
set(checked 0)
foreach(layer IN LISTS qt_free_layers)
  set(folder "${SOURCE_DIR}/src/${layer}")
  if(NOT IS_DIRECTORY "${folder}")
    continue() # a layer that does not exist yet has nothing to include
  endif()
  file(GLOB_RECURSE files "${folder}/*.h" "${folder}/*.hpp" "${folder}/*.cpp")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${file}" lines REGEX "${qt_header}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND offences "  ${shown}: ${line}\n")
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "No source files found under ${SOURCE_DIR}/src: the check looked in the wrong place")
endif()
if(offences)
  message(FATAL_ERROR "Qt headers in layers that must build without Qt:\n${offences}")
endif()
message(STATUS "${checked} files of the Qt-free layers include no Qt header")
