#!/usr/bin/env bash
# Kill soak: tools/soak.sh [KILLS] (default 100).
#
# Plays the park on a scratch save with the autopilot (`fairground run --autopilot`, which
# opens pads, levels buildings and ends levels), kills it with SIGKILL at a random moment,
# and checks the save each time before the next run reopens it: it passes SQLite's
# integrity_check, no unlocked building is locked again, no level number or building level goes
# back, and the money is never negative. A park that has nothing left to open is replaced by a
# fresh one, so the kills keep landing while it is being unlocked. Fails on the first breach.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
case "$kills" in '' | *[!0-9]*) echo "tools/soak.sh: KILLS must be a number, not '$kills'" >&2; exit 2 ;; esac
tools/install.sh
tools/build.sh release >/dev/null
app=build/app/fairground
start_money=100000

work=$(mktemp -d "${TMPDIR:-/tmp}/fairground-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
save=$work/save.db

fail() {
  echo "soak: kill $kill: $*" >&2
  exit 1
}

# The progress in the save as "key|value" lines, read from a copy (the sqlite3 tool would
# recover and checkpoint the original, and the game must do that itself).
progress() {
  rm -f "$work"/copy.db*
  cp "$save" "$work/copy.db"
  [ -e "$save-wal" ] && cp "$save-wal" "$work/copy.db-wal"
  local check
  check=$(sqlite3 "$work/copy.db" 'PRAGMA integrity_check' 2>&1) || fail "the save does not open: $check"
  [ "$check" = ok ] || fail "the save fails its integrity check: $check"
  sqlite3 -separator '|' "$work/copy.db" "SELECT key, value FROM prefs WHERE key = 'GoldPoint'
    OR key = 'LevelNum' OR key LIKE '%IsActiveBool' OR key LIKE '%level' ORDER BY key"
}

# Every value of `before` that may only grow or stay: unlocks stay, levels do not go back.
compare() {
  local before=$1 after=$2 key old new
  while IFS='|' read -r key old; do
    new=$(grep -m1 "^$key|" <<<"$after" | cut -d'|' -f2-) || true
    case "$key" in
      *IsActiveBool) [ "$old" != True ] || [ "$new" = True ] || fail "$key went from True to '$new'" ;;
      GoldPoint) ;;
      *) [ -n "$new" ] && [ "$new" -ge "$old" ] || fail "$key went back from $old to '$new'" ;;
    esac
  done <<<"$before"
  local money
  money=$(grep -m1 '^GoldPoint|' <<<"$after" | cut -d'|' -f2) || true
  [ -n "$money" ] && [ "$money" -ge 0 ] || fail "money is '$money'"
}

opened() { grep -c 'IsActiveBool|True' <<<"$1" || true; }

new_park() {
  rm -f "$save" "$save"-*
  "$app" run --seconds 0 --save "$save" >/dev/null
  sqlite3 "$save" "INSERT OR REPLACE INTO prefs VALUES ('GoldPoint', $start_money)"
  parks=$((parks + 1))
  unchanged=0
  state=$(progress)
}

kill=0 parks=0 unlocks=0 changed=0
new_park
for ((kill = 1; kill <= kills; kill++)); do
  "$app" run --seconds 86400 --save "$save" --autopilot --levels 1000000 >"$work/out" 2>"$work/err" &
  pid=$!
  # Scene load takes some 30 ms and the autopilot opens a rich park in some 300 ms more.
  sleep "0.$(printf '%03d' $((5 + RANDOM % 145)))"
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  [ "$status" -eq 137 ] || fail "the game ended by itself (status $status): $(cat "$work/err")"
  if grep -q '^fairground:' "$work/err"; then fail "$(grep '^fairground:' "$work/err")"; fi
  after=$(progress)
  compare "$state" "$after"
  if [ "$after" = "$state" ]; then
    unchanged=$((unchanged + 1))
  else
    changed=$((changed + 1))
    unlocks=$((unlocks + $(opened "$after") - $(opened "$state")))
    unchanged=0
  fi
  state=$after
  # Nothing moved for two runs: the park is open; play a new one.
  [ "$unchanged" -ge 2 ] && new_park
done
"$app" run --seconds 0 --save "$save" >/dev/null || fail "the last save does not open"
echo "soak: $kills kills over $parks parks, $changed runs saved progress, $unlocks unlocks kept; nothing lost"
