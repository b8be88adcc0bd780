#!/usr/bin/env bash
# Sets up, builds and runs the game headless: tools/play.sh [fairground run options].
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh
tools/build.sh release >/dev/null
exec build/app/fairground run "$@"
