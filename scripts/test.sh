#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the normal build with every
# test (the end-to-end ones in Xvfb and the soak included), the Debian
# package built and checked, the same suite built with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, a bounded fuzz run of the
# picture reader, then the Windows build: both executables built and
# packed, the 64-bit one's tests run under Wine, and the end-to-end tests
# run again on it under Wine; and last the browser build: built and
# packed, its unit tests run under node and its page driven in headless
# Chromium. At the end (or at the first failure) it prints how long each
# stage took and how many Wine starts had to be tried again.
#
# FUZZ_SECONDS (default 60) bounds the fuzz run; 0 skips it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
# shellcheck source=scripts/stages.sh
. "$root/scripts/stages.sh"

# Every Wine start that never reached its program and was tried again is a
# line here; the summary counts them.
export RONDALIN_WINE_RETRY_LOG="$root/build/wine-start-retries.log"
mkdir -p "$root/build"
: >"$RONDALIN_WINE_RETRY_LOG"
stages_on_exit "$RONDALIN_WINE_RETRY_LOG"

stage "install what is missing" "$root/scripts/deps.sh" test

# The end-to-end tests on the Windows build are registered here as well and
# run at the end, once that build exists.
stage "build" "$root/scripts/build.sh" "$root/build" -DBUILD_TESTING=ON -DRONDALIN_BENCH=ON \
  -DRONDALIN_WINDOWS_BUILD="$root/build-win64"
# The 32-bit Windows build below compiles every source of the core for
# i686, so the portability check of the same is left to it.
stage "test" ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -LE wine \
  -E '^portability_core_i686$'

stage "Debian package: build" "$root/scripts/package.sh"
stage "Debian package: check" "$root/tests/install/check_package.sh"

stage "sanitizers: build" "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DRONDALIN_SANITIZE=ON -DBUILD_TESTING=ON -DRONDALIN_BENCH=OFF
# The soak measures memory, which the sanitizers' own bookkeeping would swamp;
# the portability check compiles the same sources as in the first build.
ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  stage "sanitizers: test" \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -LE 'soak|portability'

seconds="${FUZZ_SECONDS:-60}"
if [ "$seconds" -gt 0 ]; then
  stage "fuzz the picture reader for ${seconds}s" "$root/scripts/fuzz.sh" "$seconds"
fi

stage "Windows: build and pack" "$root/scripts/build-windows.sh"
stage "packages: built again elsewhere, compared" "$root/scripts/check-reproducible.sh" --quick
# No display: these need none, and Wine's desktop would keep to it. Only
# the 64-bit build has tests; with none found the run fails rather than
# passing empty.
stage "Windows: the 64-bit tests under Wine" \
  env -u DISPLAY "$root/scripts/wine-session.sh" "$root/build-win64/wine-prefix" \
  ctest --test-dir "$root/build-win64" --output-on-failure -j "$jobs" --no-tests=error
stage "Windows: end to end under Wine" \
  ctest --test-dir "$root/build" --output-on-failure -L wine --no-tests=error

stage "browser: build and pack" "$root/scripts/build-web.sh"
# The unit tests that need no window system, the web backend's among them,
# under node; then the page in headless Chromium and in headless Firefox.
stage "browser: the unit tests under node" \
  ctest --test-dir "$root/build-web" --output-on-failure -j "$jobs" --no-tests=error -LE web
stage "browser: end to end in headless Chromium and Firefox" \
  ctest --test-dir "$root/build-web" --output-on-failure -j "$jobs" --no-tests=error -L web
stages_passed
