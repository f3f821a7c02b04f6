#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the normal build with every
# test (the end-to-end ones in Xvfb and the soak included), the Debian
# package built and checked, the same suite built with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, a bounded fuzz run of the
# picture reader, and then the Windows build: both executables built and
# packed, the 64-bit one's tests run under Wine, and the end-to-end tests
# run again on it under Wine.
#
# FUZZ_SECONDS (default 60) bounds the fuzz run; 0 skips it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/deps.sh" test

echo "== build and test"
# The end-to-end tests on the Windows build are registered here as well and
# run at the end, once that build exists.
"$root/scripts/build.sh" "$root/build" -DBUILD_TESTING=ON -DRONDALIN_BENCH=ON \
  -DRONDALIN_WINDOWS_BUILD="$root/build-win64"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -LE wine

echo "== Debian package: build and check"
"$root/scripts/package.sh"
"$root/tests/install/check_package.sh"

echo "== sanitizers: build and test"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DRONDALIN_SANITIZE=ON -DBUILD_TESTING=ON -DRONDALIN_BENCH=OFF
# The soak measures memory, which the sanitizers' own bookkeeping would swamp;
# the pace test's reading of the ball's path from screenshots does not hold
# on the sanitized build (it read 66 to 69 ticks a second there); the
# portability check compiles the same sources as in the first build.
ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -LE 'soak|pace|portability'

seconds="${FUZZ_SECONDS:-60}"
if [ "$seconds" -gt 0 ]; then
  echo "== fuzz the picture reader for ${seconds}s"
  "$root/scripts/fuzz.sh" "$seconds"
fi

echo "== Windows: build and pack"
"$root/scripts/build-windows.sh"
echo "== Windows: the 64-bit tests under Wine"
# No display: these need none, and Wine's desktop would keep to it. Only
# the 64-bit build has tests; with none found the run fails rather than
# passing empty.
env -u DISPLAY "$root/scripts/wine-session.sh" "$root/build-win64/wine-prefix" \
  ctest --test-dir "$root/build-win64" --output-on-failure -j "$jobs" --no-tests=error
echo "== Windows: end to end under Wine"
ctest --test-dir "$root/build" --output-on-failure -L wine --no-tests=error
echo "== all passed"
