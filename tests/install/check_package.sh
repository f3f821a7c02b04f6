#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made: exactly one in
# dist/, its name, section and dependencies, and every file a player needs.
# Usage: tests/install/check_package.sh [dist folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dist="${1:-$root/dist}"

shopt -s nullglob
debs=("$dist"/rondalin_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "check_package: expected one rondalin_*.deb in $dist, found ${#debs[@]}" >&2
  exit 1
fi
deb="${debs[0]}"

failures=0
fail() {
  echo "check_package: $*" >&2
  failures=$((failures + 1))
}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = rondalin ] || fail "Package is '$(field Package)', not rondalin"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
# Computed from the binary: Qt's widgets library among the dependencies.
grep -Eq '(^|, )libqt6widgets6( |,|$)' <<<"$(field Depends)" ||
  fail "Depends lacks libqt6widgets6: $(field Depends)"
grep -q 'qt6-wayland' <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"

# One path a line, a link followed by " -> " and its target.
contents="$(dpkg-deb --contents "$deb" | awk '{ p = $6; if ($7 == "->") p = p " -> " $8; print p }')"
has() { grep -Fxq -- "$1" <<<"$contents" || fail "the package lacks $1"; }

# The one id: the desktop entry's name, which the icons and metainfo share.
mapfile -t entries < <(grep -Eo '^\./usr/share/applications/[^/]+\.desktop$' <<<"$contents" || true)
if [ ${#entries[@]} -ne 1 ]; then
  fail "expected one desktop entry, found ${#entries[@]}"
  exit 1
fi
id="$(basename "${entries[0]}" .desktop)"

has "./usr/bin/Rondalin"
has "./usr/bin/rondalin -> Rondalin"
for picture in background ball paddle; do
  has "./usr/share/rondalin/$picture.bmp"
done
has "./usr/share/metainfo/$id.metainfo.xml"
for size in 32 48 64 128 256; do
  has "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
has "./usr/share/icons/hicolor/scalable/apps/$id.svg"
has "./usr/share/man/man6/rondalin.6"

# The entry starts the game among the pictures where the package puts them.
path="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "${entries[0]}" | sed -n 's/^Path=//p')"
[ "$path" = /usr/share/rondalin ] || fail "the desktop entry's Path is '$path'"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check_package: $(basename "$deb") holds what a player needs"
