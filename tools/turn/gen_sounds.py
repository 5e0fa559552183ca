#!/usr/bin/env python3
"""Writes Turn's short sounds into content/sounds/turn/: the click of a turned pipe, the chime of
a solved network and the splash of flowing water. Run from anywhere: python3 tools/turn/gen_sounds.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "levels"))
from wavsynth import RATE, noise, tone, write  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sounds", "turn")


def main():
    rnd = random.Random(7)
    # A short wooden click: a fast-decaying knock with a little noise.
    knock = noise(rnd, 0.09, 0.6, 0.25)
    write(OUT, "click", [s + knock[i] * math.exp(-90 * i / RATE) for i, s in enumerate(tone([620, 930], 0.09, 60, 0.5))])
    # A rising three-note chime.
    chime = []
    for f in (523.25, 659.25, 783.99):
        chime += tone([f, f * 2], 0.16, 9, 0.45)
    write(OUT, "connect", chime + tone([1046.5, 1568], 0.45, 6, 0.45))
    # Water: filtered noise that swells and fades.
    water = noise(rnd, 1.4, 0.08, 2.2)
    n = len(water)
    write(OUT, "water", [s * min(1, i / (0.2 * RATE)) * min(1, (n - i) / (0.5 * RATE)) for i, s in enumerate(water)])


if __name__ == "__main__":
    main()
