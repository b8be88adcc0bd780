#!/usr/bin/env bash
# Runs the browser tests (web/test/, node's test runner driving Chromium through
# playwright-core) against build/app/fairground and the page in web/dist/. Screenshots go to
# build/web-shots/. Arguments go to `node --test` (e.g. --test-name-pattern=drag).
set -euo pipefail
cd "$(dirname "$0")/../web"
exec node --test --test-concurrency="${FG_WEB_JOBS:-3}" --test-timeout=240000 "$@" test/*.test.mjs
