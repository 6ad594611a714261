#!/usr/bin/env python3
"""The fastest repetition of every benchmark in a bw_bench JSON result.

On a shared, busy machine the fastest of several repetitions is the figure
closest to what the code costs; means and medians carry the other load.

    taskset -c 3 build/bench/bw_bench --benchmark_repetitions=7 \\
        --benchmark_format=json --benchmark_out=results.json
    scripts/bench_fastest.py results.json

Prints one line per benchmark (the per-level frames summed up as the
fastest, median and slowest level, and how many miss 10 us).
"""
import json
import sys


def fastest(path):
    """{run name: (time, unit, counters)} with the lowest real time of each."""
    best = {}
    for r in json.load(open(path))["benchmarks"]:
        if r.get("run_type") != "iteration":
            continue
        name = r.get("run_name", r["name"])
        if name not in best or r["real_time"] < best[name][0]:
            counters = {k: v for k, v in r.items() if k in ("instances", "draw_calls", "world_commands")}
            best[name] = (r["real_time"], r["time_unit"], counters)
    return best


def main():
    best = fastest(sys.argv[1])
    levels = sorted((t, n.split("/", 1)[1]) for n, (t, _, _) in best.items() if n.startswith("BM_Frame_Level/"))
    for name, (t, unit, counters) in best.items():
        if not name.startswith("BM_Frame_Level/"):
            extra = " ".join(f"{k}={v:g}" for k, v in counters.items())
            print(f"{name:34s} {t:10.2f} {unit} {extra}")
    if levels:
        print(f"BM_Frame_Level ({len(levels)} levels): fastest {levels[0][0]:.2f} us ({levels[0][1]}), "
              f"median {levels[len(levels) // 2][0]:.2f} us, slowest {levels[-1][0]:.2f} us ({levels[-1][1]}), "
              f"over 10 us: {sum(t > 10 for t, _ in levels)}")
        for t, level in levels[-5:]:
            print(f"    {level} {t:.2f} us")


if __name__ == "__main__":
    main()
