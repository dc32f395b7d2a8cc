# What the native build needs, and its optional parts (optional_parts.cmake):
# each found here, so that the summary at the end of the configure says what
# is built and why the rest is not.
if(EMSCRIPTEN)
  return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW IMPORTED_TARGET ncursesw)
find_package(PNG)
find_package(Threads REQUIRED)
if(NOT NCURSESW_FOUND OR NOT PNG_FOUND)
  message(FATAL_ERROR "drawstat needs ncursesw and libpng: install libncurses-dev and libpng-dev")
endif()

drawstat_part(TESTS "the tests" PACKAGES libgtest-dev)
if(DRAWSTAT_WANT_TESTS)
  find_package(GTest)
  drawstat_part_found(TESTS "${GTest_FOUND}" "GoogleTest")
endif()

drawstat_part(BENCH "the benchmarks (bench/)" PACKAGES libbenchmark-dev)
if(DRAWSTAT_WANT_BENCH)
  find_package(benchmark QUIET)
  drawstat_part_found(BENCH "${benchmark_FOUND}" "Google Benchmark")
endif()

# The report's distributions come from Boost.Math and its JSON from
# nlohmann-json; without them the program and its tests are still built.
drawstat_part(REPORT "drawstat-report" PACKAGES libboost-dev nlohmann-json3-dev)
if(DRAWSTAT_WANT_REPORT)
  find_package(Boost 1.71 QUIET)
  find_package(nlohmann_json 3.2 QUIET)
  if(NOT Boost_FOUND)
    drawstat_part_found(REPORT FALSE "Boost (1.71 or later)")
  else()
    drawstat_part_found(REPORT "${nlohmann_json_FOUND}" "nlohmann-json (3.2 or later)")
  endif()
endif()

drawstat_part(WINDOW "the window (--display=window) and its tests" PACKAGES libsdl2-dev)
if(DRAWSTAT_WANT_WINDOW)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  drawstat_part_found(WINDOW "${SDL2_FOUND}" "SDL2 (pkg-config sdl2)")
endif()

# Xlib: the window asks the X server for its size, and the end-to-end tests
# of the window and of xterm run on a virtual X server.
drawstat_part(X11 "the window's size from the X server, the tests on Xvfb" PACKAGES libx11-dev)
if(DRAWSTAT_WANT_X11)
  pkg_check_modules(X11 IMPORTED_TARGET x11)
  drawstat_part_found(X11 "${X11_FOUND}" "Xlib (pkg-config x11)")
endif()

# Sixel pictures in the terminal are encoded by libsixel; without it the
# terminal shows pictures by the kitty protocol only.
drawstat_part(SIXEL "sixel pictures in the terminal" PACKAGES libsixel-dev)
if(DRAWSTAT_WANT_SIXEL)
  pkg_check_modules(SIXEL IMPORTED_TARGET libsixel)
  drawstat_part_found(SIXEL "${SIXEL_FOUND}" "libsixel (pkg-config libsixel)")
endif()

# The web build's site, held in headless Chromium against this build's
# program (the test itself skips, saying why, without the npm package or a
# web build).
drawstat_part(WEB_TESTS "the web site's tests in Chromium" PACKAGES nodejs chromium NEEDS TESTS)
if(DRAWSTAT_WANT_WEB_TESTS)
  find_program(DRAWSTAT_NODE NAMES node nodejs)
  find_program(DRAWSTAT_CHROMIUM NAMES chromium chromium-browser)
  if(NOT DRAWSTAT_NODE)
    drawstat_part_found(WEB_TESTS FALSE "node")
  else()
    drawstat_part_found(WEB_TESTS "${DRAWSTAT_CHROMIUM}" "Chromium")
  endif()
endif()
