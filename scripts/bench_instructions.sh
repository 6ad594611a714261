#!/usr/bin/env bash
# Instructions one benchmarked frame costs, counted by callgrind: the same
# for the same binary and inputs whatever else the machine is doing, so a
# change can be judged on a busy machine (docs/performance.md).
# Each of 20 repetitions opens the level afresh and times one frame; only
# the timed loop (run_frames) is counted.
# Usage: scripts/bench_instructions.sh FILTER [build dir]
#   scripts/bench_instructions.sh 'Frame_Stress$'
#   scripts/bench_instructions.sh 'Frame_Level/c15'
set -euo pipefail
filter=$1
build=${2:-build}
out=$(mktemp)
trap 'rm -f "$out" "$out.log"' EXIT
valgrind --tool=callgrind --toggle-collect='*run_frames*' --callgrind-out-file="$out" \
  "$build/bench/bw_bench" --benchmark_filter="$filter" --benchmark_min_time=0.0000001 \
  --benchmark_repetitions=20 >"$out.log" 2>&1
runs=$(grep -cE '^BM_.* 1 ' "$out.log" || true)
total=$(sed -n 's/.*Collected : *\([0-9,]*\).*/\1/p' "$out.log" | tr -d ,)
[ "${runs:-0}" -gt 0 ] || { echo "no benchmark matched $filter" >&2; exit 1; }
echo "$filter: $((total / runs)) instructions a frame (mean of $runs frames)"
