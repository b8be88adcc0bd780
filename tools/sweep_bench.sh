#!/usr/bin/env bash
# The Dask engine's overhead on one machine: the wall time of a 200-run sweep (10 tunings x 20
# seeds x level 1) played by `fairground report --jobs CORES` against the same sweep on a local
# Dask cluster of CORES workers (tools/sweep_dask.py), in 200 shards (one run each) and in 20;
# each merged report is checked to be the local one.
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

wall() {  # wall seconds of a command, its output in $tmp/log
  local start=$EPOCHREALTIME
  "$@" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
  calc "$EPOCHREALTIME - $start"
}
calc() { /usr/bin/python3 -c "print($1)"; }

local_s=$(wall "$fairground" report "${args[@]}" --jobs "$cores" --out "$tmp/local")
printf '| %-40s | %8s | %6s |\n' "200 runs on $cores cores" "wall s" "ratio"
printf '|%s|%s|%s|\n' "------------------------------------------" "----------" "--------"
printf '| %-40s | %8.1f | %6.2f |\n' "fairground report --jobs $cores" "$local_s" 1
for shards in 200 20; do
  s=$(wall /usr/bin/python3 tools/sweep_dask.py "${args[@]}" --workers "$cores" --shards "$shards" \
        --fairground "$PWD/$fairground" --out "$tmp/dask$shards")
  for f in series.csv events.csv money.png unlock_times.txt tunings.txt; do
    cmp -s "$tmp/local/$f" "$tmp/dask$shards/$f" || { echo "sweep_bench: $f differs ($shards shards)" >&2; exit 1; }
  done
  printf '| %-40s | %8.1f | %6.2f |\n' "Dask local cluster, $shards shards" "$s" "$(calc "$s / $local_s")"
done
