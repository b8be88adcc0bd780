#!/usr/bin/env python3
"""Writes the visitors' templates under content/ from the settings below.

  Prefab/NPC_AI              the visitor: navigation agent, its wrapper and the visitor's mind;
                             the body is picked at random from FileConfig.npcs when it is made.
  Prefab/NPC_AITest          the gate's probe: an agent that stays switched off.
  Game/prefabs/npc/npc01..   the visitor bodies: a humanoid animator with the states the
                             visitor plays, the idle variation and a right-hand bone.
  Game/prefabs/emoji/...     the bubbles over visitors' heads; each has a child "root" at the
                             tip of its tail, where it is hung.
Run from the repository root: tools/make_visitor_templates.py
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_park_templates import comp, obj, write  # noqa: E402

# Visitors walk a little slower than the worker and are a little narrower than a path block's
# voxel, so two pass each other on a road.
AGENT = {"speed": 9, "acceleration": 30, "radius": 1, "height": 3, "angularSpeed": 360}

# State clips: seconds, looping.
CLIPS = [
    ("stop", 2.0, True), ("walk", 0.9, True), ("talk1", 1.6, False), ("talk2", 1.8, False),
    ("sit", 2.0, True), ("emo2", 1.2, False), ("emo3", 1.2, False),
    ("idle1", 2.0, True), ("idle2", 2.4, True), ("idle3", 3.0, True), ("carry", 1.0, True),
]

# Body: (model, height of the hand bone, its side offset).
BODIES = {
    "npc01": ("visitor_girl", 2.6, 0.9),
    "npc02": ("visitor_boy", 2.4, 0.85),
    "npc03": ("visitor_man", 3.0, 1.0),
    "npc04": ("visitor_woman", 2.8, 0.95),
}

# Bubble file: the model shown.
BUBBLES = {
    "emoji01": "bubble_happy",
    "emoji02": "bubble_angry",
    "emoji03": "bubble_waiting",
    "qp_kafei": "bubble_coffee",
    "qp_xiong": "bubble_bear",
    "qp_qiqiu": "bubble_balloon",
}


def visitor():
    return obj("NPC_AI", [0, 0, 0], [comp("NavMeshAgent", **AGENT), comp("AgentMove"), comp("NpcAI")])


def probe():
    agent = comp("NavMeshAgent", **AGENT)
    agent["enabled"] = False
    return obj("NPC_AITest", [0, 0, 0], [agent])


def body(name, model, hand_y, hand_x):
    clips = [{"name": n, "length": length, "loop": loop} for n, length, loop in CLIPS]
    skeleton = obj("Hips", [0, hand_y * 0.45, 0], children=[
        obj("Head", [0, hand_y * 0.6, 0]),
        obj("LeftHand", [-hand_x, hand_y * 0.55 - hand_y * 0.45, 0.3]),
        obj("RightHand", [hand_x, hand_y * 0.55 - hand_y * 0.45, 0.3])])
    return obj(name, [0, 0, 0],
               [comp("Animator", controller={"animationClips": clips}), comp("npcAnimation")],
               [obj("model", [0, 0, 0], [comp("MeshRenderer", mesh=model)]), skeleton])


def bubble(name, model):
    return obj(name, [0, 0, 0], children=[
        obj("root", [0, -1.5, 0]),
        obj("bubble", [0, 1, 0], [comp("MeshRenderer", mesh=model)])])


def main():
    content = Path("content")
    write(content / "Prefab/NPC_AI.json", visitor())
    write(content / "Prefab/NPC_AITest.json", probe())
    for name, layout in BODIES.items():
        write(content / "Game/prefabs/npc" / f"{name}.json", body(name, *layout))
    for name, model in BUBBLES.items():
        write(content / "Game/prefabs/emoji" / f"{name}.json", bubble(name, model))
    print(f"wrote the visitor, the probe, {len(BODIES)} bodies and {len(BUBBLES)} bubbles under content/")


if __name__ == "__main__":
    main()
