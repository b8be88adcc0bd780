#!/usr/bin/env python3
"""Writes the level images under content/Game/levels/ from the layouts below.

One character is one park cell; the top line is the far edge of the park (highest z), the
bottom line the near edge. Buildings stand on their bottom-left cell; the cells they also cover
are 'f' (they open with the building, as its template's follow list says):
  warehouse 2 x 1, carousel and Ferris wheel 2 x 2, shops 1 x 1.
Run from the repository root: tools/make_levels.py
"""
import struct
import zlib
from pathlib import Path

OPAQUE = 255
COLOURS = {
    "S": (0, 255, 0, OPAQUE),      # start area
    "T": (255, 0, 0, OPAQUE),      # ticket booth
    "C": (255, 0, 255, OPAQUE),    # coffee stand
    "B": (51, 204, 0, OPAQUE),     # balloon stand
    "R": (148, 172, 0, OPAQUE),    # bear stand
    "W": (0, 0, 255, OPAQUE),      # warehouse
    "M": (0, 204, 255, OPAQUE),    # carousel
    "F": (255, 165, 0, OPAQUE),    # Ferris wheel
    ".": (128, 128, 128, OPAQUE),  # road
    "f": (128, 128, 128, 128),     # covered by a building next to it
    " ": (0, 0, 0, 0),             # no cell
}

LEVELS = {
    # A compact first park: ticket booth at the gate, warehouse and coffee close by.
    "level01": [
        " ff..ff",
        " Mf..Ff",
        "C.....R",
        "..Wf...",
        "B..T...",
        "...S...",
    ],
    # A long avenue with the shops on both sides and the rides at the far end.
    "level02": [
        "ff...ff",
        "Mf...Ff",
        ".......",
        " C...B ",
        " ..... ",
        " R.Wf. ",
        " ..T.. ",
        "   S   ",
    ],
    # A ring road around a central plaza; the warehouse sits in the middle.
    "level03": [
        "..ff.ff..",
        "..Mf.Ff..",
        "C.......B",
        "...Wf....",
        "R.......T",
        "....S....",
    ],
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(rows):
    width = max(len(r) for r in rows)
    raw = b""
    for row in rows:  # PNG stores the top row first, as the layouts are written
        raw += b"\x00" + b"".join(bytes(COLOURS[c]) for c in row.ljust(width))
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = Path("content/Game/levels")
    out.mkdir(parents=True, exist_ok=True)
    for name, rows in LEVELS.items():
        (out / f"{name}.png").write_bytes(png(rows))
        print(f"{out / name}.png: {max(map(len, rows))} x {len(rows)}")


if __name__ == "__main__":
    main()
