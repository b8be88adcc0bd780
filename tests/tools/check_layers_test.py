#!/usr/bin/python3
"""tools/check_layers.py: the real tree keeps its layers, and on small trees an include against
the order, an unlisted link between subsystems and an exception nothing uses each fail, while
includes downwards and listed links pass.

    /usr/bin/python3 tests/tools/check_layers_test.py
"""

import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(REPO / "tools"))
import check_layers  # noqa: E402


def tree(files):
    """A scratch source tree: {path: text}."""
    root = Path(tempfile.mkdtemp(prefix="fg_layers_"))
    for path, text in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text)
    return root


class CheckLayers(unittest.TestCase):
    def test_the_source_tree_keeps_its_layers(self):
        self.assertEqual(check_layers.check(REPO), [])

    def test_includes_against_the_order_or_across_subsystems_fail_and_downward_ones_pass(self):
        cases = [
            # (file, include, listed exceptions, problems expected)
            ("economy/shop.cpp", '#include "runtime/core/log.h"', {}, 0),
            ("app/main.cpp", '  #  include "autopilot/autopilot.h"', {}, 0),
            ("tooling/hash.cpp", '#include "tooling/series.h"', {}, 0),
            ("runtime/scene/scene.cpp", '#include "economy/shop.h"', {}, 1),
            ("framework/helpers/x.cpp", '#include "persistence/app_config.h"', {}, 1),
            ("persistence/player_data.h", '#include "economy/building_type.h"', {}, 1),
            ("economy/shop.h", '#include "autopilot/autopilot.h"', {}, 1),
            ("park_map/grid.h", '#include "player/worker.h"', {}, 1),
            ("park_map/grid.h", '#include "player/worker.h"',
             {("park_map", "player"): "the camera follows the worker"}, 0),
            # A listed exception nothing needs is reported, so the list only shrinks.
            ("economy/shop.cpp", '#include "runtime/core/log.h"',
             {("economy", "visitors"): "shops serve visitors"}, 1),
        ]
        for path, include, exceptions, expected in cases:
            with self.subTest(path=path, include=include):
                root = tree({path: f"#pragma once\n// a line\n{include}\n"})
                problems = check_layers.check(root, exceptions)
                self.assertEqual(len(problems), expected, problems)
                if expected and not exceptions:
                    self.assertIn(f"{path}:3:", problems[0])


if __name__ == "__main__":
    unittest.main()
