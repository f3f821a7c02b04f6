#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing.
#
# Usage: scripts/deps.sh [play|package|windows|web|test]
#   play     what building and running the game needs
#   package  what building the Debian package needs
#   windows  what building the Windows executables, packing them and
#            running their tests under Wine needs
#   web      what building the browser version, packing it, serving it and
#            testing it in headless Chromium and Firefox needs
#   test     all of that and the tools of the test suite: GoogleTest,
#            Google Benchmark, clang for fuzzing, the X server and tools the
#            end-to-end tests drive the game with, the package's checkers
#            (the default)
set -euo pipefail
profile="${1:-test}"

# qt6-wayland: so that a Wayland desktop gets a native window rather than
# one through its X11 compatibility server.
play_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-wayland libgl-dev fonts-dejavu-core
)
# The game's build without the run-time extras, and what CPack uses:
# dpkg-shlibdeps for the dependencies, file to find the binaries.
package_packages=(
  cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev
  dpkg-dev file
)
# ccache: the test command builds the game's objects again in other folders
# (the packages' reproducibility check), which the cache turns into copies.
test_packages=(
  libgtest-dev libbenchmark-dev ccache
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils x11-apps
  # The installed game and the package: the desktop's validators and
  # Debian's package checker.
  desktop-file-utils appstream lintian
)
# Without their recommends: the window manager for the end-to-end tests (its
# recommends pull a desktop), a headless Wayland compositor with its
# screenshot tool (its GL driver is not needed with the pixman renderer the
# tests use), and diffoscope for the reproducibility check's account of
# what differs (its recommends are a shelf of unpackers for other formats).
test_lean_packages=(openbox wmctrl weston diffoscope-minimal)
# The Windows build: the cross compilers whose C++ library has threads,
# GoogleTest's sources to build it for Windows, file to check the
# executables' kind, zip and nsis for the packages. The portability check of
# the test suite uses the compilers too.
windows_packages=(
  cmake ninja-build googletest file zip nsis
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
)
# The browser version: GoogleTest's sources to build it for WebAssembly,
# zip for the folder's archive, Debian's python3 to serve the folder and
# with python3-websocket to drive Chromium (DevTools) and Firefox (WebDriver
# BiDi) in the end-to-end tests.
web_packages=(cmake ninja-build googletest zip python3 python3-websocket)
# Without their recommends: Emscripten (its clang, libc++ and node) would
# bring a charting library and numpy for tools of its own, Chromium a
# printing and notification stack a headless browser never uses, Firefox
# the video codecs of ffmpeg.
web_lean_packages=(emscripten chromium firefox-esr)
# Wine runs the 64-bit tests; its recommends pull the 32-bit half, which
# this kind of machine cannot run. fonts-wine: the fonts of its dialogs.
windows_lean_packages=(wine64 fonts-wine)

case "$profile" in
  play)
    packages=("${play_packages[@]}")
    lean_packages=()
    ;;
  package)
    packages=("${package_packages[@]}")
    lean_packages=()
    ;;
  windows)
    packages=("${windows_packages[@]}")
    lean_packages=("${windows_lean_packages[@]}")
    ;;
  web)
    packages=("${web_packages[@]}")
    lean_packages=("${web_lean_packages[@]}")
    ;;
  test)
    packages=("${play_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
      "${windows_packages[@]}" "${web_packages[@]}")
    lean_packages=("${test_lean_packages[@]}" "${windows_lean_packages[@]}"
      "${web_lean_packages[@]}")
    ;;
  *)
    echo "usage: $0 [play|package|windows|web|test]" >&2
    exit 2
    ;;
esac

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

mapfile -t need < <(missing "${packages[@]}")
mapfile -t need_lean < <(missing "${lean_packages[@]}")
if [ ${#need[@]} -eq 0 ] && [ ${#need_lean[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${need[*]} ${need_lean[*]}"
$sudo apt-get update -q
if [ ${#need[@]} -gt 0 ]; then
  $sudo apt-get install -y -q "${need[@]}"
fi
if [ ${#need_lean[@]} -gt 0 ]; then
  $sudo apt-get install -y -q --no-install-recommends "${need_lean[@]}"
fi
