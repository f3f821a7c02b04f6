#!/bin/sh
# Fuzzes the BMP reader under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
# Builds build-fuzz with clang, then runs over a copy of fuzz/corpus kept in
# build-fuzz/corpus; new inputs stay there, crashes land in build-fuzz/.
set -eu

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found; install clang" >&2
  exit 1
fi

CC=clang CXX=clang++ "$root/scripts/build.sh" "$build" --target bmp_fuzzer \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRONDALIN_FUZZ=ON -DBUILD_TESTING=OFF -DRONDALIN_BENCH=OFF

mkdir -p "$build/corpus"
cp "$root"/fuzz/corpus/* "$build/corpus/"

# Finding nothing is exit 0; a crash, leak or sanitizer report is not.
"$build/fuzz/bmp_fuzzer" "$build/corpus" \
  -dict="$root/fuzz/bmp.dict" \
  -max_total_time="$seconds" \
  -max_len=16384 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix="$build/"
