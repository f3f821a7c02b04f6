# The browser build (Emscripten, through emcmake): the web backend instead
# of Qt, and the unit tests that need no window system, run under node.
# Google Benchmark and the fuzzer have no WebAssembly build here.
set(RONDALIN_BENCH OFF)
set(RONDALIN_FUZZ OFF)

# Emscripten leaves C++ exceptions off unless asked; the program's errors
# are exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The linker runs Emscripten's JavaScript tools on node, which need
# Debian's node modules; a node from elsewhere does not look for them.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Optimised for speed: a tick's drawing took 2.5 times as long at -Os
# (53 against 21 us), for code a fifth smaller, well inside its budget.
add_compile_options($<$<CONFIG:Release>:-O2>)
add_link_options($<$<CONFIG:Release>:-O2>)

if(BUILD_TESTING)
  # node runs the tests. Node 18 and later fetch files with their own
  # fetch, which cannot read a path; the tests see the machine's files
  # through node (NODERAWFS, set on each test program).
  find_program(RONDALIN_NODE NAMES node nodejs REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      /usr/bin/env NODE_OPTIONS=--no-experimental-fetch ${RONDALIN_NODE})

  # Debian ships GoogleTest as sources (googletest); built here for
  # WebAssembly (its own CMake gives the GTest:: names).
  set(RONDALIN_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${RONDALIN_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
