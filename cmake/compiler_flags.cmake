# Warnings, sanitizers and the hardening of the native binaries.

option(DRAWSTAT_WERROR "Treat warnings as errors" OFF)
option(DRAWSTAT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DRAWSTAT_FUZZ "Build the fuzz targets (clang), with the sanitizers" OFF)

# libFuzzer and its -fsanitize=fuzzer come with clang only: with another
# compiler every compile would fail, so say so now.
if(DRAWSTAT_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "DRAWSTAT_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID} "
    "(${CMAKE_CXX_COMPILER}): configure with -DCMAKE_CXX_COMPILER=clang++, or run tools/fuzz.sh")
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(DRAWSTAT_WERROR)
  add_compile_options(-Werror)
endif()
if(DRAWSTAT_SANITIZE OR DRAWSTAT_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(DRAWSTAT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(EMSCRIPTEN)
  string(APPEND CMAKE_CXX_FLAGS " -fexceptions")  # the program ends and fails by exceptions
  return()
endif()

# A library is recorded as needed only where something of it is used; the
# relocations of a position-independent program packed, where the linker and
# C library can (binutils 2.38, glibc 2.36), so that a start spends less on them.
add_link_options(LINKER:--as-needed)
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" DRAWSTAT_PACKED_RELOCATIONS)
if(DRAWSTAT_PACKED_RELOCATIONS)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()

# Hardened as Debian builds its packages: the stack protector, the C
# library's checked functions (they need the optimizer, and the sanitizers
# check the same), and the relocations resolved at the start and then made
# read-only.
add_compile_options(-fstack-protector-strong)
if(NOT DRAWSTAT_SANITIZE AND NOT DRAWSTAT_FUZZ)
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
