#!/usr/bin/env bash
# clang-tidy (.clang-tidy) over every source of the build's compile commands
# in src/, tests/, bench/ and fuzz/; any finding fails.
#   tools/tidy.sh BUILD_DIR [FILE...]   (the files named, or the whole tree)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?the build folder, with compile_commands.json}
shift
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
[ -n "$tidy" ] || { echo "tidy: run-clang-tidy is not installed (apt-get install clang-tidy)" >&2; exit 1; }
if [ $# -gt 0 ]; then
  files=("$@")
  what="$*"
else
  files=("$PWD/(src|tests|bench|fuzz)/")
  what="src/, tests/, bench/ and fuzz/"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$tidy" -p "$build" -j "$(nproc)" -quiet "${files[@]}" >"$log" 2>&1 || grep -q 'warning:\|error:' "$log"; then
  grep -v '^clang-tidy\|warnings generated\|^Suppressed\|^Use -header-filter\|^Enabled checks\|^$' "$log" | head -200
  echo "tidy: clang-tidy found the above" >&2
  exit 1
fi
echo "tidy: clang-tidy finds nothing in $what"
