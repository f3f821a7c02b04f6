#!/usr/bin/env bash
# Runs one Windows test program under wine64 for CTest, as its emulator:
#   scripts/wine-test.sh PREFIX PROGRAM.exe [ARGS...]
# The exit code is the program's, and so is its output, followed by what
# Wine itself said. A start that Wine could not carry as far as the
# program is tried again, at most twice: only when Wine's own trace shows
# that the program's file was never loaded, or that loading what it imports
# failed before its first instruction, and the program printed nothing.
# A program that ran and failed is never tried again. Each retry is written
# to standard error and, when RONDALIN_WINE_RETRY_LOG names a file, added to
# it as one line, so the run's summary can count them.
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2
  exit 2
fi
here="$(dirname "$0")"
prefix=$1
program=$2
shift 2
name="$(basename "$program")"
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT

# The program's own line in Wine's trace is the proof that the start
# reached it.
. "$here/wine.env"
export WINEDEBUG="$WINEDEBUG_STARTS"
reached() {
  grep -F ':trace:loaddll:' "$err" | grep -Fqi "\\$name\"" &&
    ! grep -Fq 'err:module:LdrInitializeThunk' "$err"
}

attempt=1
while :; do
  "$here/wine-run.sh" "$prefix" "$program" "$@" >"$out" 2>"$err"
  status=$?
  cat "$out"
  grep -v ':trace:loaddll:' "$err" >&2
  if [ "$status" -eq 0 ] || [ -s "$out" ] || reached || [ "$attempt" -ge 3 ]; then
    break
  fi
  said="$(grep -v ':trace:loaddll:' "$err" | head -n 3 | tr '\n' ' ' | sed 's/ $//')"
  note="$name${*:+ $*}: start $attempt never reached the program; wine64 exit code $status; Wine said: ${said:-nothing}"
  echo "wine-test: $note; trying again" >&2
  if [ -n "${RONDALIN_WINE_RETRY_LOG:-}" ]; then
    echo "$note" >>"$RONDALIN_WINE_RETRY_LOG"
  fi
  attempt=$((attempt + 1))
done
if [ "$status" -ne 0 ] && ! [ -s "$out" ] && ! reached; then
  echo "wine-test: $name never started in $attempt tries (wine64 exit code $status)" >&2
fi
exit "$status"
