#!/usr/bin/env bash
# Prints the time the packages give their files, in seconds since 1970:
# SOURCE_DATE_EPOCH when it is set, else the time of the last commit, so
# that a package's bytes follow from the sources alone.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! [[ "$SOURCE_DATE_EPOCH" =~ ^[0-9]+$ ]]; then
    echo "source-date-epoch: SOURCE_DATE_EPOCH is '$SOURCE_DATE_EPOCH', not a count of seconds" >&2
    exit 1
  fi
  echo "$SOURCE_DATE_EPOCH"
elif ! git -C "$root" log -1 --format=%ct 2>/dev/null; then
  echo "source-date-epoch: $root is not a git clone; set SOURCE_DATE_EPOCH to the sources' time" >&2
  exit 1
fi
