#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made: exactly one in
# dist/, accepted by lintian, its name, section and dependencies, every file
# a player needs in its place, and the licence, copyright and changelog
# files agreeing with the sources.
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

# Debian's own checker: no error and no warning, and no info either (the
# hardening and stripping it reports as such). Pedantic remarks are shown.
# It says so when run as root, which is not worth a line of every run.
if ! lintian --fail-on error,warning,info --display-info --pedantic "$deb" \
  2> >(grep -v '^running with root privileges is not recommended!$' >&2); then
  fail "lintian rejects $(basename "$deb") (its report above)"
fi

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = rondalin ] || fail "Package is '$(field Package)', not rondalin"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
# Computed from the binary: Qt's widgets library among the dependencies.
grep -Eq '(^|, )libqt6widgets6( |,|$)' <<<"$(field Depends)" ||
  fail "Depends lacks libqt6widgets6: $(field Depends)"
grep -q 'qt6-wayland' <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"
# No address that could reach someone: only the reserved .invalid domain.
[[ "$(field Maintainer)" =~ ^[^\<\>]+\ \<[^@\<\>]+@([a-z0-9.-]+\.)?invalid\>$ ]] ||
  fail "Maintainer is '$(field Maintainer)', not a name with an address under .invalid"
if [ -n "$(field Homepage)" ]; then
  fail "Homepage names '$(field Homepage)', which the project does not have"
fi

# One path a line, a link followed by " -> " and its target.
contents="$(dpkg-deb --contents "$deb" | awk '{ p = $6; if ($7 == "->") p = p " -> " $8; print p }')"
holds() { grep -Fxq -- "$1" <<<"$contents"; }
has() { holds "$1" || fail "the package lacks $1"; }

# The one id: the desktop entry's name, which the icons and metainfo share.
mapfile -t entries < <(grep -Eo '^\./usr/share/applications/[^/]+\.desktop$' <<<"$contents" || true)
if [ ${#entries[@]} -ne 1 ]; then
  fail "expected one desktop entry, found ${#entries[@]}"
  exit 1
fi
id="$(basename "${entries[0]}" .desktop)"

# The command in Debian's games folder, a link to the program, whose file
# name gives the window its title.
has "./usr/games/rondalin -> ../libexec/rondalin/Rondalin"
has "./usr/libexec/rondalin/Rondalin"
elsewhere="$(grep -E '^\./usr/(local/)?bin/.' <<<"$contents" || true)"
[ -z "$elsewhere" ] || fail "the package has commands outside /usr/games: $(tr '\n' ' ' <<<"$elsewhere")"
for picture in background ball paddle; do
  has "./usr/share/rondalin/$picture.bmp"
done
has "./usr/share/metainfo/$id.metainfo.xml"
for size in 32 48 64 128 256; do
  has "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
has "./usr/share/icons/hicolor/scalable/apps/$id.svg"
has "./usr/share/man/man6/rondalin.6.gz"
has "./usr/share/doc/rondalin/copyright"
has "./usr/share/doc/rondalin/changelog.gz"

packaged() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "$1"; }

# The entry starts the game by its full name among the pictures where the
# package puts them.
entry="$(packaged "${entries[0]}")"
exec_line="$(sed -n 's/^Exec=//p' <<<"$entry")"
[ "$exec_line" = /usr/games/rondalin ] || fail "the desktop entry's Exec is '$exec_line'"
path="$(sed -n 's/^Path=//p' <<<"$entry")"
[ "$path" = /usr/share/rondalin ] || fail "the desktop entry's Path is '$path'"

# The changelog's latest entry is the package's version.
if holds ./usr/share/doc/rondalin/changelog.gz; then
  changelog="$(mktemp)"
  trap 'rm -f "$changelog"' EXIT
  packaged ./usr/share/doc/rondalin/changelog.gz | gzip -dc >"$changelog"
  logged="$(dpkg-parsechangelog -l "$changelog" -S Version)"
  [ "$logged" = "$(field Version)" ] ||
    fail "the changelog's latest version is '$logged', the package's '$(field Version)'"
fi

# One licence everywhere: LICENSE is MIT with one copyright line, the
# copyright file says MIT with that line and LICENSE's very terms, and the
# software-centre data says MIT for the project and for itself.
license="$root/LICENSE"
[ "$(sed -n 1p "$license")" = "MIT License" ] || fail "LICENSE does not start with 'MIT License'"
holders="$(sed -n 's/^Copyright (c) //p' "$license")"
[ -n "$holders" ] || fail "LICENSE has no 'Copyright (c)' line"
if holds ./usr/share/doc/rondalin/copyright; then
  copyright="$(packaged ./usr/share/doc/rondalin/copyright)"
  grep -Fxq 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' <<<"$copyright" ||
    fail "the copyright file is not in the machine-readable format"
  grep -Fxq "Copyright: $holders" <<<"$copyright" || fail "the copyright file lacks 'Copyright: $holders'"
  others="$(grep '^License: ' <<<"$copyright" | grep -vx 'License: MIT' || true)"
  [ -z "$others" ] || fail "the copyright file states licences other than MIT: $others"
  # The stand-alone licence paragraph's text, unindented, " ." an empty line.
  terms="$(awk '/^License: MIT$/ { n++ } n == 2 && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' <<<"$copyright")"
  [ "$terms" = "$(tail -n +5 "$license")" ] || fail "the copyright file's licence text differs from LICENSE"
fi
metainfo="$(packaged "./usr/share/metainfo/$id.metainfo.xml")"
grep -q '<project_license>MIT</project_license>' <<<"$metainfo" ||
  fail "the metainfo's project_license is not MIT"
grep -q '<metadata_license>MIT</metadata_license>' <<<"$metainfo" ||
  fail "the metainfo's metadata_license is not MIT"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check_package: $(basename "$deb") passes lintian and holds what a player needs"
