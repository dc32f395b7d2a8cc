# The manual pages, with the version filled in; installed compressed where
# gzip is at hand. DRAWSTAT_PROGRAMS names the programs this build makes.

set(DRAWSTAT_REPORT_SENTENCE "")
if(TARGET drawstat-report)
  set(DRAWSTAT_REPORT_SENTENCE "
drawstat-report prints the same figures as tables, CSV or JSON beside what
chance alone predicts.")
endif()
set(DRAWSTAT_MAN_DIR ${CMAKE_BINARY_DIR}/man)
find_program(GZIP_PROGRAM gzip)
set(DRAWSTAT_MAN_OUTPUTS)
foreach(page IN LISTS DRAWSTAT_PROGRAMS)
  configure_file(man/${page}.1.in ${DRAWSTAT_MAN_DIR}/${page}.1 @ONLY)
  if(GZIP_PROGRAM)
    add_custom_command(OUTPUT ${DRAWSTAT_MAN_DIR}/${page}.1.gz
      COMMAND ${GZIP_PROGRAM} -9 -n -c ${DRAWSTAT_MAN_DIR}/${page}.1 > ${DRAWSTAT_MAN_DIR}/${page}.1.gz
      DEPENDS ${DRAWSTAT_MAN_DIR}/${page}.1)
    list(APPEND DRAWSTAT_MAN_OUTPUTS ${DRAWSTAT_MAN_DIR}/${page}.1.gz)
  else()
    list(APPEND DRAWSTAT_MAN_OUTPUTS ${DRAWSTAT_MAN_DIR}/${page}.1)
  endif()
endforeach()
add_custom_target(man_pages ALL DEPENDS ${DRAWSTAT_MAN_OUTPUTS})
install(FILES ${DRAWSTAT_MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
