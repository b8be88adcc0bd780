#!/usr/bin/env python3
"""Writes the park map's templates under content/ from the geometry below.

  roadCube/road/zAB_xCD   the sixteen floor tiles. A is the side toward z+1, B toward z-1,
                          C toward x-1, D toward x+1; "1" marks a side without open ground,
                          where the tile has a fence (layer "wall") and a tree beside it.
  roadCube/level/Quyu     the unlock pad.
  Game/prefabs/road/pathCube          the invisible walkable block of a road cell.
  Game/prefabs/group/group01..group08 the start area with the park gate, and the seven buildings.
  roadCube/level/GoldTrigger          a shop's gold stack (its volume covers the three piles).

Shops get their pile anchors to the left of the body (x-1), the drop pad to the right (x+1),
the count bubble and the service ring above, the level-up pad (hidden until the level-up stage)
behind (z+1), with its price label and figure. The carousel's platform carries its seats,
the Ferris wheel its cabins (door, body, seat point) in front of its house. The warehouse has its three stock boxes along its near face (z-1), the production
point at its right end and its worker and keeper beside them. The start area holds the start
money pile.

Geometry: a cell is 50 units square, centred on its template's origin. Tiles are solid ground
from y 0 to 10 (layer "floor"), so the park's walking surface is y = 10; fences stand on the
tile's edge. Buildings stand on their bottom-left cell and list the cells they also cover
(CheckGridUnlock): warehouse 2 x 1, carousel and Ferris wheel 2 x 2, shops 1 x 1.
Run from the repository root: tools/make_park_templates.py
"""
import json
import math
import re
from pathlib import Path

FLOOR, WALL = 6, 7  # the project's layer numbers of "floor" and "wall"
CELL, TOP = 50.0, 10.0
HALF = CELL / 2
NAV_HEIGHT = 9.6  # where the map manager puts walkable blocks and navigation parts


