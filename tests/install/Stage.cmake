# Installs a build into a fresh staging folder (DESTDIR), as a packager does:
#   cmake -DBUILD_DIR=<build> -DSTAGE_DIR=<folder> -DPREFIX=<prefix> -P Stage.cmake
# The build's install manifest keeps naming what the last real install put
# where, so that it can still be removed with it.
set(manifest "${BUILD_DIR}/install_manifest.txt")
set(kept "${STAGE_DIR}.manifest")
file(REMOVE_RECURSE "${STAGE_DIR}" "${kept}")
if(EXISTS "${manifest}")
  file(RENAME "${manifest}" "${kept}")
endif()

set(ENV{DESTDIR} "${STAGE_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result)

file(REMOVE "${manifest}")
if(EXISTS "${kept}")
  file(RENAME "${kept}" "${manifest}")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing into ${STAGE_DIR} failed: ${result}")
endif()
