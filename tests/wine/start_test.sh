#!/usr/bin/env bash
# start_test.sh WINE_TEST PREFIX SILENT_FAILURE.exe IMPORTS_A_LIBRARY.exe
# 1. A prefix Wine refuses (owned by someone else), and a program whose
#    library is missing: the start never reaches the program, so it is
#    tried three times in all, Wine's own reason reaches standard error,
#    each retry is logged, and the code is not 0.
# 2. A program that runs and fails without printing anything: its code
#    comes back at once, with no retry.
set -uo pipefail
wine_test=$1
prefix=$2
program=$3
importer=$4
if [ "$(id -u)" -ne 0 ]; then
  echo "start_test: needs root to give a prefix to another owner; skipped"
  exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Wine looks for libraries in the working folder too.
cd "$scratch"
failures=0
fail() {
  echo "start_test: $*" >&2
  failures=$((failures + 1))
}

export RONDALIN_WINE_RETRY_LOG="$scratch/retries.log"
# never_reached WHAT REASON PREFIX PROGRAM
never_reached() {
  local what=$1 reason=$2
  : >"$RONDALIN_WINE_RETRY_LOG"
  "$wine_test" "$3" "$4" 2>"$scratch/err"
  local status=$?
  [ "$status" -ne 0 ] || fail "$what: reported success"
  grep -q "$reason" "$scratch/err" || fail "$what: Wine's own reason is lost: $(cat "$scratch/err")"
  grep -q "never started in 3 tries" "$scratch/err" || fail "$what: no word of the tries: $(cat "$scratch/err")"
  local retries
  retries=$(grep -c . "$RONDALIN_WINE_RETRY_LOG" || true)
  [ "$retries" -eq 2 ] || fail "$what: expected 2 retries logged, found $retries: $(cat "$RONDALIN_WINE_RETRY_LOG")"
  grep -q "$(basename "$4"): start 1 never reached the program; wine64 exit code" "$RONDALIN_WINE_RETRY_LOG" ||
    fail "$what: the retry log does not name the program and Wine's code: $(cat "$RONDALIN_WINE_RETRY_LOG")"
}

refused="$scratch/refused-prefix"
mkdir "$refused"
chown nobody "$refused"
never_reached "a refused prefix" "is not owned by you" "$refused" "$program"
# Alone in a folder, without the library it imports.
mkdir "$scratch/alone"
cp "$importer" "$scratch/alone/"
never_reached "a missing library" "LdrInitializeThunk" "$prefix" "$scratch/alone/$(basename "$importer")"

: >"$RONDALIN_WINE_RETRY_LOG"
"$wine_test" "$prefix" "$program" 2>"$scratch/err"
status=$?
[ "$status" -eq 3 ] || fail "the program's own code 3 came back as $status: $(cat "$scratch/err")"
! grep -q "trying again" "$scratch/err" || fail "a program that ran was started again"
[ ! -s "$RONDALIN_WINE_RETRY_LOG" ] || fail "a retry was logged for a program that ran"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "start_test: every start answered as it should"
