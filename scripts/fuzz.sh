#!/usr/bin/env bash
# Runs the libFuzzer targets, each for a given time, from the committed seed
# corpora (fuzz/corpus/<target>, never written to). New inputs gather in
# <build>/fuzz-corpus/<target>, so later runs go on from where earlier ones
# stopped; a crash lands in <build>/fuzz-crashes/ and fails the run.
#
#   scripts/fuzz.sh [--seconds N] [--build DIR] [TARGET...]
#
# Defaults: 60 seconds each, build-fuzz (cmake --preset fuzz && cmake
# --build --preset fuzz), every target. Targets: level_file level_load ini
# progress_store script manifest sounds level_source.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
build=build-fuzz
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=(level_file level_load ini progress_store script manifest sounds level_source)
# The targets write their files in a temporary folder and every save syncs
# to disk; in memory that costs nothing, and the store's target runs a
# hundred times faster.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

failed=0
for t in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$t"
  if [ ! -x "$bin" ]; then
    echo "fuzz: $bin is not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 2
  fi
  work="$build/fuzz-corpus/$t"
  crashes="$build/fuzz-crashes"
  mkdir -p "$work" "$crashes"
  echo "fuzz: $t for ${seconds}s"
  # One worker per target: ctest (or the caller) runs targets side by side.
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$crashes/$t-" "$work" "fuzz/corpus/$t" \
       > "$build/fuzz-$t.log" 2>&1; then
    echo "fuzz: $t FAILED; see $build/fuzz-$t.log and $crashes/" >&2
    tail -n 40 "$build/fuzz-$t.log" >&2
    failed=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/fuzz-$t.log" | tail -n 1 || true
  fi
done
exit $failed
