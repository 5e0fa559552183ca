#!/usr/bin/env python3
"""Writes Knot's sounds as short WAV files (22.05 kHz, mono, 16 bit) into content/sounds/knot:

  lift.wav    a soft rising blip: a plug is picked up
  plugin.wav  a click with a low knock: a plug goes into its socket
  music.wav   an eight-second loop: a calm pentatonic tune over a soft pad

Run from anywhere: python3 tools/knot/gen_sounds.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
from wavsynth import RATE, noise, tone, write  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sounds", "knot")


def normalised(samples, peak=0.9):
    top = max(1e-6, max(abs(v) for v in samples))
    return [v * peak / top for v in samples] if top > peak else samples


def lift():
    """A blip rising from 520 to 1220 Hz."""
    n = int(RATE * 0.14)
    out = []
    phase = 0.0
    for i in range(n):
        f = 520 + 700 * (i / n) ** 0.7
        phase += 2 * math.pi * f / RATE
        out.append(0.5 * math.sin(phase) * min(1.0, i / (RATE * 0.004)) * (1 - i / n) ** 1.6)
    return out


def plugin():
    """A short click over a low knock."""
    click = noise(random.Random(7), 0.18, smooth=0.9, volume=0.6)
    knock = tone([140], 0.18, 30, volume=0.7)
    return [c * math.exp(-260 * i / RATE) + k for i, (c, k) in enumerate(zip(click, knock))]


def music():
    beats = 16
    beat = 0.5
    n = int(RATE * beats * beat)
    scale = [261.63, 293.66, 329.63, 392.0, 440.0, 523.25, 587.33]
    tune = [0, 2, 4, 2, 3, 4, 5, 4, 2, 3, 1, 2, 0, 1, 2, 4]
    chords = [[130.81, 196.0, 261.63], [146.83, 220.0, 293.66], [110.0, 164.81, 220.0], [130.81, 196.0, 261.63]]
    out = [0.0] * n
    for b, note in enumerate(tune):
        f = scale[note]
        start = int(b * beat * RATE)
        length = int(beat * 0.9 * RATE)
        for i in range(length):
            if start + i >= n:
                break
            t = i / RATE
            v = (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)) * math.exp(-t * 3.5)
            out[start + i] += 0.28 * v * min(1, t / 0.01)
    for c, chord in enumerate(chords):
        start = int(c * 4 * beat * RATE)
        length = int(4 * beat * RATE)
        for i in range(length):
            t = i / RATE
            swell = math.sin(math.pi * i / length)
            out[start + i] += 0.07 * swell * sum(math.sin(2 * math.pi * f * t) for f in chord)
    return out


def main():
    write(OUT, "lift", normalised(lift()))
    write(OUT, "plugin", normalised(plugin()))
    write(OUT, "music", normalised(music()))
    print("wrote", ", ".join(sorted(os.listdir(OUT))))


if __name__ == "__main__":
    main()
