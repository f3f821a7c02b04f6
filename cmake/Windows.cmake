# The Windows build (mingw-w64, see the toolchain files beside this one):
# the Win32 backend instead of Qt, and the unit tests that need no window
# system, run under wine64.

# Tests run only where Wine can run them: this kernel runs no 32-bit code,
# and Wine ends a 32-bit program silently with code 0, a false pass.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(RONDALIN_WINDOWS_TESTS ON)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)

  # Debian ships GoogleTest as sources (libgtest-dev); built here with the
  # cross compiler (its own CMake gives the GTest:: names), as no Windows
  # build of it is packaged.
  set(RONDALIN_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${RONDALIN_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  set(RONDALIN_WINDOWS_TESTS OFF)
endif()

# The executable's icon and version details (see app/).
enable_language(RC)
set(RONDALIN_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/Rondalin.ico)
set(RONDALIN_RESOURCES ${CMAKE_BINARY_DIR}/Rondalin.rc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Rondalin.rc.in ${RONDALIN_RESOURCES} @ONLY)
