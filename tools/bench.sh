#!/usr/bin/env bash
# Runs every benchmark of bench/ (release build) and the whole-park speed of
# `fairground simulate --autopilot` per level, and writes one Markdown table:
#   tools/bench.sh [OUT]      (default build/bench-results.md; also printed)
# BENCH_FILTER (a --benchmark_filter regex) and BENCH_SECONDS (game seconds per level, default
# 120) narrow or lengthen the run.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/bench-results.md}
tools/build.sh release >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for bin in build/bench/*; do
  [ -x "$bin" ] || continue
  "$bin" --benchmark_filter="${BENCH_FILTER:-.}" --benchmark_out="$tmp/$(basename "$bin").json" \
    --benchmark_out_format=json >/dev/null 2>&1 || echo "tools/bench.sh: $bin failed" >&2
done
seconds=${BENCH_SECONDS:-120}
for level in 1 2 3; do
  start=$(date +%s.%N)
  build/app/fairground simulate --seed 1 --seconds "$seconds" --level "$level" --autopilot \
    >/dev/null 2>&1 || echo "tools/bench.sh: simulate --level $level failed" >&2
  end=$(date +%s.%N)
  echo "$level $seconds $start $end" >>"$tmp/simulate.txt"
done
python3 - "$tmp" "$out" <<'PY'
import json, pathlib, sys
tmp, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
rows = ["| benchmark | real time | CPU time | iterations |", "|---|---:|---:|---:|"]
for f in sorted(tmp.glob("*.json")):
    for b in json.loads(f.read_text()).get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        unit = b.get("time_unit", "ns")
        rows.append(f"| {f.stem}: {b['name']} | {b['real_time']:.4g} {unit} | "
                    f"{b['cpu_time']:.4g} {unit} | {b.get('iterations', '')} |")
rows += ["", "| whole park: simulate --autopilot | game s | wall s | × real time |", "|---|---:|---:|---:|"]
for line in (tmp / "simulate.txt").read_text().split("\n"):
    if not line: continue
    level, game, start, end = line.split()
    wall = float(end) - float(start)
    rows.append(f"| level {level} | {game} | {wall:.2f} | {float(game) / wall:.0f} |")
text = "\n".join(rows) + "\n"
out.write_text(text)
print(text, end="")
PY
