# The Debian package: `cpack -G DEB` in the build folder. Its documents in
# /usr/share/doc/drawstat: the machine-readable copyright (the Expat text of
# LICENSE), the changelog (package/); the binaries hardened
# (compiler_flags.cmake) and stripped, with no .comment section.

set(CPACK_PACKAGE_NAME drawstat)
set(CPACK_PACKAGE_VENDOR "Drawstat")
set(CPACK_PACKAGE_CONTACT "Drawstat maintainers <maintainers@drawstat.invalid>" CACHE STRING
  "The maintainer the Debian package names")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics of the drawings of the Texas 6-of-50 lotto")
set(report_sentence "")
if(TARGET drawstat-report)
  set(report_sentence "
drawstat-report prints the same figures as tables, CSV or JSON beside what
chance alone predicts.")
endif()
set(CPACK_PACKAGE_DESCRIPTION "Drawstat imports the published list of winning numbers and a list of
pre-test drawings, tallies how often each number came up by drawing machine,
ball set, kind of drawing and ball position, and shows the results as charts,
graphs and grids on a stand-in DOS PC shown in a terminal or a window.${report_sentence}
Sample data of 1992-2000 is included; its pre-tests are simulated.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, bash-completion")

# The documents. The changelog's latest entry is this version's.
set(doc_dir ${CMAKE_BINARY_DIR}/package_doc)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "(Permission is hereby granted.*OTHER DEALINGS IN THE\nSOFTWARE\\.)")
  message(FATAL_ERROR "LICENSE holds no Expat (MIT) permission text")
endif()
string(REGEX REPLACE "\n\n" "\n.\n" expat "${CMAKE_MATCH_1}")
string(REPLACE "\n" "\n " expat "${expat}")
set(DRAWSTAT_EXPAT_TEXT " ${expat}")
configure_file(${CMAKE_SOURCE_DIR}/package/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/package/changelog.in ${doc_dir}/changelog @ONLY)
file(STRINGS ${doc_dir}/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^drawstat \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "package/changelog.in begins with \"${latest}\": its first entry must be version ${PROJECT_VERSION}")
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${doc_dir}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${doc_dir}/changelog > ${doc_dir}/changelog.gz
  DEPENDS ${doc_dir}/changelog)
add_custom_target(package_doc ALL DEPENDS ${doc_dir}/changelog.gz)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/package/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME drawstat)

# A stripped installation (the package's) drops the compiler's notes too.
find_program(DRAWSTAT_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy)
if(DRAWSTAT_OBJCOPY)
  foreach(program IN LISTS DRAWSTAT_PROGRAMS)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${DRAWSTAT_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
  endforeach()
endif()

# libpng, terminfo, SDL2 and libsixel are opened at run time, for a picture,
# the terminal, the window and the terminal's sixel pictures: no library the
# program links names them, so the package does, by the package that holds
# the library found here (`fallback` where dpkg cannot tell).
function(drawstat_debian_package libraries pattern fallback out)
  set(package ${fallback})
  find_program(DRAWSTAT_DPKG dpkg)
  foreach(library IN LISTS libraries)
    if(DRAWSTAT_DPKG AND library MATCHES "${pattern}" AND EXISTS "${library}")
      file(REAL_PATH "${library}" real)
      string(REGEX REPLACE "^/usr/" "/" unmerged "${real}")  # dpkg may list it without /usr
      foreach(path IN ITEMS "${real}" "${unmerged}")
        execute_process(COMMAND ${DRAWSTAT_DPKG} -S "${path}" OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE failed)
        if(NOT failed AND owner MATCHES "^([^:,]+)")
          set(package ${CMAKE_MATCH_1})
          break()
        endif()
      endforeach()
      break()
    endif()
  endforeach()
  set(${out} ${package} PARENT_SCOPE)
endfunction()
drawstat_debian_package("${PNG_LIBRARIES}" "png" libpng16-16 png_package)
drawstat_debian_package("${NCURSESW_LINK_LIBRARIES}" "tinfo" libtinfo6 tinfo_package)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${png_package}, ${tinfo_package}")
set(recommended)
if(DRAWSTAT_HAVE_WINDOW)
  drawstat_debian_package("${SDL2_LINK_LIBRARIES}" "SDL2" libsdl2-2.0-0 sdl_package)
  list(APPEND recommended ${sdl_package})
endif()
if(DRAWSTAT_HAVE_SIXEL)
  drawstat_debian_package("${SIXEL_LINK_LIBRARIES}" "sixel" libsixel1 sixel_package)
  list(APPEND recommended ${sixel_package})
endif()
list(JOIN recommended ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
