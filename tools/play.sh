#!/usr/bin/env bash
# Sets up, builds and lets the autopilot play level 1 of a fresh park to its end, on a scratch
# save under build/, then prints the park and the level's tally. See --help.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h | --help)
    cat <<'HELP'
Usage: tools/play.sh [fairground run options]
       tools/play.sh --browser [fairground serve options]

With no options: installs what is missing, builds, and lets the autopilot play level 1 of a
fresh park to its end on a scratch save (build/play-save.db, made anew each time; your own
save is never touched). At the end it prints the park and, per level, the game time to its
end, the money earned and spent, each cell opened and building levelled with its game time,
and the visitors served. On a terminal a progress line is redrawn while it plays.

Options are passed to `fairground run` (the scratch save stays unless you name another):
  tools/play.sh --levels 3            the autopilot plays three levels, one after another
  tools/play.sh --seconds 120         stops after two minutes of game time at the latest

--browser: play it yourself in a browser. Installs what is missing, builds the game and the
page, starts `fairground serve` on your own save (the one `fairground run` uses by default) and
prints the address to open (http://127.0.0.1:PORT/). Drag on the park to steer the worker.
Options after --browser go to `fairground serve`, for instance:
  tools/play.sh --browser --autopilot --speed 4   watch the autopilot play, four times as fast
  tools/play.sh --browser --save /tmp/try.db      play on another save file
Ctrl-C stops the server; the save keeps what was played.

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
# Only the command is built (not the tests or the benchmarks), with one progress line; the whole
# output goes to build/play-build.log and is shown when the build fails.
mkdir -p build
log=build/play-build.log
if ! tools/build.sh release fairground 2>&1 | tee "$log" | awk -v tty="$([ -t 2 ] && echo 1)" '
  match($0, /^\[ *[0-9]+%\]/) {
    pct = substr($0, RSTART + 1, RLENGTH - 3) + 0
    if (tty) {
      n = split($NF, part, "/"); what = part[n]; sub(/\.o$/, "", what)
      printf "\r\033[Kbuilding the game: %3d%%  %s", pct, what > "/dev/stderr"
    } else if (pct >= shown + 10) {
      shown = pct - pct % 10
      printf "building the game: %d%%\n", pct > "/dev/stderr"
    }
  }
  END { if (tty) printf "\r\033[K" > "/dev/stderr" }'; then
  tail -n 40 "$log" >&2
  echo "tools/play.sh: the build failed (all of it in $log)" >&2
  exit 1
fi
if [ "${1:-}" = --browser ]; then
  shift
  tools/build_web.sh
  exec build/app/fairground serve --web web/dist "$@"
fi
save=build/play-save.db
args=("$@")
if [[ " $* " != *" --save "* ]]; then
  rm -f "$save" "$save"-*
  args+=(--save "$save")
fi
[[ " $* " == *" --autopilot "* ]] || args=(--autopilot "${args[@]}")
exec build/app/fairground run "${args[@]}"
