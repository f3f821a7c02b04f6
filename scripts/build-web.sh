#!/usr/bin/env bash
# Builds the game for the browser with Emscripten and packs it for hosts:
#   build-web/                 the program (app/Rondalin.js, Rondalin.wasm)
#                              and its unit tests, which run under node
#   dist/rondalin-web/         the page: index.html, its style and scripts,
#                              the program, the sample pictures
#   dist/rondalin-web.zip      that folder
# Any static web server serves the folder; the pictures beside index.html
# are the ones the game plays with. scripts/play-web.sh serves it here.
#
# --game-only builds only what the folder holds, not the tests.
#
# The zip's bytes follow from the sources alone: its members are sorted,
# and their times are SOURCE_DATE_EPOCH, by default the time of the last
# commit (scripts/source-date-epoch.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target=()
case "${1:-}" in
  "") ;;
  --game-only) target=(--target rondalin_web_folder) ;;
  *)
    echo "usage: $0 [--game-only]" >&2
    exit 2
    ;;
esac
"$root/scripts/deps.sh" web
SOURCE_DATE_EPOCH="$("$root/scripts/source-date-epoch.sh")"
export SOURCE_DATE_EPOCH

dir="$root/build-web"
echo "== Browser: $dir"
# Emscripten's toolchain file, given directly: emcmake would also set an
# emulator that asks node for an option it no longer has.
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
if [ ! -f "$toolchain" ]; then
  echo "build-web: $toolchain is missing; scripts/deps.sh web installs it" >&2
  exit 1
fi
"$root/scripts/build.sh" "$dir" "${target[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release

name=rondalin-web
for built in index.html Rondalin.js Rondalin.wasm ball.bmp; do
  if [ ! -s "$dir/$name/$built" ]; then
    echo "build-web: $dir/$name/$built was not made" >&2
    exit 1
  fi
done

# The folder the build made, as it is.
stage="$root/dist/$name"
rm -rf "$stage" "$root/dist/$name.zip"
mkdir -p "$root/dist"
cp -r "$dir/$name" "$stage"
# What zip takes from the files, set alike on every machine: the mode
# bits, and the time, which it writes in the local time of TZ.
chmod 755 "$stage"
find "$stage" -type f -exec chmod 644 {} +
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
# -X: no owner and no other extra fields; the members in one order.
(cd "$root/dist" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$name.zip")
echo "packed dist/$name/ and dist/$name.zip"
