#!/usr/bin/env python3
"""Writes the small seed inputs under fuzz/seeds/<target>/ that are kept in the repository (the
test suite feeds them to their targets; tools/fuzz.sh adds the files of content/ when it fuzzes).
Run from the repository root: fuzz/make_seeds.py
"""
import json
import shutil
import sqlite3
import struct
import subprocess
import zlib
from pathlib import Path

SEEDS = Path("fuzz/seeds")


def write(target, name, data):
    folder = SEEDS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, colour_type, depth, rows, palette=None, interlace=0):
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if palette:
        out += chunk(b"PLTE", palette) + chunk(b"tRNS", b"\x00\x80")
    raw = b"".join(b"\x00" + r for r in rows)
    return out + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if SEEDS.exists():
        shutil.rmtree(SEEDS)
    # Images: RGBA, grey 16-bit, a palette with transparency, interlaced RGB.
    rgba = png(3, 2, 6, 8, [bytes([0, 255, 0, 255] * 3), bytes([128, 128, 128, 128] * 3)])
    write("png_decode", "rgba.png", rgba)
    write("png_decode", "grey16.png", png(2, 2, 0, 16, [b"\x00\x01\xff\xff"] * 2))
    write("png_decode", "palette.png", png(4, 1, 3, 2, [b"\x1b"], palette=b"\xff\x00\x00\x00\xff\x00"))
    write("png_decode", "interlaced.png", png(3, 3, 2, 8, [bytes(range(9))] * 3, interlace=1))
    shutil.copy("content/Game/levels/level01.png", SEEDS / "png_decode" / "level01.png")

    # Levels: the first shipped level as PNG, and raw pixels (width, then RGBA bottom row first).
    write("level_image", "level01.png", Path("content/Game/levels/level01.png").read_bytes())
    S, T, C, road, cover = (0, 255, 0, 255), (255, 0, 0, 255), (255, 0, 255, 255), (128, 128, 128, 255), (128, 128, 128, 128)
    M = (0, 204, 255, 255)
    rows = [[S, road, T], [road, C, road], [M, cover, road], [cover, cover, road]]
    write("level_image", "raw3x4", bytes([3]) + b"".join(bytes(p) for row in rows for p in row))

    # Templates and scenes.
    for f in ("content/Sample/Showcase.json", "content/Sample/Spark.json"):
        folder = SEEDS / "template_parse"
        folder.mkdir(parents=True, exist_ok=True)
        shutil.copy(f, folder / Path(f).name)
    rig = {"objects": [{"name": "Rig", "tag": "Player", "layer": 9, "active": True,
                        "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
                        "components": [{"type": "BoxCollider", "fields": {}},
                                       {"type": "AutoDestroy", "enabled": False, "fields": {}}],
                        "children": [{"name": "Hand", "transform": {"rotation": [0, 0, 0, 1]}}]}]}
    write("template_parse", "rig.json", json.dumps(rig))
    folder = SEEDS / "scene_parse"
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy("content/Scenes/Sample.json", folder / "Sample.json")
    write("scene_parse", "two_roots.json", json.dumps({"objects": [{"name": "A"}, rig["objects"][0]]}))

    # Data tables: rows by MAIN_KEY, in UTF-8 and UTF-16 with a byte-order mark.
    table = '[{"MAIN_KEY": 100001, "filePath": "Game/levels/level01", "price": "25", "ids": [1, "2"]},' \
            ' {"MAIN_KEY": "100002", "rate": 0.5, "tags": ["a"]}]'
    write("data_table", "levels.json.txt", table)
    write("data_table", "utf16.json.txt", b"\xff\xfe" + table.encode("utf-16-le"))
    write("data_table", "object.json.txt", '{"a": {"MAIN_KEY": 7, "name": "x"}}')

    record = {"flag": True, "small": -5, "big": 9007199254740993, "single": 0.5, "wide": 1e300,
              "text": "caf\u00e9", "flat": [1, 2], "point": [1, 2, 3], "turn": [0, 0, 0, 1],
              "colour": [1, 0.5, 0, 1], "inner": {"count": 2, "label": "x", "rates": [0.1]},
              "rows": [{}, {"count": 1}], "grid": [[1, 2], [], [3]], "flags": [True, False],
              "shops": [{"type": 3, "unlockPrice": 80}]}
    write("field_reader", "everything.json", json.dumps(record))
    write("field_reader", "empty.json", "{}")

    write("text_parse", "ints", ",1,2,-3, +4 ,x")
    write("text_parse", "floats", ";1.5;-2e3; 0.1 ;nan")
    write("text_parse", "description", "\nPay 1% for 2% now\n25\n0\n")
    write("text_parse", "utf16", b"\xfe\xff\x00A\xd8\x3c\xdf\xa1")

    # Cipher: AES-128 (length byte 0), key, IV, then a text enciphered with them.
    key, iv = bytes(range(16)), bytes(range(16, 32))
    sealed = subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", key.hex(), "-iv", iv.hex()],
                            input=b"level data", capture_output=True, check=True).stdout
    write("cipher", "aes128", bytes([0]) + key + iv + sealed)
    write("cipher", "aes256_raw", bytes([2]) + bytes(32) + bytes(16) + b"not enciphered at all!")

    # Messages of a browser page to the game server.
    for name, text in [("pointer", '{"type":"pointer","phase":"down","x":540,"y":700}'),
                       ("move", '{"type":"pointer","phase":"move","x":612.5,"y":802.25}'),
                       ("tap", '{"type":"tap","button":"nextLevel"}'),
                       ("mute", '{"type":"mute","on":true}'),
                       ("take_over", '{"type":"takeOver"}'),
                       ("extra_field", '{"type":"mute","on":false,"x":1}')]:
        write("page_message", name + ".json", text)
    # A save as the game writes it, small pages.
    path = SEEDS / "save_file" / "save.db"
    path.parent.mkdir(parents=True, exist_ok=True)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 512")
    db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    db.executemany("INSERT INTO prefs VALUES (?, ?)",
                   [("GoldPoint", 120), ("LevelNum", 2), ("6itemCount", 3), ("6isUnlockBool", "True"),
                    ("tipsIntArray", 2), ("tipsIntArray0", 5), ("tipsIntArray1", 6), ("speed", 1.5)])
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
