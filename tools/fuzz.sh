#!/usr/bin/env bash
# The fuzz targets of fuzz/, built with clang under ASan and UBSan.
#   tools/fuzz.sh replay            every target over its seed corpus once (CI)
#   tools/fuzz.sh run SECONDS [T..] each target (or those named) for SECONDS,
#                                   new inputs kept in build-fuzz/corpus/NAME
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-replay}
build=build-fuzz  # the fuzz preset's
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
targets=()
for source in fuzz/*.cpp; do
  [ -e "$source" ] || continue
  t=$(basename "$source" .cpp)
  if [ -x "$build/fuzz/fuzz_$t" ]; then
    targets+=("$t")
  else
    echo "fuzz_$t is not part of this build (a library it needs is missing)"
  fi
done
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
case "$mode" in
  replay)
    for t in "${targets[@]}"; do
      echo "replaying fuzz/corpus/$t"
      "$build/fuzz/fuzz_$t" -runs=0 "fuzz/corpus/$t"
    done
    ;;
  run)
    seconds=${2:?how many seconds each}
    shift 2
    [ $# -gt 0 ] && targets=("$@")
    for t in "${targets[@]}"; do
      mkdir -p "$build/corpus/$t"
      echo "fuzzing $t for $seconds s"
      "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 "$build/corpus/$t" "fuzz/corpus/$t"
    done
    ;;
  *) echo "usage: $0 replay | run SECONDS [TARGET...]" >&2; exit 2 ;;
esac
