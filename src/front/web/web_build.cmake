# The web build, included by the top CMakeLists.txt under emcmake: the
# program's layers as they are, the common front end parts without the PNG
# encoder (the canvas needs no PNG, and emscripten's libpng would have to be
# downloaded), the web front end, the run, and a static site in build-web/site/.

string(APPEND CMAKE_CXX_FLAGS " -fexceptions")

drawstat_layer(drawstat_front_common front/common drawstat_pc)
get_target_property(common_sources drawstat_front_common SOURCES)
list(FILTER common_sources EXCLUDE REGEX "/png_encode\\.cpp$")
set_property(TARGET drawstat_front_common PROPERTY SOURCES ${common_sources})
drawstat_layer(drawstat_front_web front/web drawstat_front_common)
drawstat_layer(drawstat_run run drawstat_shell drawstat_front_common)

set(DRAWSTAT_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(drawstat src/web_main.cpp src/web_list_check.cpp)
target_link_libraries(drawstat PRIVATE drawstat_run drawstat_front_web)
drawstat_checked(drawstat executable)
set_target_properties(drawstat PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DRAWSTAT_SITE} SUFFIX .js)
# Asyncify lets the key waits of the program yield to the browser; its own
# stack holds the program's call chain while it waits. A module of the page
# that makes a fresh instance for each run (and for each check of opened
# lists), so that the page starts the program again without a reload.
target_link_options(drawstat PRIVATE -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072 -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web -sMODULARIZE -sEXPORT_ES6 -sEXPORT_NAME=createDrawstat
  -sEXPORTED_FUNCTIONS=_main,_drawstat_check_lists -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString)

# The page, and the installation files it starts from (with their list).
set(site_outputs)
file(GLOB page_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src/front/web/site
  ${CMAKE_SOURCE_DIR}/src/front/web/site/*)
foreach(f IN LISTS page_files)
  add_custom_command(OUTPUT ${DRAWSTAT_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/front/web/site/${f} ${DRAWSTAT_SITE}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/front/web/site/${f})
  list(APPEND site_outputs ${DRAWSTAT_SITE}/${f})
endforeach()
set(installed)
foreach(f IN LISTS DRAWSTAT_DATA_FILES)
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/${f})
    add_custom_command(OUTPUT ${DRAWSTAT_SITE}/files/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${f} ${DRAWSTAT_SITE}/files/${f}
      DEPENDS ${CMAKE_SOURCE_DIR}/data/${f})
    list(APPEND site_outputs ${DRAWSTAT_SITE}/files/${f})
    list(APPEND installed "\"${f}\"")
  endif()
endforeach()
list(JOIN installed ", " installed)
file(GENERATE OUTPUT ${DRAWSTAT_SITE}/files/index.json CONTENT "[${installed}]\n")

# The service worker that keeps the whole site for offline use: its list of
# files and a version made from their contents come before its code, so that
# every change to the site is a new worker, which replaces the old site.
set(worker ${CMAKE_SOURCE_DIR}/src/front/web/offline)
add_custom_command(OUTPUT ${DRAWSTAT_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${DRAWSTAT_SITE} -DCODE=${worker}/sw.js -P ${worker}/stamp_worker.cmake
  DEPENDS ${site_outputs} ${DRAWSTAT_SITE}/files/index.json drawstat ${worker}/sw.js ${worker}/stamp_worker.cmake
  VERBATIM)
add_custom_target(site ALL DEPENDS ${site_outputs} ${DRAWSTAT_SITE}/sw.js)

find_program(PYTHON3 python3)
add_custom_target(serve
  COMMAND ${CMAKE_COMMAND} -E echo "Drawstat at http://127.0.0.1:8080/ (Ctrl-C stops it)"
  COMMAND ${PYTHON3} -m http.server 8080 --bind 127.0.0.1 --directory ${DRAWSTAT_SITE}
  DEPENDS drawstat site
  USES_TERMINAL VERBATIM)

drawstat_include_check()
