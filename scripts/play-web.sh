#!/usr/bin/env bash
# Builds the browser version if needed and serves it on this machine only:
# open http://127.0.0.1:8000/ in a browser. Ctrl+C stops the server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build-web.sh" --game-only
folder="$root/dist/rondalin-web"
echo "Serving the game on http://127.0.0.1:8000/ (only this machine can reach it; Ctrl+C stops it)"
# Debian's Python, whichever python3 comes first on the PATH: its server
# sends .wasm files with the type browsers require.
exec /usr/bin/python3 -m http.server 8000 --bind 127.0.0.1 --directory "$folder"
