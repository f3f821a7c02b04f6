# Installs a build into a fresh staging folder (DESTDIR), as a packager does:
#   cmake -DBUILD_DIR=<build> -DSTAGE_DIR=<folder> -DPREFIX=<prefix> -P Stage.cmake
file(REMOVE_RECURSE "${STAGE_DIR}")
set(ENV{DESTDIR} "${STAGE_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  COMMAND_ERROR_IS_FATAL ANY)
