#!/usr/bin/env bash
# Sets up, builds and starts the game on the sample pictures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
# The game reads its pictures from the working directory.
cd "$root/assets"
exec "$root/build/app/Rondalin"
