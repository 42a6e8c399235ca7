# Checks that every source file under src/ includes only from its own layer
# and the layers below it:
#   core  QtCore only: no QtGui or QtWidgets header, nothing of forms, gui, app
#   forms nothing of gui or app
#   gui   nothing of cli or app
#   cli   QtCore only: nothing of forms, gui or app
#
# cmake -DSOURCE_DIR=<src> -DQT_HEADERS=<Qt's include folder> -P check_layers.cmake
#
# A Qt header belongs to QtGui or QtWidgets when that module's include folder
# holds it (<QColor> is QtGui/QColor), or when it is named with the module
# (<QtWidgets/QWidget>, <QtGui>).

foreach(required SOURCE_DIR QT_HEADERS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check_layers: ${required} is not set")
  endif()
endforeach()
foreach(module QtGui QtWidgets)
  if(NOT IS_DIRECTORY "${QT_HEADERS}/${module}")
    message(FATAL_ERROR "check_layers: no ${module} headers in ${QT_HEADERS}")
  endif()
endforeach()

# The include paths of the project's own layers that a layer must not use.
set(forbidden_core gui/ forms/ cli/ app/)
set(forbidden_forms gui/ cli/ app/)
set(forbidden_gui cli/ app/)
set(forbidden_cli forms/ gui/ app/)
set(forbidden_app)
# Whether a layer may use the Qt modules above QtCore.
set(qt_gui_allowed_core FALSE)
set(qt_gui_allowed_forms TRUE)
set(qt_gui_allowed_gui TRUE)
set(qt_gui_allowed_cli FALSE)
set(qt_gui_allowed_app TRUE)

function(is_qt_gui_header header result)
  set(found FALSE)
  foreach(module QtGui QtWidgets)
    if(header STREQUAL module OR header MATCHES "^${module}/")
      set(found TRUE)
    elseif(EXISTS "${QT_HEADERS}/${module}/${header}"
           AND NOT IS_DIRECTORY "${QT_HEADERS}/${module}/${header}")
      set(found TRUE)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

set(breaches)
set(files_checked 0)
foreach(layer core forms gui cli app)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${layer}")
    message(FATAL_ERROR "check_layers: no layer folder ${SOURCE_DIR}/${layer}")
  endif()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp"
       "${SOURCE_DIR}/${layer}/*.h.in")
  foreach(source IN LISTS sources)
    math(EXPR files_checked "${files_checked} + 1")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      foreach(prefix IN LISTS forbidden_${layer})
        if(header MATCHES "^${prefix}")
          list(APPEND breaches "${shown} (${layer}) includes ${header}")
        endif()
      endforeach()
      if(NOT qt_gui_allowed_${layer})
        is_qt_gui_header("${header}" gui_header)
        if(gui_header)
          list(APPEND breaches "${shown} (${layer}) includes the Qt GUI header ${header}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(files_checked EQUAL 0)
  message(FATAL_ERROR "check_layers: no source files found under ${SOURCE_DIR}")
endif()
if(breaches)
  list(JOIN breaches "\n  " shown)
  message(FATAL_ERROR "Includes that cross the layers:\n  ${shown}")
endif()
message(STATUS "check_layers: ${files_checked} files keep to their layers")
