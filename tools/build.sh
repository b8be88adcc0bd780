#!/usr/bin/env bash
# Configures and builds one build tree: tools/build.sh [release|asan|tsan|fuzz [TARGET...]]
# (default release, every target; tools/play.sh builds the `fairground` target alone). tsan builds only the threaded tests (fg_thread_tests) under ThreadSanitizer.
# The environment picks the compiler (CXX=clang++) when a tree is first configured,
# FG_WERROR=ON makes warnings errors (CI does both) and FG_JOBS caps the parallel jobs (default:
# all cores). fuzz: the libFuzzer programs, always with clang, in build-fuzz/ (tools/fuzz.sh
# runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits across checkouts of the tree: paths are taken relative to the checkout's parent
# and the working directory is left out of the hash.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
kind=${1:-release}
targets=()
[ $# -gt 1 ] && targets=(--target "${@:2}")
case "$kind" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DFG_SANITIZE=ON -DFG_BENCH=OFF) ;;
  tsan) dir=build-tsan; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFG_TSAN=ON -DFG_BENCH=OFF)
        [ ${#targets[@]} -gt 0 ] || targets=(--target fg_thread_tests) ;;
  fuzz) dir=build-fuzz
        flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFG_FUZZ=ON) ;;
  *) echo "tools/build.sh: unknown build kind '$kind' (release, asan, tsan or fuzz)" >&2; exit 2 ;;
esac
[ -n "${FG_WERROR:-}" ] && flags+=(-DFG_WERROR="$FG_WERROR")
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "${FG_JOBS:-$(nproc)}" "${targets[@]}"
