#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils x11-apps
  # The installed game: the Debian package build (dpkg-shlibdeps, and file,
  # which CPack uses to find the binaries) and the desktop's validators.
  dpkg-dev file desktop-file-utils appstream
)
# The window manager for the end-to-end tests; its recommends pull a desktop.
lean_packages=(openbox wmctrl)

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
