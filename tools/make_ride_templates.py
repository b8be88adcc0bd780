#!/usr/bin/env python3
"""Writes the prize wheel's template and the light materials under content/.

  Game/prefabs/game/zhuanpan   the prize wheel: a stand with an idle animation, the disc that
                               turns about its z axis, a ring of lights (light i shows segment
                               i), the point paid-out money starts from, the wheel's camera
                               object (hidden until a game starts) and, on its own overlay, the
                               button that starts the spin. Its child "root" is the point that
                               stands on the shop's wheel point.
  PolygonMini_Fantasy/PolygonMini_Fantasy/Materials/light 1, .../light
                               the lit and the dark light material.

The segment table lists each segment's upper bound in whole degrees of the disc (ascending,
the last at 360) and its multiplier.
Run from the repository root: tools/make_ride_templates.py
"""
import math
from pathlib import Path

from make_park_templates import comp, mesh, obj, write

SEGMENTS = [(45, 2), (90, 1), (135, 3), (180, 1), (225, 2), (270, 5), (315, 1), (360, 3)]
LIGHT_RADIUS = 9
# Where the button sits on the 1080 x 1920 screen, and its hit area in pixels.
BUTTON_AT, BUTTON_SIZE = [540, 360, 0], [360, 160]
MATERIALS = "PolygonMini_Fantasy/PolygonMini_Fantasy/Materials/"
LIGHT_ON, LIGHT_OFF = MATERIALS + "light 1", MATERIALS + "light"


def light(i, bound):
    # In the middle of its segment, on a ring in front of the disc.
    middle = math.radians(bound - 22.5)
    at = [round(LIGHT_RADIUS * math.sin(middle), 3), round(LIGHT_RADIUS * math.cos(middle), 3), -1]
    return obj(f"light{i}", at, [comp("MeshRenderer", mesh="bulb", material=LIGHT_OFF)])


def wheel():
    name = "zhuanpan"
    animator = comp("Animator", controller={"animationClips": [{"name": "idle", "length": 1.5}]})
    button = obj("button", BUTTON_AT, [comp("Image"), comp("Button", size=BUTTON_SIZE)],
                 [obj("label", [0, 0, 0], [comp("Text", text="SPIN")])])
    game = comp("zhuanpanGame",
                beilvList=[{"one": bound, "two": m} for bound, m in SEGMENTS],
                go=f"{name}/stand", zhuanpan=f"{name}/stand/disc", lightRoot=f"{name}/stand/lights",
                flyMonneyPos=f"{name}/flyMoneyPos", cam=f"{name}/cam",
                clickGo=f"{name}/wheelUI/button")
    return obj(name, [0, 0, 0], [game], [
        obj("root", [0, 0, 0]),
        obj("stand", [0, 12, 0], [animator], [
            mesh("frame", [0, 0, 0], "prize_wheel_stand"),
            obj("disc", [0, 0, 0], [comp("MeshRenderer", mesh="prize_wheel_disc")]),
            obj("lights", [0, 0, 0], children=[light(i, b) for i, (b, _) in enumerate(SEGMENTS)])]),
        obj("flyMoneyPos", [0, 12, -2]),
        obj("cam", [0, 14, -30], [comp("MeshRenderer", mesh="camera_rig")], active=False),
        obj("wheelUI", [0, 0, 0], [comp("Canvas")], [button])])


def material(path, color):
    return obj(Path(path).name, [0, 0, 0], [comp("Material", color=color)])


def main():
    content = Path("content")
    write(content / "Game/prefabs/game/zhuanpan.json", wheel())
    write(content / (LIGHT_ON + ".json"), material(LIGHT_ON, [1, 0.85, 0.3, 1]))
    write(content / (LIGHT_OFF + ".json"), material(LIGHT_OFF, [0.25, 0.25, 0.3, 1]))
    print("wrote the prize wheel and its two light materials under content/")


if __name__ == "__main__":
    main()
