# The Windows build (mingw-w64, see the toolchain files beside this one):
# the Win32 backend instead of Qt, and the unit tests that need no window
# system, run under wine64. Google Benchmark has no Windows build here, and
# the fuzzer wants clang's libFuzzer.
set(RONDALIN_BENCH OFF)
set(RONDALIN_FUZZ OFF)

# Players get the executables without their symbols.
add_link_options($<$<CONFIG:Release>:-s>)
# No link time in the header: the same sources give the same bytes, and a
# later build that relinks nothing still matches a fresh one.
add_link_options(LINKER:--no-insert-timestamp)

# Tests run only where Wine can run them: this kernel runs no 32-bit code,
# and Wine ends a 32-bit program silently with code 0, a false pass.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(BUILD_TESTING OFF)
elseif(BUILD_TESTING)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${PROJECT_SOURCE_DIR}/scripts/wine-test.sh ${CMAKE_BINARY_DIR}/wine-prefix)

  # Debian ships GoogleTest as sources (googletest); built here with the
  # cross compiler (its own CMake gives the GTest:: names), as no Windows
  # build of it is packaged.
  set(RONDALIN_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${RONDALIN_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The executable's icon, manifest and version details (see app/).
enable_language(RC)
set(RONDALIN_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/Rondalin.ico)
set(RONDALIN_MANIFEST ${CMAKE_BINARY_DIR}/Rondalin.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Rondalin.manifest.in ${RONDALIN_MANIFEST}
  @ONLY)
set(RONDALIN_RESOURCES ${CMAKE_BINARY_DIR}/Rondalin.rc)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE RONDALIN_COPYRIGHT REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
if(NOT RONDALIN_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no \"Copyright (c)\" line for the version details")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Rondalin.rc.in ${RONDALIN_RESOURCES} @ONLY)
