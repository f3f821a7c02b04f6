#!/usr/bin/env bash
# Checks that the packages are reproducible: built twice from the same
# sources in two different folders, the Debian package and the two Windows
# zips and installers come out byte for byte the same. The second build
# also runs under another time zone, locale and umask. Where they differ
# it shows diffoscope's account (or, with --plain or without diffoscope, a
# listing of the members that differ) and fails.
#
# Usage: scripts/check-reproducible.sh [--quick] [--plain] [COMMIT]
#   (default)  two fresh clones of COMMIT (default HEAD) in two temporary
#              folders, every object compiled in each, no compiler cache
#   --quick    the packages the test command has just made in dist/
#              (scripts/package.sh, scripts/build-windows.sh) against one
#              more build of the same files, the work tree as it is, in
#              build-reproducible/, through ccache where it is installed:
#              after a first run only what changed is compiled again
#   --plain    a plain listing of what differs, not diffoscope's
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

quick=0
plain=0
commit=HEAD
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --plain) plain=1 ;;
    -*)
      echo "usage: $0 [--quick] [--plain] [COMMIT]" >&2
      exit 2
      ;;
    *) commit="$1" ;;
  esac
  shift
done
if [ "$quick" -eq 1 ] && [ "$commit" != HEAD ]; then
  echo "check-reproducible: --quick checks the work tree; it takes no commit" >&2
  exit 2
fi

artefacts=(rondalin_*.deb Rondalin-win64.zip Rondalin-win32.zip
  Rondalin-win64-setup.exe Rondalin-win32-setup.exe)

# build <source folder> <log>: both packagings, as a player's machine would
# run them, the log kept for a failure.
build() {
  local source=$1 log=$2
  echo "check-reproducible: building in $source"
  if ! ("$source/scripts/package.sh" && "$source/scripts/build-windows.sh" --game-only) >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "check-reproducible: the build in $source failed (the whole log: $log)" >&2
    exit 1
  fi
}

# The members of a package or zip, one a line: mode, size, time, name and
# the SHA-256 of the contents, so two listings differ where the packages do.
# An installer, which nothing here unpacks, shows its sections.
members() {
  local file=$1 out
  out="$(mktemp -d)"
  case "$file" in
    *.deb)
      dpkg-deb --ctrl-tarfile "$file" | tar -tv --full-time | sed 's/^/control: /'
      dpkg-deb --fsys-tarfile "$file" | tar -tv --full-time | sed 's/^/data: /'
      mkdir "$out/control" "$out/data"
      dpkg-deb --ctrl-tarfile "$file" | tar -x -C "$out/control"
      dpkg-deb --fsys-tarfile "$file" | tar -x -C "$out/data"
      ;;
    *.zip)
      zipinfo -l -T "$file" | sed -n '/^[-d]/p'
      unzip -q "$file" -d "$out"
      ;;
    *.exe)
      x86_64-w64-mingw32-objdump -h "$file" | sed -n 's/^ *[0-9]\+ /section: /p'
      cp "$file" "$out/"
      ;;
  esac
  (cd "$out" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum)
  rm -rf "$out"
}

# compare <first folder> <second folder>: 0 when every artefact is the same.
compare() {
  local first=$1 second=$2 differ=0 name a b
  for name in "${artefacts[@]}"; do
    a=$(compgen -G "$first/$name" | head -n 1 || true)
    b=$(compgen -G "$second/$name" | head -n 1 || true)
    if [ -z "$a" ] || [ -z "$b" ]; then
      echo "check-reproducible: $name is missing from $first or $second" >&2
      differ=1
      continue
    fi
    if cmp -s "$a" "$b"; then
      echo "check-reproducible: same bytes: $(basename "$a") ($(stat -c %s "$a") bytes, sha256 $(sha256sum "$a" | cut -c1-16)...)"
      continue
    fi
    differ=1
    echo "check-reproducible: $(basename "$a") differs between $a and $b" >&2
    if [ "$plain" -eq 0 ] && command -v diffoscope >/dev/null 2>&1; then
      diffoscope --text - --max-text-report-size 200000 "$a" "$b" >&2 || true
    else
      diff -u --label "$a" --label "$b" <(members "$a") <(members "$b") >&2 || true
    fi
  done
  return "$differ"
}

started=$SECONDS
if [ "$quick" -eq 1 ]; then
  work="$root/build-reproducible"
  second="$work/second-copy/rondalin"
  mkdir -p "$second"
  # The files the test command's packages were built from: the tracked ones
  # as they are now and the new ones git does not ignore.
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | (cd "$second" && find . -mindepth 1 -maxdepth 1 \
    ! -name 'build*' ! -name dist -exec rm -rf {} + && tar -xf -)
  SOURCE_DATE_EPOCH="$("$root/scripts/source-date-epoch.sh")"
  export SOURCE_DATE_EPOCH
  (umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 build "$second" "$work/second.log")
  first_dist="$root/dist"
  second_dist="$second/dist"
else
  sha="$(git -C "$root" rev-parse --verify "$commit^{commit}")"
  # Kept when something fails, for a look at the builds and their logs.
  work="$(mktemp -d "${TMPDIR:-/tmp}/rondalin-reproducible.XXXXXX")"
  # Different lengths too, so a path kept in a fixed-size field shows.
  first="$work/a/rondalin"
  second="$work/second/folder/elsewhere/rondalin-src"
  for source in "$first" "$second"; do
    git clone -q --shared --no-checkout "$root" "$source"
    git -C "$source" checkout -q --detach "$sha"
  done
  export CCACHE_DISABLE=1
  unset SOURCE_DATE_EPOCH
  (umask 0022 && TZ=UTC LC_ALL=C build "$first" "$work/first.log")
  (umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 build "$second" "$work/second.log")
  first_dist="$first/dist"
  second_dist="$second/dist"
fi

if compare "$first_dist" "$second_dist"; then
  echo "check-reproducible: all the same, in $((SECONDS - started)) s"
  [ "$quick" -eq 1 ] || rm -rf "$work"
else
  echo "check-reproducible: the packages differ (checked in $((SECONDS - started)) s; the builds: $work)" >&2
  exit 1
fi
