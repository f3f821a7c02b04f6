# Part of the install (see CMakeLists.txt beside it, which sets the
# RONDALIN_ variables): writes into RONDALIN_WRITTEN and installs the files
# that name the install prefix or are made from a source at install time.
string(REGEX REPLACE "(.)/+$" "\\1" prefix "${CMAKE_INSTALL_PREFIX}")
# Debian keeps the commands of games in /usr/games, and its PATH for users
# holds it; under any other prefix (~/.local, /usr/local) the command goes
# where that prefix's commands go.
if(prefix STREQUAL "/usr")
  set(command_subdir games)
else()
  set(command_subdir "${RONDALIN_BINDIR}")
endif()
cmake_path(ABSOLUTE_PATH command_subdir BASE_DIRECTORY "${prefix}" NORMALIZE
  OUTPUT_VARIABLE command_dir)
cmake_path(ABSOLUTE_PATH RONDALIN_PROGRAM_FILE BASE_DIRECTORY "${prefix}" NORMALIZE
  OUTPUT_VARIABLE program)
cmake_path(ABSOLUTE_PATH RONDALIN_PICTURES_SUBDIR BASE_DIRECTORY "${prefix}" NORMALIZE
  OUTPUT_VARIABLE RONDALIN_PICTURES_DIR)
set(RONDALIN_COMMAND "${command_dir}/rondalin")

file(REMOVE_RECURSE "${RONDALIN_WRITTEN}")
file(MAKE_DIRECTORY "${RONDALIN_WRITTEN}")

# Relative, so that it holds wherever the tree is unpacked or staged.
file(RELATIVE_PATH program_from_command "${command_dir}" "${program}")
file(CREATE_LINK "${program_from_command}" "${RONDALIN_WRITTEN}/rondalin" SYMBOLIC)
file(INSTALL DESTINATION "${command_dir}" TYPE FILE FILES "${RONDALIN_WRITTEN}/rondalin")

configure_file("${RONDALIN_PACKAGING}/rondalin.desktop.in"
  "${RONDALIN_WRITTEN}/${RONDALIN_APP_ID}.desktop" @ONLY)
file(INSTALL DESTINATION "${prefix}/${RONDALIN_DATADIR}/applications" TYPE FILE
  FILES "${RONDALIN_WRITTEN}/${RONDALIN_APP_ID}.desktop")

# Compressed as Debian asks, with no file name or time inside (-n), so the
# same source gives the same bytes.
function(rondalin_gzip source target)
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${target}"
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

configure_file("${RONDALIN_PACKAGING}/rondalin.6.in" "${RONDALIN_WRITTEN}/rondalin.6" @ONLY)
rondalin_gzip("${RONDALIN_WRITTEN}/rondalin.6" "${RONDALIN_WRITTEN}/rondalin.6.gz")
file(INSTALL DESTINATION "${prefix}/${RONDALIN_MANDIR}/man6" TYPE FILE
  FILES "${RONDALIN_WRITTEN}/rondalin.6.gz")

rondalin_gzip("${RONDALIN_PACKAGING}/changelog" "${RONDALIN_WRITTEN}/changelog.gz")

# The licence in Debian's machine-readable copyright format, made from
# LICENSE so that the two cannot disagree: its copyright line and, as the
# format writes a text, every line indented and an empty one as " .".
file(READ "${RONDALIN_LICENSE}" license_text)
if(NOT license_text MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "${RONDALIN_LICENSE} does not start with \"MIT License\", an empty line, its copyright line and an empty line")
endif()
set(holders "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" terms "${CMAKE_MATCH_2}")
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
file(WRITE "${RONDALIN_WRITTEN}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Rondalin

Files: *
Copyright: ${holders}
License: MIT

License: MIT
${terms}
")
file(INSTALL DESTINATION "${prefix}/${RONDALIN_DOC_SUBDIR}" TYPE FILE
  FILES "${RONDALIN_WRITTEN}/copyright" "${RONDALIN_WRITTEN}/changelog.gz")
