#!/usr/bin/env bash
# Sets up, builds and runs the tests: tools/test.sh [release|asan].
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh
kind=${1:-release}
tools/build.sh "$kind"
dir=build; [ "$kind" = asan ] && dir=build-asan
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
