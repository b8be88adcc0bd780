#!/usr/bin/env python3
"""Writes the HUD icons under content/Game/ui/ (64 x 64 RGBA PNG files).

ui_money: the money counter's coin; ui_loading: a shop's service ring; ui_kafei, ui_xiong,
ui_qiqiu: the stock panel's coffee, bear and balloon stand icons; ui_logo: the splash screen's
logo, a Ferris wheel. Each is drawn from a few discs and boxes.
Run from the repository root: tools/make_icons.py
"""
import struct
import zlib
from pathlib import Path

SIZE = 64
CLEAR = (0, 0, 0, 0)


def disc(cx, cy, r, colour):
    return lambda x, y: colour if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else None


def box(x0, y0, x1, y1, colour):
    return lambda x, y: colour if x0 <= x <= x1 and y0 <= y <= y1 else None


# A shape painted in this colour clears what lies under it.
CLEAR_MARK = (1, 1, 1, 0)

# Shapes are painted in order, later ones on top; y grows upwards.
ICONS = {
    "ui_money": [disc(32, 32, 28, (196, 140, 20, 255)), disc(32, 32, 22, (250, 200, 40, 255)),
                 box(29, 16, 35, 48, (196, 140, 20, 255))],
    "ui_loading": [disc(32, 32, 30, (255, 255, 255, 255)), disc(32, 32, 22, CLEAR_MARK)],
    "ui_kafei": [box(18, 8, 46, 44, (120, 72, 40, 255)), box(16, 44, 48, 50, (240, 240, 240, 255)),
                 box(20, 20, 44, 30, (240, 230, 210, 255)), box(24, 50, 40, 54, (240, 240, 240, 255))],
    "ui_xiong": [disc(18, 50, 9, (150, 95, 50, 255)), disc(46, 50, 9, (150, 95, 50, 255)),
                 disc(32, 32, 22, (170, 110, 60, 255)), disc(32, 24, 9, (230, 200, 160, 255)),
                 disc(24, 38, 3, (30, 20, 10, 255)), disc(40, 38, 3, (30, 20, 10, 255)),
                 disc(32, 27, 3, (30, 20, 10, 255))],
    "ui_qiqiu": [box(31, 2, 33, 22, (90, 90, 90, 255)), disc(32, 40, 20, (220, 40, 50, 255)),
                 disc(25, 48, 5, (250, 150, 150, 255))],
    "ui_logo": [box(20, 2, 24, 30, (90, 90, 110, 255)), box(40, 2, 44, 30, (90, 90, 110, 255)),
                disc(32, 36, 26, (40, 110, 200, 255)), disc(32, 36, 21, (0, 0, 0, 0)),
                box(30, 12, 34, 60, (40, 110, 200, 255)), box(8, 34, 56, 38, (40, 110, 200, 255)),
                disc(32, 36, 5, (250, 200, 40, 255)), disc(32, 62, 4, (220, 40, 50, 255)),
                disc(32, 10, 4, (60, 170, 80, 255)), disc(6, 36, 4, (250, 150, 40, 255)),
                disc(58, 36, 4, (160, 80, 200, 255))],
}


def pixel(shapes, x, y):
    colour = CLEAR
    for shape in shapes:
        c = shape(x + 0.5, y + 0.5)
        if c:
            colour = CLEAR if c == CLEAR_MARK else c
    return colour


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(shapes):
    raw = bytearray()
    for row in range(SIZE):  # the file's first row is the top of the picture
        y = SIZE - 1 - row
        raw.append(0)
        for x in range(SIZE):
            raw.extend(pixel(shapes, x, y))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    out = Path("content/Game/ui")
    out.mkdir(parents=True, exist_ok=True)
    for name, shapes in ICONS.items():
        (out / (name + ".png")).write_bytes(png(shapes))
        print(out / (name + ".png"))


if __name__ == "__main__":
    main()
