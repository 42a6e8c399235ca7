# Checks that every source file under src/ includes only from its own layer
# and the layers below it:
#   core   QtCore only: no QtGui, QtWidgets or QtNetwork header, nothing of
#          remote, forms, gui, cli, app
#   remote QtCore and QtNetwork: no QtGui or QtWidgets header, nothing of
#          forms, gui, cli, app
#   forms  no QtNetwork header, nothing of remote, gui, cli or app
#   gui    nothing of cli or app
#   cli    QtCore and QtNetwork: nothing of forms, gui or app
# that inside core each folder includes only from its own folder and those
# below it (core_folders, lowest first; the files at core's top sit below
# every folder and include none), and that no core test links the windows.
# Each breach is named with its file and line.
#
# cmake -DSOURCE_DIR=<src> -DQT_HEADERS=<Qt's include folder>
#       [-DTEST_LINKS=<tests/test_links.txt of the build>] -P check_layers.cmake
#
# A Qt header belongs to a module when that module's include folder holds it
# (<QColor> is QtGui/QColor), or when it is named with the module
# (<QtWidgets/QWidget>, <QtGui>).

cmake_policy(VERSION 3.21) # if(... IN_LIST ...), empty list elements kept

foreach(required SOURCE_DIR QT_HEADERS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check_layers: ${required} is not set")
  endif()
endforeach()
foreach(module QtGui QtWidgets QtNetwork)
  if(NOT IS_DIRECTORY "${QT_HEADERS}/${module}")
    message(FATAL_ERROR "check_layers: no ${module} headers in ${QT_HEADERS}")
  endif()
endforeach()

# The include paths of the project's own layers that a layer must not use.
set(forbidden_core gui/ forms/ remote/ cli/ app/)
set(forbidden_remote gui/ forms/ cli/ app/)
set(forbidden_forms gui/ remote/ cli/ app/)
set(forbidden_gui cli/ app/)
set(forbidden_cli forms/ gui/ app/)
set(forbidden_app)
# The folders of core, lowest first: a file in one of them includes only
# from its own folder and those before it. A file at core's top (the
# program's identity, the message texts) is below them all.
#   system    the system's files: names, replacement, the steps of a save
#   engine    what the server's console does with a file's text
#   values    what a value is: its form, its kind, numbers, rules, defaults
#   titles    the two titles' tables and what tells their configs apart
#   settings  the settings of a title: kinds, rotation, changes, findings
#   document  a config file read, written, edited in place and saved
set(core_folders system engine values titles settings document)
# Whether a layer may use the Qt modules of windows (QtGui, QtWidgets), and
# the network (QtNetwork).
set(qt_gui_allowed_core FALSE)
set(qt_gui_allowed_remote FALSE)
set(qt_gui_allowed_forms TRUE)
set(qt_gui_allowed_gui TRUE)
set(qt_gui_allowed_cli FALSE)
set(qt_gui_allowed_app TRUE)
set(qt_network_allowed_core FALSE)
set(qt_network_allowed_remote TRUE)
set(qt_network_allowed_forms FALSE)
set(qt_network_allowed_gui TRUE)
set(qt_network_allowed_cli TRUE)
set(qt_network_allowed_app TRUE)

# is_qt_header(HEADER RESULT MODULE...): whether HEADER belongs to one of the
# Qt modules.
function(is_qt_header header result)
  set(found FALSE)
  foreach(module ${ARGN})
    if(header STREQUAL module OR header MATCHES "^${module}/")
      set(found TRUE)
    elseif(EXISTS "${QT_HEADERS}/${module}/${header}"
           AND NOT IS_DIRECTORY "${QT_HEADERS}/${module}/${header}")
      set(found TRUE)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# include_line(SOURCE LINE RESULT): the number of the first line of SOURCE
# that reads LINE.
function(include_line source line result)
  file(READ "${source}" content)
  string(FIND "${content}" "${line}" offset)
  string(SUBSTRING "${content}" 0 ${offset} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR number "${count} + 1")
  set(${result} ${number} PARENT_SCOPE)
endfunction()

# core_rank(PATH RESULT): the place in core_folders of the folder of PATH,
# a path inside core; -1 for a file at core's top, and NONE for a folder
# that is not in the order.
function(core_rank path result)
  set(rank -1)
  if(path MATCHES "^([^/]+)/")
    list(FIND core_folders "${CMAKE_MATCH_1}" rank)
    if(rank EQUAL -1)
      set(rank NONE)
    endif()
  endif()
  set(${result} ${rank} PARENT_SCOPE)
endfunction()

set(breaches)
set(files_checked 0)
foreach(layer core remote forms gui cli app)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${layer}")
    message(FATAL_ERROR "check_layers: no layer folder ${SOURCE_DIR}/${layer}")
  endif()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp"
       "${SOURCE_DIR}/${layer}/*.h.in")
  foreach(source IN LISTS sources)
    math(EXPR files_checked "${files_checked} + 1")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    set(place "${layer}")
    if(layer STREQUAL "core")
      file(RELATIVE_PATH in_core "${SOURCE_DIR}/core" "${source}")
      core_rank("${in_core}" rank)
      if(rank STREQUAL "NONE")
        list(JOIN core_folders ", " order)
        list(APPEND breaches "${shown} is in no folder of core's order (${order})")
      elseif(rank GREATER -1)
        list(GET core_folders ${rank} folder)
        set(place "core/${folder}")
      endif()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      set(found)
      foreach(prefix IN LISTS forbidden_${layer})
        if(header MATCHES "^${prefix}")
          list(APPEND found "includes ${header}")
        endif()
      endforeach()
      if(NOT qt_gui_allowed_${layer})
        is_qt_header("${header}" gui_header QtGui QtWidgets)
        if(gui_header)
          list(APPEND found "includes the Qt GUI header ${header}")
        endif()
      endif()
      if(NOT qt_network_allowed_${layer})
        is_qt_header("${header}" network_header QtNetwork)
        if(network_header)
          list(APPEND found "includes the Qt network header ${header}")
        endif()
      endif()
      if(layer STREQUAL "core" AND NOT rank STREQUAL "NONE" AND header MATCHES "^core/(.+)$")
        core_rank("${CMAKE_MATCH_1}" header_rank)
        if(header_rank STREQUAL "NONE" OR header_rank GREATER rank)
          list(APPEND found "includes ${header}, a folder above its own")
        endif()
      endif()
      if(found)
        include_line("${source}" "${line}" number)
        foreach(what IN LISTS found)
          list(APPEND breaches "${shown}:${number} (${place}) ${what}")
        endforeach()
      endif()
    endforeach()
  endforeach()
