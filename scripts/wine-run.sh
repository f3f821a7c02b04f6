#!/bin/sh
# Runs a 64-bit Windows program under wine64 in the given prefix:
#   scripts/wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# The exit code is the program's. A prefix that does not exist yet is made
# on first use; scripts/wine-session.sh keeps one server for a whole run.
# Wine says nothing of its own unless WINEDEBUG asks it to.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2
  exit 2
fi
# Wine takes only an absolute prefix.
mkdir -p "$1"
WINEPREFIX=$(cd "$1" && pwd)
shift
export WINEPREFIX
asked=${WINEDEBUG:-}
. "$(dirname "$0")/wine.env"
WINEDEBUG=${asked:-$WINEDEBUG}
export WINEDEBUG WINEDLLOVERRIDES
exec "$(dirname "$0")/wine64.sh" "$@"
