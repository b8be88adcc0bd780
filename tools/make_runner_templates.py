#!/usr/bin/env python3
"""Writes the runner mode's level-group templates under content/Level/LevelGroup/.

Each group is a root object "GroupN" with a LevelGroup, a child "start" at the origin whose
children are the waypoints (in order), and a child "end" where the next group's start goes.
Units are the template's own; the level creator scales every group to 0.2. The runner runs
along +z; x is sideways, y up. A start point at the origin keeps chained points exact: the next
group's start lands on this one's end bit for bit, and the path holds the shared point once.

  start/  the level's first stretch       type1/  straight runs
  type2/  zigzags                         type3/  a hill and a sideways wave
  tt/     a short buffer between runs     gw/     lane changes: Group1 left, Group2 right
  end/    the finish                      boss/   the boss arena
Run from the repository root: tools/make_runner_templates.py
"""
import json
from pathlib import Path

ROOT = Path("content/Level/LevelGroup")


def straight(length, step=50):
    return [[0, 0, z] for z in range(step, length, step)], [0, 0, length]


def shift(side):
    points = [[0, 0, 50], [25 * side, 0, 100], [75 * side, 0, 150], [100 * side, 0, 200]]
    return points, [100 * side, 0, 250]


GROUPS = {
    "start/Group1": straight(150),
    "start/Group2": straight(200),
    "type1/Group1": straight(200),
    "type1/Group2": straight(250),
    "type1/Group3": straight(300),
    "type2/Group1": ([[20, 0, 50], [-20, 0, 100], [20, 0, 150]], [0, 0, 200]),
    "type2/Group2": ([[30, 0, 60], [-30, 0, 120], [0, 0, 180]], [0, 0, 240]),
    "type3/Group1": ([[0, 10, 50], [0, 20, 100], [0, 10, 150]], [0, 0, 200]),
    "type3/Group2": ([[15, 0, 40], [30, 0, 80], [15, 0, 120], [0, 0, 160]], [0, 0, 200]),
    "tt/Group1": straight(100),
    "gw/Group1": shift(-1),
    "gw/Group2": shift(1),
    "end/Group1": straight(150),
    "end/Group2": straight(200),
    "boss/Group1": ([[0, 0, 50], [-40, 0, 120], [40, 0, 200], [0, 0, 260]], [0, 0, 300]),
}


def group(name, points, end):
    waypoints = [{"name": f"p{i + 1}", "transform": {"position": p}} for i, p in enumerate(points)]
    return {"objects": [{
        "name": name,
        "components": [{"type": "LevelGroup"}],
        "children": [
            {"name": "start", "transform": {"position": [0, 0, 0]}, "children": waypoints},
            {"name": "end", "transform": {"position": end}},
        ],
    }]}


def main():
    for path, (points, end) in GROUPS.items():
        file = ROOT / f"{path}.json"
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(json.dumps(group(path.split("/")[1], points, end), indent=2) + "\n")


if __name__ == "__main__":
    main()
