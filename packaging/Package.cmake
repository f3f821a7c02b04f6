# `cpack` in a build makes the Debian package; scripts/package.sh does it
# on a Release build, with SOURCE_DATE_EPOCH set from the last commit so
# that the archives' times, and so their bytes, follow the sources alone.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rondalin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian wants an address here; the project has none, so this one is under
# the top-level domain reserved for names that cannot be real (.invalid).
set(CPACK_PACKAGE_CONTACT "The Rondalin developers <developers@rondalin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ball-and-paddle game with Polish texts")
set(CPACK_PACKAGE_DESCRIPTION "A one-window game: the ball bounces off the walls, and a paddle
that follows the mouse sends it back up. A missed ball ends the run.
The game reads its three pictures from the folder it is started in;
the menu entry starts it on the sample pictures.")
# A system package, whatever prefix the build was configured with.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's X11 platform comes with its GUI library; Wayland is a separate plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
