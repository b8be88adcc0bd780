#!/usr/bin/env bash
# Builds the browser page into web/dist/ (the bundled script, the page, and the sounds and
# icons it takes from content/), which `fairground serve` serves. About a second.
set -euo pipefail
cd "$(dirname "$0")/../web"
node build.mjs
