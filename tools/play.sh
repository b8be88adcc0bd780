#!/usr/bin/env bash
# Sets up, builds and lets the autopilot play level 1 of a fresh park to its end, on a scratch
# save under build/, then prints the park and the level's tally. See --help.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h | --help)
    cat <<'HELP'
Usage: tools/play.sh [fairground run options]

With no options: installs what is missing, builds, and lets the autopilot play level 1 of a
fresh park to its end on a scratch save (build/play-save.db, made anew each time; your own
save is never touched). At the end it prints the park and, per level, the game time to its
end, the money earned and spent, each cell opened and building levelled with its game time,
and the visitors served. On a terminal a progress line is redrawn while it plays.

Options are passed to `fairground run` (the scratch save stays unless you name another):
  tools/play.sh --levels 3            the autopilot plays three levels, one after another
  tools/play.sh --seconds 120         stops after two minutes of game time at the latest

To play on your own save (the one `fairground run` uses by default,
$XDG_DATA_HOME/fairground/save.db), run the game itself:
  build/app/fairground run --autopilot [--levels N]
or pick a file:
  build/app/fairground run --autopilot --save PATH
`build/app/fairground run --help` lists every option.
HELP
    exit 0 ;;
esac
tools/install.sh
tools/build.sh release >/dev/null
save=build/play-save.db
args=("$@")
if [[ " $* " != *" --save "* ]]; then
  rm -f "$save" "$save"-*
  args+=(--save "$save")
fi
[[ " $* " == *" --autopilot "* ]] || args=(--autopilot "${args[@]}")
exec build/app/fairground run "${args[@]}"
