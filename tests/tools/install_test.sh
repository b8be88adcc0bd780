#!/usr/bin/env bash
# `cmake --install` of a built tree into a scratch prefix, then the example program of examples/
# configured with find_package(Fairground) against that prefix alone (never the source tree),
# built, installed beside the game and run after the whole prefix has been moved: it plays two
# minutes of level 1 through the facade and finds the moved content by itself. The installed
# `fairground` command plays from the moved prefix too. Every step has a time limit.
#
#   tests/tools/install_test.sh CMAKE BUILD_DIR CXX
set -euo pipefail
cmake=$1 build=$2 cxx=$3
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fg-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

timeout 120 "$cmake" --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install failed"; }
for file in bin/fairground include/fairground/fairground/park.h include/fairground/fairground.h \
            lib/cmake/Fairground/FairgroundConfig.cmake share/fairground/content/Scenes/SLGLoad.json; do
  [ -e "$scratch/prefix/$file" ] || fail "not installed: $file"
done
# The browser page goes with the command when it was built.
page=
[ -f "$source_dir/web/dist/index.html" ] && page=share/fairground/web/index.html
[ -z "$page" ] || [ -e "$scratch/prefix/$page" ] || fail "not installed: $page"

# The example's objects are cached like the tree's: paths are taken relative to the scratch
# folder, so every run compiles the same command line.
export CCACHE_BASEDIR="$scratch" CCACHE_NOHASHDIR=1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
timeout 120 "$cmake" -S "$source_dir/examples" -B "$scratch/example" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" -DCMAKE_PREFIX_PATH="$scratch/prefix" \
  -DCMAKE_INSTALL_PREFIX="$scratch/prefix" >"$scratch/configure.log" ||
  { cat "$scratch/configure.log"; fail "the example does not configure against the package"; }
# Its headers come from the prefix alone.
! grep -q "$source_dir" "$scratch/example/CMakeFiles/play_level.dir/flags.make" ||
  fail "the example's compile flags name the source tree"
timeout 300 "$cmake" --build "$scratch/example" -j 2 >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; fail "the example does not build against the package"; }
timeout 60 "$cmake" --install "$scratch/example" >/dev/null

# A moved tree: nothing may find the content at the place it was installed to.
mv "$scratch/prefix" "$scratch/moved"
out=$(env -u FAIRGROUND_CONTENT timeout 120 "$scratch/moved/bin/play_level" 120 2>&1) ||
  { echo "$out"; fail "play_level failed"; }
echo "$out" | grep -q "^120.0 s  level 1  money " || { echo "$out"; fail "no reading at 120 s"; }
echo "$out" | grep -q "^played 120.0 s: level 1, money " || { echo "$out"; fail "no last line"; }
# Its finger walked the worker over the start money (standing still, he earns nothing).
most=$(echo "$out" | sed -n 's/.*(at most \([0-9]*\)).*/\1/p')
[ "${most:-0}" -gt 0 ] || { echo "$out"; fail "the money never rose"; }

run=$(env -u FAIRGROUND_CONTENT timeout 60 "$scratch/moved/bin/fairground" run --seconds 0.5 \
  --save "$scratch/save.db" 2>&1) || { echo "$run"; fail "the installed command failed"; }
echo "$run" | grep -q "^park: level 1 " || { echo "$run"; fail "the installed command printed no park"; }
if [ -n "$page" ]; then
  help=$(timeout 30 "$scratch/moved/bin/fairground" serve --help 2>&1)
  echo "$help" | grep -q "default: $scratch/moved/share/fairground/web)" ||
    { echo "$help"; fail "the moved command does not serve its installed page"; }
fi
echo "install test: the example played from the moved prefix: $(echo "$out" | tail -1)"
