#!/usr/bin/env bash
# Runs every benchmark of bench/ (release build), the whole-park speed of `fairground
# simulate` with the autopilot on each shipped level and the wall time of the three-level report,
# and writes one Markdown table of name, figure, the bare library's figure from the same run and
# their ratio, then a table of the goals (the settled park, co-runners, physics, state hash,
# sweeps: bench/sweep_bench.cpp's run beside the bare game frame), each beside what it is
# measured against:
#   tools/bench.sh [OUT]      (default build/bench-results.md; also printed)
# BENCH_FILTER (a --benchmark_filter regex), BENCH_PROGRAMS (a regex of program names),
# BENCH_REPETITIONS (runs of each benchmark, of which the median is quoted; default 3) and
# BENCH_SECONDS (game seconds per level, default 600) narrow or lengthen the run; BENCH_CPUS (a
# taskset list, e.g. 12) pins the benchmark programs to those cores, which steadies the figures
# on a shared machine. The page's
# frame rate (web/bench/fps.mjs) follows the table.
#
# The bare figure is a benchmark's own bare_ms counter (the bare library doing the same work in
# the same iterations), or the benchmark that bench/bare_pairs.txt pairs it with.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/bench-results.md}
tools/build.sh release >/dev/null
tmp=$(mktemp -d)
pin=()
[ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
trap 'rm -rf "$tmp"' EXIT
for bin in build/bench/*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  [[ "$name" =~ ${BENCH_PROGRAMS:-.} ]] || continue
  echo "tools/bench.sh: $name" >&2
  "${pin[@]}" "$bin" --benchmark_filter="${BENCH_FILTER:-.}" --benchmark_out="$tmp/$name.json" \
    --benchmark_out_format=json --benchmark_repetitions="${BENCH_REPETITIONS:-3}" \
    --benchmark_report_aggregates_only=true >/dev/null 2>"$tmp/$name.err" ||
    { echo "tools/bench.sh: $name failed:" >&2; tail -5 "$tmp/$name.err" >&2; }
done

# The whole park: game seconds per wall second, the autopilot playing.
seconds=${BENCH_SECONDS:-600}
driver=--autopilot
for level in 1 2 3; do
  echo "tools/bench.sh: simulate --level $level $driver" >&2
  start=$(date +%s.%N)
  build/app/fairground simulate --seed 1 --seconds "$seconds" --level "$level" "$driver" \
    >/dev/null 2>&1 || echo "tools/bench.sh: simulate --level $level failed" >&2
  end=$(date +%s.%N)
  echo "$level $seconds $start $end $driver" >>"$tmp/simulate.txt"
done

# The sweep: the three-level report on 4 jobs, wall seconds.
echo "tools/bench.sh: report --levels 3 --seeds 8 --jobs 4" >&2
start=$(date +%s.%N)
build/app/fairground report --levels 3 --seeds 8 --jobs 4 --out "$tmp/report" >/dev/null 2>&1 ||
  echo "tools/bench.sh: report failed" >&2
end=$(date +%s.%N)
echo "$start $end" >"$tmp/report.txt"

python3 - "$tmp" "$out" bench/bare_pairs.txt <<'PY'
import json, pathlib, re, sys
tmp, out, pairs_file = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
to_ns = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

def short(name):
    return re.sub(r"/(real|manual)_time$", "", name)

def unit_for(ns):
    for unit in ("ns", "us", "ms"):
        if ns < 1000 * to_ns[unit]:
            return unit
    return "s"

def fmt(ns, unit):
    v = ns / to_ns[unit]
    return f"{v:.3g} {unit}" if v < 1000 else f"{v:.0f} {unit}"

pairs = {}
for line in pairs_file.read_text().splitlines():
    words = line.split()
    if len(words) == 3 and not words[0].startswith("#"):
        pairs[(words[0], words[1])] = words[2]

rows = ["| benchmark | figure | bare library, same run | ratio | notes |",
        "|---|---:|---:|---:|---|"]
skip = {"bare_ms", "ratio", "wrapper_ms", "items_per_second", "bytes_per_second"}
every = {}  # (program, benchmark) -> its figures, for the goals below
spread = {}  # (program, benchmark) -> the repetitions' coefficient of variation, where known
for f in sorted(tmp.glob("*.json")):
    program = f.stem
    found = {}
    try:
        benchmarks = json.loads(f.read_text()).get("benchmarks", [])
    except ValueError:  # a program that failed midway (reported above)
        continue
    for b in benchmarks:
        # With repetitions, the median of them; a single run stands for itself.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "cv":
            spread[(program, short(b.get("run_name", b["name"])))] = b["real_time"]
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if "real_time" not in b or b.get("error_occurred"):
            continue
        found[short(b.get("run_name", b["name"]))] = b
    for name, b in found.items():
        every[(program, name)] = b
        ours = b["real_time"] * to_ns[b.get("time_unit", "ns")]
        if "wrapper_ms" in b:  # the benchmark times ours and the bare library alternately
            ours = b["wrapper_ms"] * 1e6
        bare = None
        if "bare_ms" in b:
            bare = b["bare_ms"] * 1e6
        elif (program, name) in pairs and pairs[(program, name)] in found:
            other = found[pairs[(program, name)]]
            bare = other["real_time"] * to_ns[other.get("time_unit", "ns")]
        figures = [(f"{program}: {name}", ours, bare)]
        # A part of the work beside the bare library's: counters X_ms... and bare_X_ms...
        used = set(skip)
        for key in b:
            if key.startswith("bare_") and key != "bare_ms" and key[5:] in b and "_ms" in key:
                figures.append((f"{program}: {name} [{key[5:]}]", b[key[5:]] * 1e6, b[key] * 1e6))
                used |= {key, key[5:]}
        notes = ", ".join(f"{k} {v:.4g}" for k, v in b.items()
                          if k not in used and isinstance(v, (int, float)) and k not in (
                              "family_index", "per_family_instance_index", "repetitions",
                              "repetition_index", "threads", "iterations", "real_time",
                              "cpu_time"))
        for label, value, base in figures:
            unit = unit_for(value)
            rows.append(f"| {label} | {fmt(value, unit)} | "
                        f"{fmt(base, unit) if base else '-'} | "
                        f"{f'{value / base:.2f}x' if base else '-'} | {notes} |")
            notes = ""

rows += ["", "| whole park: simulate | game s | wall s | game s per wall s |", "|---|---:|---:|---:|"]
for line in (tmp / "simulate.txt").read_text().splitlines():
    level, game, start, end, driver = line.split()
    wall = float(end) - float(start)
    rows.append(f"| level {level}, {driver} | {game} | {wall:.2f} | {float(game) / wall:.0f} |")

# The goals of the frame, the sweeps and the hash, each beside what it is measured against.
def find(program, prefix):
    for (p, name), b in every.items():
        if p == program and name.startswith(prefix):
            return b
    return None

def ms_of(b):
    return b["real_time"] * to_ns[b.get("time_unit", "ns")] / 1e6

goals = ["", "| goal | figure | against, same run | ratio | aim |", "|---|---:|---:|---:|---|"]
def goal(label, figure, base, aim, unit="ms"):
    ratio = f"{figure / base:.2f}x" if base else "-"
    goals.append(f"| {label} | {figure:.4g} {unit} | "
                 f"{f'{base:.4g}' if base else '-'} | {ratio} | {aim} |")

settled = {(t, c): find("visitors_bench", f"BM_ParkSettled/target:{t}/corunners:{c}/")
           for t in (1000, 2000, 4000) for c in (0, 4)}
for t in (1000, 4000):
    b = settled[(t, 0)]
    if b:
        goal(f"settled park, {b['visitors']:.0f} visitors: frame median vs the walkers' bare crowd",
             b["frame_ms_median"], b["bare_ms"], "<= 0.2 ms" if t == 1000 else "<= 1 ms")
if settled[(1000, 0)] and settled[(4000, 0)]:
    goal("settled park: cost per visitor at ~4,000 vs ~1,000", settled[(4000, 0)]["us_per_visitor"],
         settled[(1000, 0)]["us_per_visitor"], "<= 1.3x", "us")
for t in (1000, 4000):
    if settled[(t, 0)] and settled[(t, 4)]:
        goal(f"settled park ~{t}: cost per visitor with 4 co-runners vs alone",
             settled[(t, 4)]["us_per_visitor"], settled[(t, 0)]["us_per_visitor"], "<= 1.5x", "us")
for n in (1000, 2000):
    ours, bare = find("physics_bench", f"BM_VisitorColliders/{n}"), find(
        "physics_bench", f"BM_BareBulletVisitors/{n}/1")
    if ours and bare:
        cv = [spread.get(("physics_bench", short(b["run_name"]))) for b in (ours, bare)]
        noise = (f" (spread over repetitions: cv {cv[0] * 100:.1f} % / {cv[1] * 100:.1f} %)"
                 if None not in cv else "")
        goal(f"physics, {n} colliders: wrapper vs bare Bullet with the same pair filter and "
             f"prediction", ms_of(ours), ms_of(bare), "<= 1.1x" + noise)
h = find("tooling_bench", "BM_StateHashLevelThree")
if h:
    goal("state hash, level 3 mid-game, vs its frame", h["hash_ms_median"], h["bare_ms"],
         "<= 0.5 ms")
for period, label, aim in ((60, "a hash every second (--every 1)", "<= 1.05x"),
                           (1, "a hash every frame", "-")):
    run = find("tooling_bench", f"BM_RunHashedEvery/every:{period}/")
    if run:
        goal(f"a minute of level 3 with {label} vs none", run["run_ms_median"], run["bare_ms"],
             aim)
for level in (1, 2, 3):
    b = find("sweep_bench", f"BM_SweepRun/level:{level}")
    if b:
        goal(f"sweep run, level {level} to its end: game s per wall s vs the bare game frame's",
             b["x_real_time"], b["bare_x_real_time"], ">= 2000", "x")
for line in (tmp / "simulate.txt").read_text().splitlines():
    level, game, start, end, driver = line.split()
    wall = float(end) - float(start)
    goals.append(f"| simulate level {level} {driver}: game s per wall s | {float(game) / wall:.0f} | "
                 f"- | - | >= 2000 |")
start, end = (tmp / "report.txt").read_text().split()
goals.append(f"| report --levels 3 --seeds 8 --jobs 4: wall | {float(end) - float(start):.2f} s | "
             f"- | - | <= 4 s |")
rows += goals
text = "\n".join(rows) + "\n"
out.write_text(text)
print(text, end="")
PY

# The browser page's frame rate in headless Chromium beside a bare three.js page (BENCH_PAGE=0
# leaves it out; it needs the page built and Chromium).
if [ "${BENCH_PAGE:-1}" != 0 ]; then
  echo "tools/bench.sh: page frame rate" >&2
  tools/build_web.sh
  { echo; echo "page frame rate (headless Chromium, software WebGL):"; echo;
    node web/bench/fps.mjs --seconds "${BENCH_PAGE_SECONDS:-8}" | sed 's/^/    /'; } | tee -a "$out"
fi