def obj(name, position=None, components=(), children=(), transform_rotation=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["transform"] = {"position": position}
        if transform_rotation is not None:
            o["transform"]["rotation"] = transform_rotation
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def mesh(name, position, model):
    return obj(name, position, [comp("MeshRenderer", mesh=model)])


def box(center, size, trigger=False):
    fields = {"center": center, "size": size}
    if trigger:
        fields["isTrigger"] = True
    return comp("BoxCollider", **fields)


# Side of a tile: (name in the tile's path, unit direction x, z).
SIDES = [("up", 0, 1), ("down", 0, -1), ("left", -1, 0), ("right", 1, 0)]


def fence(side, dx, dz):
    along_x = dz != 0
    size = [CELL, 10, 2] if along_x else [2, 10, CELL]
    edge = HALF - 1
    return obj("wall_" + side, [0, 0, 0], [box([dx * edge, TOP + 5, dz * edge], size)],
               [mesh("fence", [dx * edge, TOP, dz * edge], "fence")], layer=WALL)


def tree(side, dx, dz):
    # Beside the fence, turned a quarter round per side so that no two trees meet.
    pos = [dx * 18 + dz * 16, TOP, dz * 18 - dx * 16]
    model = obj("tree", pos, [comp("MeshRenderer", mesh="tree"),
                              comp("MeshCollider", center=[0, 8, 0], size=[4, 16, 4])])
    return obj("deco_" + side, [0, 0, 0], [comp("GridDefaultObject")], [model])


def tile(code):
    borders = dict(zip(["up", "down", "left", "right"], code))
    children = [mesh("ground", [0, TOP, 0], "tile_grass")]
    for side, dx, dz in SIDES:
        if borders[side] == "1":
            children.append(fence(side, dx, dz))
            children.append(tree(side, dx, dz))
    name = f"z{code[0]}{code[1]}_x{code[2]}{code[3]}"
    return name, obj(name, [0, 0, 0], [box([0, TOP / 2, 0], [CELL, TOP, CELL])], children,
                     layer=FLOOR)


def pad():
    # The plate straddles the edge toward the open side: each connection point lies 4 units
    # from the plate's centre away from its side, so 14 of the plate's 20 units reach into the
    # open cell, past its fence.
    connect = obj("connectPos", [0, 0, 0], children=[
        obj("up", [0, 0, -4]), obj("down", [0, 0, 4]),
        obj("left", [4, 0, 0]), obj("right", [-4, 0, 0])])
    caption = obj("caption", [0, TOP + 0.1, 0], children=[
        obj("text", [0, 0, 4], [comp("TextMesh", text="Unlock Area", fontSize=300)]),
        obj("price", [0, 0, -3], [comp("TextMesh", text="0", fontSize=500)])])
    caption2 = obj("caption2", [0, TOP + 0.1, 0], children=[
        obj("text", [0, 0, 4], [comp("TextMesh", text="Next Area", fontSize=300)])])
    trigger = comp("UnlockFloorTrigger",
                   destText="Quyu/caption/text", priceText="Quyu/caption/price",
                   destText2="Quyu/caption2/text", quyuRoot="Quyu/plate",
                   connectPos="Quyu/connectPos", moneyFlyPos="Quyu/moneyFlyPos")
    return obj("Quyu", [0, 0, 0],
               [box([0, TOP + 3, 0], [20, 6, 20], trigger=True), trigger],
               [mesh("plate", [0, TOP + 0.05, 0], "pad_plate"), caption, caption2, connect,
                obj("moneyFlyPos", [0, TOP + 1, 0])], tag="area")


def path_cube():
    return obj("pathCube", [0, 0, 0], [box([0, 0, 0], [CELL, 0.8, CELL]), comp("NavMeshSource")],
               [mesh("model", [0, 0, 0], "path_block")])


def nav_floor(cells_x, cells_z):
    # The walkable surface over the building's cells; the map manager lifts it to 9.6.
    center = [HALF * (cells_x - 1), 0, HALF * (cells_z - 1)]
    return obj("navFloor", [0, 0, 0],
               [box(center, [CELL * cells_x, 0.8, CELL * cells_z]), comp("NavMeshSource")],
               [mesh("model", center, "nav_floor")])


def follow_list(cells_x, cells_z):
    rows = [{"isNeedNavMesh": False, "x": x, "y": z}
            for z in range(cells_z) for x in range(cells_x) if (x, z) != (0, 0)]
    return comp("CheckGridUnlock", unlockCheckGridList=rows)


# group: (building component, kind number, model, cells along x, cells along z, body size).
BUILDINGS = {
    "group02": ("ShopBuilding", 0, "ticket_booth", 1, 1, [20, 16, 14]),
    "group03": ("ShopBuilding", 1, "coffee_stand", 1, 1, [24, 16, 20]),
    "group04": ("ShopBuilding", 3, "balloon_stand", 1, 1, [24, 16, 20]),
    "group05": ("ShopBuilding", 2, "bear_stand", 1, 1, [24, 16, 20]),
    "group06": ("CangkuBuilding", 6, "warehouse", 2, 1, [80, 20, 30]),
    "group07": ("ShopBuilding", 4, "carousel", 2, 2, [70, 20, 70]),
    "group08": ("ShopBuilding", 5, "ferris_wheel", 2, 2, [60, 40, 30]),
}


# Queues by kind number: (across offsets of the anchors, visitors each queue holds). Every
# queue starts 4 units in front of the building's near face (toward z-1, where the park's
# roads lead in) and runs straight away from it, into the cell in front.
QUEUES = {
    0: ([-8, 0, 8], 6),  # the ticket booth: every visitor passes, so three queues
    1: ([-5, 5], 5), 2: ([-5, 5], 5), 3: ([-5, 5], 5),
    4: ([0], 6), 5: ([0], 6),
}


def queue_anchors(name, number, cells_x, body):
    # Turned half a circle, so that each anchor's forward points down its queue (z-1).
    offsets, length = QUEUES[number]
    front = -body[2] / 2 - 4
    anchors = [obj(f"paidui{i}", [HALF * (cells_x - 1) + dx, TOP, front],
                   [comp("NPCLine", MaxNum=length)], transform_rotation=[0, 180, 0])
               for i, dx in enumerate(offsets)]
    return anchors, [f"{name}/paidui{i}" for i in range(len(offsets))]


# Money a sale (or a ride ticket) puts on the gold stack, by kind number.
PRICES = {0: 2, 1: 5, 2: 8, 3: 10, 4: 12, 5: 15}
PILE_GAP = 6  # units between the pile anchors along z


def level_up_pad(name, cx, cz, body):
    # Shown with its figure at the level-up stage; the money flies to the point over its plate.
    z = cz + body[2] / 2 + 8
    pad = f"{name}/levelUp"
    caption = obj("caption", [0, 0.1, 0], children=[
        obj("text", [0, 0, 3], [comp("TextMesh", text="Unlock Area", fontSize=250)]),
        obj("price", [0, 0, -2], [comp("TextMesh", text="0", fontSize=400)])])
    trigger = comp("shopLevelUPTrigger", destText=f"{pad}/caption/text",
                   priceText=f"{pad}/caption/price", moneyFlyPos=f"{pad}/moneyFlyPos")
    return obj("levelUp", [cx, TOP, z], [box([0, 3, 0], [12, 6, 10], trigger=True), trigger],
               [mesh("plate", [0, 0.05, 0], "pad_plate"), caption, obj("moneyFlyPos", [0, 1, 0]),
                obj("santa", [8, 0, 0], [comp("LevelUPNPC")], [mesh("model", [0, 0, 0], "santa")])],
               tag="area")


# The carousel: seats on a ring of the turning platform, at least its top capacity (6 + 2 per
# level up to level 4). Each seat's first child is its seat point, facing along the ring.
CAROUSEL_SEATS, CAROUSEL_RADIUS = 12, 20


def carousel(name, cx, cz):
    seats = []
    for i in range(CAROUSEL_SEATS):
        angle = 2 * math.pi * i / CAROUSEL_SEATS
        x, z = CAROUSEL_RADIUS * math.sin(angle), CAROUSEL_RADIUS * math.cos(angle)
        facing = round(math.degrees(angle) + 90, 3)
        seats.append(obj(f"seat{i}", [round(x, 3), 0, round(z, 3)], [comp("MumaSeat")], [
            obj("point", [0, 1, 0], transform_rotation=[0, facing, 0]),
            mesh("horse", [0, 0, 0], "carousel_horse")]))
    return obj("platform", [cx, TOP + 0.5, cz], [comp("MumaPlay")],
               [mesh("disc", [0, 0, 0], "carousel_platform")] + seats)


# The Ferris wheel: cabins on a rim turning about the axle (local z), in front of the house;
# each cabin's child 0 is its door, child 1 its body, child 2 its seat point. Riders board at
# the boarding point beside the wheel and get out under the bottom point, where the doors pass.
WHEEL_CABINS, WHEEL_RADIUS, WHEEL_AXLE = 16, 18, 24


def ferris_wheel(name, cx, cz, body):
    z = cz - body[2] / 2 - 5
    cabins = []
    for i in range(WHEEL_CABINS):
        angle = 2 * math.pi * i / WHEEL_CABINS
        x, y = WHEEL_RADIUS * math.sin(angle), -WHEEL_RADIUS * math.cos(angle)
        cabins.append(obj(f"cabin{i}", [round(x, 3), round(y, 3), 0], [comp("motianlunSeat")], [
            obj("door", [0, -2, -3], children=[mesh("model", [0, 0, 0], "cabin_door")]),
            mesh("body", [0, 0, 0], "cabin"),
            obj("seat", [0, -2, 0])]))
    bottom = WHEEL_AXLE - WHEEL_RADIUS - 2
    wheel = obj("wheel", [cx, TOP + WHEEL_AXLE, z],
                [comp("motianlunPlay", UpPos=f"{name}/upPos", DownPos=f"{name}/downPos")],
                [mesh("rim", [0, 0, 0], "ferris_rim")] + cabins)
    return [wheel, obj("downPos", [cx, TOP + bottom, z - 3]), obj("upPos", [cx + 7, TOP, z - 7])]


def shop_parts(name, number, cells_x, cells_z, body):
    cx, cz = HALF * (cells_x - 1), HALF * (cells_z - 1)
    left = cx - body[0] / 2 - 6
    piles = [obj(f"gold{i}", [left, TOP, cz - PILE_GAP + PILE_GAP * i]) for i in range(3)]
    children = piles + [
        obj("countPos", [cx, TOP + body[1] + 6, cz]),
        obj("loadingPos", [cx, TOP + body[1] + 2, cz - body[2] / 2]),
        obj("multGamePos", [left, TOP, cz - PILE_GAP * 3]),
        level_up_pad(name, cx, cz, body)]
    if number == 4:
        children.append(carousel(name, cx, cz))
    elif number == 5:
        children += ferris_wheel(name, cx, cz, body)
    fields = {"goldPosOBJ": [f"{name}/gold{i}" for i in range(3)], "countPos": f"{name}/countPos",
              "loadingPos": f"{name}/loadingPos", "multGamePos": f"{name}/multGamePos",
              "shopHouse": f"{name}/house", "itemPrice": PRICES[number]}
    if number in (1, 2, 3):
        # The drop pad: goods gather over it before flying into the stand.
        right = cx + body[0] / 2 + 7
        children.append(obj("dropPad", [right, TOP, cz],
                            [box([0, 3, 0], [10, 6, 12], trigger=True),
                             comp("ShopBuildingTrigger", shopAddItemPos=f"{name}/dropPad/itemPos")],
                            [mesh("plate", [0, 0.05, 0], "pad_plate"), obj("itemPos", [0, 3, 0])],
                            tag="shop"))
    return children, fields


# Stock boxes of the warehouse: (kind number, along x from the body's left end).
BOXES = [(1, 15), (2, 40), (3, 65)]


def warehouse_parts(name, cells_x, body):
    cx = HALF * (cells_x - 1)
    left = cx - body[0] / 2
    front = -body[2] / 2
    boxes = []
    for i, (kind, dx) in enumerate(BOXES):
        boxes.append(obj(f"box{i}", [left + dx, TOP, front - 6],
                         [box([0, 3, 0], [12, 6, 8], trigger=True),
                          comp("ItemStockTrigger", type=kind, boxPos=f"{name}/box{i}/pile",
                               itemCreatePos=f"{name}/box{i}/fillPos")],
                         [mesh("crate", [0, 0, 0], "stock_box"), obj("pile", [0, 1, 0]),
                          obj("fillPos", [0, 0, 4])], tag="stock"))
    animator = comp("Animator", controller={"animationClips": [
        {"name": "idle", "length": 2.0}, {"name": "walk", "length": 0.8},
        {"name": "carry", "length": 1.0}]})
    worker = obj("worker", [left + 5, TOP, front - 2],
                 [comp("NPCItemCreateAI", ItemBoxList=[f"{name}/box{i}" for i in range(3)],
                       CreateItemPos=f"{name}/createPos", handPos=f"{name}/worker/hand")],
                 [obj("model", [0, 0, 0], [animator], [mesh("body", [0, 0, 0], "worker_npc")]),
                  obj("hand", [0, 6, 1.5])])
    keeper = obj("keeper", [left - 4, TOP, front - 4], children=[mesh("model", [0, 0, 0], "keeper")])
    children = boxes + [obj("createPos", [left + body[0] - 5, TOP, front - 2]), worker, keeper,
                        level_up_pad(name, cx, 0, body)]
    return children, {"GuanliYuan": f"{name}/keeper"}


def gold_stack():
    # Laid at the first pile anchor; the volume covers the three piles (PILE_GAP apart along z).
    return obj("GoldTrigger", [0, 0, 0],
               [box([0, 3, PILE_GAP], [10, 6, PILE_GAP * 2 + 8], trigger=True), comp("GoldTrigger")],
               tag="gold")


def start_gold():
    # The start money: its children are the pile anchors.
    return obj("startGold", [14, TOP, 12],
               [box([0, 3, 0], [12, 6, 10], trigger=True), comp("DefaultGoldStack")],
               [obj("pile0", [-2.5, 0, 0]), obj("pile1", [2.5, 0, 0])], tag="gold")


def building(name, kind, number, model, cells_x, cells_z, body):
    center = [HALF * (cells_x - 1), TOP + body[1] / 2, HALF * (cells_z - 1)]
    house = obj("house", [0, 0, 0], [box(center, body)],
                [mesh("model", [center[0], TOP, center[2]], model)], layer=WALL)
    if kind == "ShopBuilding":
        parts, extra = shop_parts(name, number, cells_x, cells_z, body)
    else:
        parts, extra = warehouse_parts(name, cells_x, body)
    fields = {"bType": number, **extra}
    if number in QUEUES:
        anchors, paths = queue_anchors(name, number, cells_x, body)
        parts += anchors
        fields["paiduiOBJ"] = paths
    components = [comp(kind, **fields)]
    if cells_x * cells_z > 1:
        components.append(follow_list(cells_x, cells_z))
    return obj(name, [0, 0, 0], components, [house, nav_floor(cells_x, cells_z)] + parts)


def gate():
    # On the start cell's near edge: visitors come in on its left and leave on its right.
    door = comp("ParkDoorBuilding", npcBornPos="group01/gate/npcBornPos",
                npcOutToParkPos="group01/gate/npcOutToParkPos")
    return obj("gate", [0, 0, -20], [door], [
        mesh("arch", [0, TOP, 0], "park_gate"),
        obj("npcBornPos", [-12, TOP, 0]),
        obj("npcOutToParkPos", [12, TOP, 0])])


GARBAGE_LAYER = 10  # the project's layer "gb"
# The start area's garbage: (size, name of its GarbageType value, position on the start cell).
GARBAGE = [
    (1, 0, [-10, 14]), (1, 0, [-16, 10]), (2, 1, [-18, 2]), (2, 1, [8, 16]),
    (4, 2, [-6, -8]), (8, 3, [4, -12]),
]


def garbage(index, size, gb_type, at):
    # A solid piece the worker bumps into; its size shows in its footprint.
    side = 1.0 + size * 0.25
    return obj(f"gb{index}", [at[0], TOP, at[1]],
               [box([0, side / 2, 0], [side, side, side]), comp("GarbageItem", gbType=gb_type)],
               [mesh("model", [0, 0, 0], f"garbage_x{size}")], tag="gb", layer=GARBAGE_LAYER)


def station():
    # The volume the worker unloads in; its row of bags starts with the landing point.
    row = "group01/station/bags"
    bags = [obj(f"bag{i}", [-4 + 4 * i, 0, 4], children=[mesh("model", [0, 0, 0], "rubbish_bag")])
            for i in range(3)]
    return obj("station", [18, TOP, -10],
               [box([0, 3, 0], [10, 6, 10], trigger=True),
                comp("GarbageStationTrigger", bagRootList=[row])],
               [mesh("model", [0, 0, 0], "garbage_station"),
                obj("bags", [0, 0, 0], children=[obj("point", [0, 0, 0], children=[obj("landing", [0, 2, 4])])] + bags)],
               tag="station")


def start_area():
    # The player starts in the middle of the start cell, facing into the park (+z). The level's
    # garbage and its station come with the start area, so they appear once per build.
    return obj("group01", [0, 0, 0], children=[
        mesh("plaza", [0, TOP + 0.05, 0], "start_plaza"),
        obj("BornPos", [0, TOP, 0], [comp("BornPos")]),
        gate(),
        start_gold(),
        station(),
        *[garbage(i, size, t, at) for i, (size, t, at) in enumerate(GARBAGE)],
        nav_floor(1, 1)])


def tidy(value):
    # Whole numbers without ".0", so the files read as written by hand.
    if isinstance(value, float) and value.is_integer():
        return int(value)
    if isinstance(value, list):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


def write(path, root):
    text = json.dumps({"objects": [tidy(root)]}, indent=2)
    # Number lists (positions, sizes) on one line.
    text = re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(re.split(r",\s*", m.group(1))) + "]", text)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text + "\n")


def main():
    content = Path("content")
    for n in range(16):
        name, root = tile(f"{n:04b}")
        write(content / "roadCube/road" / f"{name}.json", root)
    write(content / "roadCube/level/Quyu.json", pad())
    write(content / "roadCube/level/GoldTrigger.json", gold_stack())
    write(content / "Game/prefabs/road/pathCube.json", path_cube())
    write(content / "Game/prefabs/group/group01.json", start_area())
    for name, layout in BUILDINGS.items():
        write(content / "Game/prefabs/group" / f"{name}.json", building(name, *layout))
    print("wrote 16 tiles, the pad, the gold stack, the walkable block and 8 group templates under content/")


if __name__ == "__main__":
    main()
