#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) and runs each for SECONDS (default
# 60), FUZZ_JOBS at a time (default 4): tools/fuzz.sh [SECONDS] [TARGET...]
# Corpora grow in build-fuzz/corpus/<target>/ from fuzz/seeds/<target>/ and content/; a finding
# (crash, hang, leak, out of memory) is written to build-fuzz/findings/<target>/, fuzzing goes
# on past it, and the script fails at the end. Keep each one, once fixed, in
# fuzz/regressions/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-4}
tools/install.sh
tools/build.sh fuzz
out=build-fuzz
mapfile -t targets < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else
  find fuzz/targets -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort; fi)

# Content files that seed a target, beyond its own seeds.
content_seeds() {
  case "$1" in
    png_decode | level_image) find content -name '*.png' ;;
    template_parse) find content -name '*.json' -not -path 'content/Scenes/*' ;;
    scene_parse) find content/Scenes -name '*.json' ;;
    data_table | text_parse) find content -name '*.txt' ;;
  esac
}

run_one() {
  local target=$1 corpus=$out/corpus/$1 findings=$out/findings/$1
  mkdir -p "$corpus" "$findings" "$out/logs"
  cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  content_seeds "$target" | while read -r f; do cp -n "$f" "$corpus/content_${f//\//_}"; done
  local dict=()
  [ -f fuzz/dicts/"$target".dict ] && dict=(-dict=fuzz/dicts/"$target".dict)
  # One worker process, restarted after a finding, so the run lasts its whole time.
  "$out/fuzz/$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -artifact_prefix="$findings/" \
    >"$out/logs/$target.log" 2>&1 || true
}
export -f run_one content_seeds
export out seconds

echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
printf '%-16s %14s %8s %9s\n' target executions corpus findings
for t in "${targets[@]}"; do
  runs=$(grep -oE '^#[0-9]+' "$out/logs/$t.log" | tail -1 | tr -d '#')
  found=$(find "$out/findings/$t" -type f | wc -l)
  printf '%-16s %14s %8s %9s\n' "$t" "${runs:-?}" "$(ls "$out/corpus/$t" | wc -l)" "$found"
  if [ "$found" -gt 0 ] || [ -z "$runs" ]; then status=1; fi
done
[ $status -eq 0 ] || echo "findings or failed runs: see $out/findings/ and $out/logs/" >&2
exit $status
