#!/usr/bin/env python3
"""Writes Pivot's short sounds into content/sounds/pivot/: a tap, a wrong-tap buzz, the win
fanfare and the clock's tick (looped while a countdown runs). Run: python3 tools/pivot/gen_sounds.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "levels"))
from wavsynth import RATE, noise, tone, write  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sounds", "pivot")


def main():
    rnd = random.Random(3)
    write(OUT, "click", tone([880, 1320], 0.12, 35, 0.5))
    buzz = [0.45 * math.exp(-6 * i / RATE) * (1 if math.sin(2 * math.pi * 140 * i / RATE) > 0 else -1) for i in range(int(RATE * 0.45))]
    write(OUT, "fail", buzz)
    fanfare = []
    for f in (523.25, 659.25, 783.99, 1046.5):
        fanfare += tone([f, f * 1.5], 0.14, 8, 0.45)
    write(OUT, "win", fanfare + tone([1046.5, 1318.5, 1568], 0.6, 4, 0.45))
    tick = tone([2000], 0.03, 150, 0.5) + [0.0] * int(RATE * 0.47)
    tock = tone([1500], 0.03, 150, 0.4) + [0.0] * int(RATE * 0.47)
    write(OUT, "tick", [s + 0.02 * n for s, n in zip(tick + tock, noise(rnd, 1.0, 0.5))])


if __name__ == "__main__":
    main()
