#!/usr/bin/env bash
# Compiles the portable core (everything outside the backends) with a
# Windows cross compiler, syntax only: the core must build for 32-bit x86
# and beside the Windows headers.
#
# Usage: compile_core.sh SOURCE_ROOT COMPILER all|beside-windows
#   all             every source of the core, and the two files below
#   beside-windows  one file that includes <windows.h> before every header
#                   of the core, one that includes it after them
set -euo pipefail
root="$1"
compiler="$2"
mode="$3"

if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "compile_core.sh: $compiler not found; scripts/deps.sh test installs it" >&2
  exit 1
fi

cd "$root"
core() {
  find game graphics app platform -name "$1" |
    grep -v -e '^platform/qt/' -e '^platform/win32/' -e '^platform/web/' | sort
}
mapfile -t headers < <(core '*.h')
mapfile -t files < <(if [ "$mode" = all ]; then core '*.cpp'; fi)
if [ ${#headers[@]} -eq 0 ]; then
  echo "compile_core.sh: no headers found under $root" >&2
  exit 1
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
{
  echo '#include <windows.h>'
  printf '#include "%s"\n' "${headers[@]}"
} >"$scratch/windows_first.cpp"
{
  printf '#include "%s"\n' "${headers[@]}"
  echo '#include <windows.h>'
} >"$scratch/windows_last.cpp"
files+=("$scratch/windows_first.cpp" "$scratch/windows_last.cpp")

printf '%s\n' "${files[@]}" |
  xargs -P 2 -I{} "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -I "$root" {}
echo "compiled ${#files[@]} files with $compiler"
