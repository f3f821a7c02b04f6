#!/usr/bin/env bash
# Sets up, builds and starts the game on the sample pictures. Needs neither
# the test tools nor the test build: only the game is built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" play
"$root/scripts/build.sh" "$root/build" -DBUILD_TESTING=OFF -DRONDALIN_BENCH=OFF
# The game reads its pictures from the working directory.
cd "$root/assets"
exec "$root/build/app/Rondalin"