endforeach()

if(files_checked EQUAL 0)
  message(FATAL_ERROR "check_layers: no source files found under ${SOURCE_DIR}")
endif()

# The tests. Reading a test's CMakeLists.txt would miss a library that comes
# through another one (a core test linking tarnex_gui gets the widgets as
# surely as one linking the windows' test support), so the build writes, for
# each test, every library that CMake hands to its linker: the libraries it
# names and, in turn, those that they link (tests/CMakeLists.txt, one line
# per test: NAME|FOLDER|KIND|LIBRARY,LIBRARY,...). A test is a core test
# unless it is declared WINDOWS; a core test links none of the libraries
# below, and a test in tests/core is always a core test.
set(window_libraries tarnex_test_support_gui tarnex_app tarnex_gui tarnex_forms Qt6::Widgets Qt6::Gui)
set(tests_checked 0)
if(DEFINED TEST_LINKS)
  if(NOT EXISTS "${TEST_LINKS}")
    message(FATAL_ERROR "check_layers: no list of the tests' libraries at ${TEST_LINKS}")
  endif()
  file(STRINGS "${TEST_LINKS}" tests)
  foreach(test IN LISTS tests)
    math(EXPR tests_checked "${tests_checked} + 1")
    string(REPLACE "|" ";" fields "${test}")
    list(GET fields 0 name)
    list(GET fields 1 folder)
    list(GET fields 2 kind)
    list(LENGTH fields count)
    set(libraries)
    if(count GREATER 3)
      list(GET fields 3 libraries)
      string(REPLACE "," ";" libraries "${libraries}")
    endif()
    if(folder STREQUAL "core" AND NOT kind STREQUAL "core")
      list(APPEND breaches "tests/core/${name} is declared a test of the windows")
    endif()
    if(kind STREQUAL "core")
      foreach(library IN LISTS window_libraries)
        if(library IN_LIST libraries)
          list(APPEND breaches "the core test ${folder}/${name} links ${library}")
        endif()
      endforeach()
    endif()
  endforeach()
  if(tests_checked EQUAL 0)
    message(FATAL_ERROR "check_layers: no tests listed in ${TEST_LINKS}")
  endif()
endif()
if(breaches)
  list(JOIN breaches "\n  " shown)
  message(FATAL_ERROR "Includes and links that cross the layers:\n  ${shown}")
endif()
message(STATUS "check_layers: ${files_checked} files keep to their layers, ${tests_checked} tests to theirs")
