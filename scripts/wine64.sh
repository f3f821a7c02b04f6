#!/bin/sh
# Runs wine64 with its arguments, with the address layout the same at every
# start where the kernel lets a process ask for that:
#   scripts/wine64.sh ARGS...
# Debian's Wine comes without its preloader, the part that reserves the
# addresses Windows programs expect before anything else is mapped. Left to
# the kernel's randomized layout (wine64's heap starts anywhere in the 32 MB
# above it, below the shared user data at 0x7ffe0000), a start now and then
# (once in about ten runs of the test command) finds that page taken and
# ends before the program runs ("failed to map the shared user data:
# c0000018"). With randomization off every start gets the same layout, the
# heap right after wine64.
set -eu
# Only the program's path: the caller's Wine settings stand.
wine64=$(sed -n 's/^WINE64=//p' "$(dirname "$0")/wine.env")
arch=$(uname -m)
if setarch "$arch" -R true 2>/dev/null; then
  exec setarch "$arch" -R "$wine64" "$@"
fi
exec "$wine64" "$@"
