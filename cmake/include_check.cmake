# The include check: every include of the layers, the programs and the tests,
# resolved by the compiler's own preprocessor, against the graph of the
# build's targets (tools/check_includes.py reads it from layer_graph.txt, one
# line per target: kind, name, folders, what it links), set up once they are
# all defined. It runs in the build whenever a source changes, and as a test.

# The targets whose includes are checked: each layer with its folder, and
# the programs and test programs with the folders of their sources.
function(drawstat_checked target kind)
  set_property(GLOBAL APPEND PROPERTY DRAWSTAT_CHECKED_TARGETS ${target})
  set_target_properties(${target} PROPERTIES DRAWSTAT_KIND ${kind} DRAWSTAT_FOLDER "${ARGN}")
endfunction()

drawstat_part(INCLUDE_CHECK "the check of every include against the layers (tools/check_includes.py)"
  PACKAGES python3)
if(DRAWSTAT_WANT_INCLUDE_CHECK)
  find_package(Python3 COMPONENTS Interpreter)
  drawstat_part_found(INCLUDE_CHECK "${Python3_Interpreter_FOUND}" "Python 3")
endif()

function(drawstat_include_check)
  get_property(checked GLOBAL PROPERTY DRAWSTAT_CHECKED_TARGETS)
  set(graph "# kind\tname\tfolders\tlinks\n")
  foreach(target IN LISTS checked)
    get_target_property(kind ${target} DRAWSTAT_KIND)
    get_target_property(folders ${target} DRAWSTAT_FOLDER)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT folders)  # not a layer: the folders of its sources
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_dir ${target} SOURCE_DIR)
      set(folders)
      foreach(source IN LISTS sources)
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
        get_filename_component(folder ${source} DIRECTORY)
        file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
        list(APPEND folders ${folder})
      endforeach()
      list(REMOVE_DUPLICATES folders)
    endif()
    if(NOT links)
      set(links)
    endif()
    string(APPEND graph "${kind}\t${target}\t${folders}\t${links}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layer_graph.txt CONTENT "${graph}")

  if(NOT DRAWSTAT_HAVE_INCLUDE_CHECK)
    return()
  endif()
  set(DRAWSTAT_INCLUDE_CHECK ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_includes.py ${CMAKE_BINARY_DIR}
    --jobs 3)
  file(GLOB_RECURSE checked_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
    ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h)
  add_custom_command(OUTPUT include_check.stamp
    COMMAND ${DRAWSTAT_INCLUDE_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch include_check.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/check_includes.py ${CMAKE_BINARY_DIR}/layer_graph.txt
      ${CMAKE_BINARY_DIR}/compile_commands.json ${checked_sources}
    COMMENT "Checking every include against the layers")
  add_custom_target(include_check ALL DEPENDS include_check.stamp)
  if(DRAWSTAT_HAVE_TESTS)
    add_test(NAME includes_keep_to_the_layers COMMAND ${DRAWSTAT_INCLUDE_CHECK})
    set_tests_properties(includes_keep_to_the_layers PROPERTIES PROCESSORS 3)
  endif()
endfunction()
