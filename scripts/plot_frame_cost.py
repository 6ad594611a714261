#!/usr/bin/env python3
"""Plots frame cost against instance count (docs/perf/frame_cost.png).

Reads the benchmark results of bw_bench in JSON (a whole run, or one with
--benchmark_filter='Frame_(Scaling|IdleBlocks)'; --benchmark_format=json),
takes the fastest repetition of each point, and draws them beside the
figures from before the optimisation (docs/perf/baseline_scaling.csv).
Needs python3-matplotlib.

    scripts/plot_frame_cost.py results.json docs/perf/frame_cost.png
"""
import csv
import sys

import matplotlib

from bench_fastest import fastest

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    results, out = sys.argv[1], sys.argv[2]
    best = {}
    for name, (t, _, counters) in fastest(results).items():
        bench, _, arg = name.partition("/")
        if bench in ("BM_Frame_Scaling", "BM_Frame_IdleBlocks"):
            best[(bench, int(arg))] = (t, counters.get("instances", 0))
    base = [r for r in csv.DictReader(l for l in open("docs/perf/baseline_scaling.csv") if not l.startswith("#"))]
    fig, ax = plt.subplots(figsize=(8, 5), dpi=100)
    for bench, label, style in (("BM_Frame_Scaling", "hazard mix, now", "o-"),
                                ("BM_Frame_IdleBlocks", "plain blocks, now", "s-")):
        pts = sorted((v[1], v[0]) for k, v in best.items() if k[0] == bench)
        ax.plot([p[0] for p in pts], [p[1] for p in pts], style, label=label)
    ax.plot([float(r["instances"]) for r in base], [float(r["stress_mix_us"]) for r in base], "o--",
            color="grey", label="hazard mix, before")
    ax.plot([float(r["instances"]) for r in base], [float(r["idle_blocks_us"]) for r in base], "s--",
            color="silver", label="plain blocks, before")
    ax.axhline(500, color="red", linewidth=0.8, linestyle=":", label="stress goal 500 us")
    ax.set_xlabel("instances in the level")
    ax.set_ylabel("one play frame (us, fastest of repeats, one core)")
    ax.set_title("Frame cost against instance count")
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(out)


if __name__ == "__main__":
    main()
