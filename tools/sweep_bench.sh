#!/usr/bin/env bash
# The Dask engine's overhead on one machine: the wall and CPU time of a 200-run sweep (10 tunings
# x 20 seeds x level 1) played by `fairground report --jobs CORES` against the same sweep on a
# local Dask cluster of CORES workers (tools/sweep_dask.py), in 200 shards (one run each) and in
# 20; each merged report is checked to be the local one.
#   tools/sweep_bench.sh [CORES] [GAME_SECONDS]   (default 4 cores, 300 game seconds a run)
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${1:-4}
seconds=${2:-300}
fairground=build/app/fairground
[ -x "$fairground" ] || { echo "sweep_bench: build first (tools/build.sh release)" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/fairground-sweep-bench-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
echo '{"park.NPCCreateTime": [2, 3, 4, 5, 6], "shops.coffee.unlockPrice": [50, 100]}' >"$tmp/grid.json"
args=(--sweep "$tmp/grid.json" --levels 1 --seeds 20 --seconds "$seconds")

# "WALL CPU": the wall seconds of a command and the CPU seconds of it and all it waited for (the
# cluster's scheduler and workers, every fairground); its output in $tmp/log.
measure() {
  /usr/bin/python3 - "$tmp/log" "$@" <<'PY' || { cat "$tmp/log" >&2; exit 1; }
import resource, subprocess, sys, time
start = time.monotonic()
with open(sys.argv[1], "wb") as log:
    code = subprocess.run(sys.argv[2:], stdout=log, stderr=subprocess.STDOUT).returncode
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{time.monotonic() - start:.2f} {used.ru_utime + used.ru_stime:.2f}")
sys.exit(code)
PY
}
calc() { /usr/bin/python3 -c "print(f'{$1:.2f}')"; }
row() { printf '| %-34s | %7s | %6s | %7s | %6s |\n' "$@"; }

# report --jobs before and after the cluster's runs, so a change of the machine's load during the
# measurement falls on both sides; the ratios are to the mean of the two.
read -r wall1 cpu1 < <(measure "$fairground" report "${args[@]}" --jobs "$cores" --out "$tmp/local")
declare -A wall cpu
for shards in 200 20; do
  read -r "wall[$shards]" "cpu[$shards]" < <(measure /usr/bin/python3 tools/sweep_dask.py "${args[@]}" \
      --workers "$cores" --shards "$shards" --fairground "$PWD/$fairground" --out "$tmp/dask$shards")
  for f in series.csv events.csv money.png unlock_times.txt tunings.txt; do
    cmp -s "$tmp/local/$f" "$tmp/dask$shards/$f" || { echo "sweep_bench: $f differs ($shards shards)" >&2; exit 1; }
  done
done
read -r wall2 cpu2 < <(measure "$fairground" report "${args[@]}" --jobs "$cores" --out "$tmp/local2")
local_wall=$(calc "($wall1 + $wall2) / 2")
local_cpu=$(calc "($cpu1 + $cpu2) / 2")
row "200 runs, $cores cores (load $(cut -d' ' -f1 /proc/loadavg))" "wall s" "ratio" "CPU s" "ratio"
row "----------------------------------" "-------" "------" "-------" "------"
row "report --jobs $cores (before, after)" "$wall1, $wall2" 1.00 "$cpu1, $cpu2" 1.00
for shards in 200 20; do
  row "Dask local cluster, $shards shards" "${wall[$shards]}" "$(calc "${wall[$shards]} / $local_wall")" \
      "${cpu[$shards]}" "$(calc "${cpu[$shards]} / $local_cpu")"
done
