#!/usr/bin/env bash
# Configures and builds one build folder; every script that builds comes
# here.
#   scripts/build.sh [DIR [--target NAME] [CMAKE_ARGS...]]
# DIR defaults to build/. Ninja, with RONDALIN_JOBS jobs (default: every
# core); --target builds that target alone. CMake itself compiles through
# ccache when it is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
target=()
if [ "${1:-}" = --target ]; then
  target=(--target "$2")
  shift 2
fi
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "${RONDALIN_JOBS:-$(nproc)}" "${target[@]}"
