#!/bin/sh
# Runs a command with one Wine server kept for its whole length:
#   scripts/wine-session.sh PREFIX COMMAND [ARGS...]
# Makes the prefix when it is new (a few seconds and about 700 MB), keeps
# its server running so each Windows program the command starts through
# scripts/wine-run.sh starts in a fraction of a second, and stops that
# server afterwards. The command's exit code is kept. Set DISPLAY before
# calling this when the programs open windows: Wine ties the prefix's
# desktop to the display it first sees.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 PREFIX COMMAND [ARGS...]" >&2
  exit 2
fi
prefix=$1
shift
mkdir -p "$prefix"
# Wine takes only an absolute prefix.
prefix=$(cd "$prefix" && pwd)
. "$(dirname "$0")/wine.env"
# A server that already runs for the prefix (a session cut short) serves
# as well.
WINEPREFIX=$prefix "$WINESERVER" -p 2>/dev/null || true
# -k returns before the server has let go of the prefix; -w waits for it,
# so that whatever uses the prefix next finds it free.
trap 'WINEPREFIX=$prefix "$WINESERVER" -k 2>/dev/null || true
  WINEPREFIX=$prefix "$WINESERVER" -w 2>/dev/null || true' EXIT
"$(dirname "$0")/wine-run.sh" "$prefix" wineboot -i >/dev/null 2>&1
# Without a display Wine makes no window at all; its null driver, tried
# when X11 cannot start, keeps windows and what is drawn on them in memory,
# so the window tests run headless. With a display X11 serves as before.
# The desktop reads it when it starts, which wineboot may have made it do
# already: set for the first time, the server starts again.
drivers='HKCU\Software\Wine\Drivers'
if ! "$(dirname "$0")/wine-run.sh" "$prefix" reg query "$drivers" /v Graphics 2>/dev/null |
  grep -q 'x11,null'; then
  "$(dirname "$0")/wine-run.sh" "$prefix" reg add "$drivers" /v Graphics /d x11,null /f \
    >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINESERVER" -k 2>/dev/null || true
  WINEPREFIX=$prefix "$WINESERVER" -w 2>/dev/null || true
  WINEPREFIX=$prefix "$WINESERVER" -p 2>/dev/null || true
fi
status=0
"$@" || status=$?
exit "$status"
