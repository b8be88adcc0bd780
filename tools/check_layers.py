#!/usr/bin/env python3
"""Keeps the folders' layering: an `#include "DIR/..."` may only reach a lower layer.

Layers, lowest first: runtime < framework < persistence < game_floor < the game subsystems <
game (the list of every component type) < autopilot, tooling < fairground (the facade) < server < app. A subsystem includes another
subsystem only where the link is listed in EXCEPTIONS below, with its reason; so does any include
against the order. An exception that no include needs any more is an error too, so the list
shrinks as links go.

tools/check_layers.py [ROOT]   (exit 0: the layers hold; 1: each offending include is printed)
"""
import pathlib
import re
import sys

LAYERS = [
    ["runtime"],
    ["framework"],
    ["persistence"],
    ["game_floor"],
    ["park_map", "player", "economy", "visitors", "rides", "garbage", "hud_audio", "net",
     "level_flow", "runner", "scene_flow"],
    # The game's top: the list of every component type, over all the subsystems.
    ["game"],
    ["autopilot", "tooling"],
    ["fairground"],
    # The game server, under the command that starts it (`fairground serve`).
    ["server"],
    ["app"],
]
# The subsystems' layer: its folders may not include each other freely.
SUBSYSTEMS = set(LAYERS[4])

# (from, to): why the link is there. One place for every allowed link between folders that the
# order alone does not allow.
EXCEPTIONS = {
    # The links the game's rules make; each folder's main header names its own at the top.
    ("economy", "visitors"): "a shop serves the visitors queued at it",
    ("visitors", "economy"): "visitors queue at, buy from and pay shops",
    ("rides", "visitors"): "a ride seats and releases visitors",
    ("rides", "economy"): "a ride is a building: price, stock and pad of the economy",
    ("economy", "rides"): "the prize wheel stands on a shop",
    ("economy", "player"): "boxes fill and shops empty the worker's stacks; the warehouse's "
                           "level-ups speed him up and a new building holds him still",
    ("economy", "hud_audio"): "money flies to and from the HUD money counter; the stock panel's "
                              "icons",
    ("park_map", "economy"): "the map builds the buildings of open cells and their registry",
    ("park_map", "hud_audio"): "an unlock pad's money flies from the HUD money counter",
    ("park_map", "player"): "the map creates the worker and sets him on the start cell",
    ("garbage", "park_map"): "garbage on its way to the bag waits under the grid map manager",
    ("level_flow", "park_map"): "the next-level button rebuilds the park unless the map has a "
                                "next-level pad",
}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([a-z_0-9]+)/', re.MULTILINE)
SOURCES = ("*.h", "*.cpp")


def rank_of():
    return {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}


def check(root, exceptions=None):
    """The offending includes, each as text, and the exceptions nothing uses."""
    exceptions = EXCEPTIONS if exceptions is None else exceptions
    ranks = rank_of()
    problems = []
    used = set()
    for folder in ranks:
        base = root / folder
        if not base.is_dir():
            continue
        for pattern in SOURCES:
            for path in sorted(base.rglob(pattern)):
                text = path.read_text(encoding="utf-8", errors="replace")
                for match in INCLUDE.finditer(text):
                    target = match.group(1)
                    if target == folder or target not in ranks:
                        continue
                    pair = (folder, target)
                    allowed = ranks[target] < ranks[folder] and not (
                        folder in SUBSYSTEMS and target in SUBSYSTEMS)
                    if allowed:
                        continue
                    if pair in exceptions:
                        used.add(pair)
                        continue
                    line = text.count("\n", 0, match.start()) + 1
                    rel = path.relative_to(root)
                    problems.append(f"{rel}:{line}: {folder}/ includes {target}/, "
                                    f"which is not below it")
    for pair in sorted(set(exceptions) - used):
        problems.append(f"tools/check_layers.py: exception {pair[0]} -> {pair[1]} is not used "
                        f"any more: remove it")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent)
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
