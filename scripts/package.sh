#!/usr/bin/env bash
# Builds the Debian package into dist/: a Release build of the game in
# build-release/ (kept, so a second run only rebuilds what changed), then
# CPack. Install it with: apt install ./dist/rondalin_*.deb
#
# The package's bytes follow from the sources alone: its archives' times
# are SOURCE_DATE_EPOCH, by default the time of the last commit
# (scripts/source-date-epoch.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-release"
dist="$root/dist"
"$root/scripts/deps.sh" package

SOURCE_DATE_EPOCH="$("$root/scripts/source-date-epoch.sh")"
export SOURCE_DATE_EPOCH

# Only the game goes into the package; the tests are not built here.
"$root/scripts/build.sh" "$build" --target Rondalin -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DRONDALIN_BENCH=OFF

rm -rf "$build/cpack"
# CPack gives the package's own members the modes of the files it writes,
# and so the umask's.
(umask 0022 && cpack --config "$build/CPackConfig.cmake" -B "$build/cpack" >/dev/null)
mkdir -p "$dist"
rm -f "$dist"/rondalin_*.deb
mv "$build"/cpack/rondalin_*.deb "$dist/"
ls "$dist"/rondalin_*.deb
