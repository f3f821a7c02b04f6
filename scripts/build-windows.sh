#!/usr/bin/env bash
# Builds the game for Windows with the mingw-w64 cross compilers and packs
# it for players:
#   build-win64/app/Rondalin.exe   64-bit (PE32+), with its tests for Wine
#   build-win32/app/Rondalin.exe   32-bit (PE32), the game alone
#   dist/Rondalin-win64.zip, dist/Rondalin-win32.zip
#   dist/Rondalin-win64-setup.exe, dist/Rondalin-win32-setup.exe
# Each zip holds a folder with the executable, the three sample pictures
# beside it, How-to-play.txt and LICENSE.txt; double-clicking the executable
# there starts the game on those pictures. Each installer (NSIS, from
# packaging/windows/Rondalin.nsi, itself a program of its build's kind)
# puts the same files in Program Files with a Start-menu shortcut, the
# entry of "Apps & features" and an uninstaller.
#
# --game-only builds only what the zips hold, not the 64-bit tests.
#
# The packages' bytes follow from the sources alone: the zips' members are
# sorted, and the times of the files in the zips and installers are
# SOURCE_DATE_EPOCH, by default the time of the last commit
# (scripts/source-date-epoch.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target=()
case "${1:-}" in
  "") ;;
  --game-only) target=(--target Rondalin) ;;
  *)
    echo "usage: $0 [--game-only]" >&2
    exit 2
    ;;
esac
"$root/scripts/deps.sh" windows
SOURCE_DATE_EPOCH="$("$root/scripts/source-date-epoch.sh")"
export SOURCE_DATE_EPOCH
# The packed files' time: zips and NSIS keep file times as DOS times, in
# even seconds, so the files get an even one from the start and the
# uninstaller, which knows a shipped picture by its time, sees that one.
files_time=$((SOURCE_DATE_EPOCH / 2 * 2))

# The DLLs a build may import: Windows' own, which every Windows has.
system_dlls='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|ole32|comctl32)\.dll$'

# Refuses an executable of the wrong kind or one that needs a DLL a
# player's Windows would not have.
check_executable() {
  local exe=$1 kind=$2 objdump=$3
  local described
  described="$(file -b "$exe")"
  if [[ "$described" != "$kind "* ]]; then
    echo "build-windows: $exe is \"$described\", not $kind" >&2
    exit 1
  fi
  local dll
  while read -r dll; do
    if ! [[ "${dll,,}" =~ $system_dlls ]]; then
      echo "build-windows: $exe needs $dll, which is not part of Windows" >&2
      exit 1
    fi
  done < <("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
}

# build <bits> <folder> <triplet> <PE kind>
build() {
  local bits=$1 dir=$2 triplet=$3 kind=$4
  echo "== Windows ${bits}-bit: $dir"
  "$root/scripts/build.sh" "$dir" "${target[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$triplet.cmake" -DCMAKE_BUILD_TYPE=Release
  check_executable "$dir/app/Rondalin.exe" "$kind" "$triplet-objdump"
}

# Notepad reads UTF-8 surely with its mark, and wants CR LF line ends.
notepad_text() {
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$1"; } >"$2"
}

# pack <bits> <folder> <PE kind> <objdump>
pack() {
  local bits=$1 dir=$2 kind=$3 objdump=$4
  local name="Rondalin-win$bits"
  local stage="$root/dist/$name"
  rm -rf "$stage" "$root/dist/$name.zip"
  mkdir -p "$stage"
  cp "$dir/app/Rondalin.exe" "$stage/"
  cp "$root/assets/background.bmp" "$root/assets/ball.bmp" "$root/assets/paddle.bmp" "$stage/"
  notepad_text "$root/packaging/windows/How-to-play.txt" "$stage/How-to-play.txt"
  notepad_text "$root/LICENSE" "$stage/LICENSE.txt"
  # What zip takes from the files, set alike on every machine: the mode
  # bits, and the time, which it writes in the local time of TZ.
  chmod 755 "$stage" "$stage/Rondalin.exe"
  find "$stage" -type f ! -name Rondalin.exe -exec chmod 644 {} +
  find "$stage" -exec touch -h -d "@$files_time" {} +
  # -X: no owner and no other extra fields; the members in one order.
  (cd "$root/dist" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$name.zip")
  echo "packed dist/$name.zip"
  installer "$bits" "$stage" "$root/dist/$name-setup.exe" "$kind" "$objdump"
  rm -rf "$stage"
}

# installer <bits> <stage folder> <file> <PE kind> <objdump>: the NSIS
# installer of the files the zip holds.
installer() {
  local bits=$1 stage=$2 out=$3 kind=$4 objdump=$5
  local version
  version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build-win$bits/CMakeCache.txt")"
  # The uninstaller knows a sample picture as shipped by its time, a
  # FILETIME (100 ns since 1601), and its size.
  local filetime=$(((files_time + 11644473600) * 10000000))
  local log
  log="$(mktemp)"
  if ! makensis -V2 -INPUTCHARSET UTF8 -DBITS="$bits" -DVERSION="$version" \
    -DSTAGE="$stage" -DOUTFILE="$out" \
    -DPICTURE_TIME_HIGH=$((filetime >> 32)) -DPICTURE_TIME_LOW=$((filetime & 0xffffffff)) \
    -DBACKGROUND_SIZE="$(stat -c %s "$stage/background.bmp")" \
    -DBALL_SIZE="$(stat -c %s "$stage/ball.bmp")" \
    -DPADDLE_SIZE="$(stat -c %s "$stage/paddle.bmp")" \
    "$root/packaging/windows/Rondalin.nsi" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "build-windows: makensis could not make $out" >&2
    exit 1
  fi
  rm -f "$log"
  check_executable "$out" "$kind" "$objdump"
  echo "packed dist/$(basename "$out")"
}

build 64 "$root/build-win64" x86_64-w64-mingw32 "PE32+"
build 32 "$root/build-win32" i686-w64-mingw32 "PE32"
pack 64 "$root/build-win64" "PE32+" x86_64-w64-mingw32-objdump
pack 32 "$root/build-win32" "PE32" i686-w64-mingw32-objdump
