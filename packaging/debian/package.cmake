# The Debian package's documents, in usr/share/doc/<package>: the copyright
# file in the machine-readable format, with the licence text and holder taken
# from LICENSE, and the changelog of the releases, gzip-compressed at build time.
# Needs CPACK_PACKAGE_NAME, CPACK_PACKAGE_CONTACT, TARNEX_PRODUCT_NAME,
# TARNEX_HOMEPAGE_URL and TARNEX_RELEASE_DATE.

# A YYYY-MM-DD date as the changelog writes it: "Sun, 13 Dec 2026 00:00:00 +0000".
function(tarnex_rfc2822_date out iso)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "release date '${iso}' is not YYYY-MM-DD")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  # Day of the week (0 = Sunday) by Sakamoto's method.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

set(tarnex_debian_dir ${PROJECT_BINARY_DIR}/packaging/debian)

# copyright: the holder line and the permission text of LICENSE, the text
# indented by one space and its empty lines written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE tarnex_license)
if(NOT tarnex_license MATCHES "Copyright \\(c\\) ([0-9]+) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) YEAR HOLDER' line")
endif()
set(TARNEX_COPYRIGHT "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
string(FIND "${tarnex_license}" "Permission is hereby granted" tarnex_permission_start)
if(tarnex_permission_start LESS 0)
  message(FATAL_ERROR "LICENSE has no permission text")
endif()
string(SUBSTRING "${tarnex_license}" ${tarnex_permission_start} -1 tarnex_license)
string(STRIP "${tarnex_license}" tarnex_license)
string(REPLACE "\n\n" "\n.\n" tarnex_license "${tarnex_license}")
string(REPLACE "\n" "\n " TARNEX_LICENSE_TEXT " ${tarnex_license}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${tarnex_debian_dir}/copyright @ONLY)

# changelog.gz, compressed as the manual page is.
tarnex_rfc2822_date(TARNEX_RELEASE_DATE_RFC2822 ${TARNEX_RELEASE_DATE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${tarnex_debian_dir}/changelog @ONLY)
tarnex_gzip(${tarnex_debian_dir}/changelog.gz ${tarnex_debian_dir}/changelog "Compressing the package's changelog")
add_custom_target(tarnex_debian_changelog ALL DEPENDS ${tarnex_debian_dir}/changelog.gz)

install(FILES ${tarnex_debian_dir}/copyright ${tarnex_debian_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
