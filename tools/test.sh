#!/usr/bin/env bash
# Sets up, builds and runs the tests: tools/test.sh [release|asan|tsan] (tsan: the threaded
# tests only, under ThreadSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh
kind=${1:-release}
tools/build.sh "$kind"
if [ "$kind" = tsan ]; then
  TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" build-tsan/fg_thread_tests
  exit
fi
dir=build; [ "$kind" = asan ] && dir=build-asan
ctest --test-dir "$dir" --output-on-failure -j "${FG_JOBS:-$(nproc)}"
# The browser tests run against the release build: the page in Chromium, each test with its own
# `fairground serve`.
if [ "$kind" = release ]; then
  tools/build_web.sh
  tools/test_web.sh
fi
