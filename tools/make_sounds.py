#!/usr/bin/env python3
"""Writes the game's sound files under content/: effects in content/sound/, music in
content/music/. Small mono 8-bit WAVs made from a few tones each, so the whole set stays small.
Run from the repository root: tools/make_sounds.py
"""
import math
import wave
from pathlib import Path

RATE = 11025

# name: list of (frequency Hz or 0 for a rest, seconds); each note fades in and out.
EFFECTS = {
    "eat": [(880, 0.06), (1320, 0.08)],
    "win": [(523, 0.12), (659, 0.12), (784, 0.12), (1047, 0.3)],
    "fail": [(392, 0.15), (330, 0.15), (262, 0.3)],
    "riser": [(440 + 40 * i, 0.03) for i in range(16)],
}

# Three short loops of a simple tune at different pitches.
TUNE = [(0, 0.0)] + [(f, 0.25) for f in (262, 330, 392, 330, 294, 349, 440, 349)]
MUSIC = {
    "park_theme_a": TUNE,
    "park_theme_b": [(f * 9 // 8 if f else 0, d) for f, d in TUNE],
    "park_theme_c": [(f * 4 // 5 if f else 0, d) for f, d in reversed(TUNE)],
}


def render(notes, volume):
    frames = bytearray()
    for freq, seconds in notes:
        n = int(RATE * seconds)
        edge = max(1, min(n // 4, RATE // 100))
        for i in range(n):
            env = min(1.0, i / edge, (n - 1 - i) / edge)
            s = math.sin(2 * math.pi * freq * i / RATE) if freq else 0.0
            frames.append(128 + int(127 * volume * env * s))
    return bytes(frames)


def write(path, notes, volume):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(render(notes, volume))


def main():
    root = Path("content")
    for name, notes in EFFECTS.items():
        write(root / "sound" / f"{name}.wav", notes, 0.8)
    for name, notes in MUSIC.items():
        write(root / "music" / f"{name}.wav", notes, 0.5)


if __name__ == "__main__":
    main()
