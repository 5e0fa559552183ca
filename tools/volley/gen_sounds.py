#!/usr/bin/env python3
"""Writes Volley's short sound effects as 16-bit mono WAV files in content/sounds/volley/, made
from sine sweeps and shaped noise (seeded, so the files are the same on every run)."""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sounds", "volley")


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))


def sweep(f0, f1, dur, decay=6.0, shape=math.sin):
    out, ph = [], 0.0
    n = int(RATE * dur)
    for i in range(n):
        t = i / n
        f = f0 + (f1 - f0) * t
        ph += 2 * math.pi * f / RATE
        out.append(shape(ph) * math.exp(-decay * t) * min(1, i / 60))
    return out


def noise(dur, decay, seed, lowpass=0.5):
    rnd = random.Random(seed)
    out, y = [], 0.0
    n = int(RATE * dur)
    for i in range(n):
        y += (rnd.uniform(-1, 1) - y) * lowpass
        out.append(y * math.exp(-decay * i / n))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def scale(tr, g):
    return [s * g for s in tr]


def main():
    write("shoot", mix(scale(sweep(1400, 300, 0.16, 8), 0.6), scale(noise(0.08, 10, 1, 0.9), 0.5)))
    write("ricochet1", scale(sweep(2600, 1900, 0.22, 7), 0.5))
    write("ricochet2", scale(sweep(3100, 2300, 0.18, 8), 0.5))
    vib = lambda ph: math.sin(ph) * 0.7 + math.sin(2 * ph) * 0.3
    write("scream1", scale(sweep(820, 360, 0.55, 3, vib), 0.7))
    write("scream2", scale(sweep(660, 260, 0.6, 3, vib), 0.7))
    write("boom", mix(scale(noise(0.9, 5, 2, 0.08), 1.6), scale(sweep(120, 40, 0.9, 4), 0.8)))
    write("glass", mix(scale(noise(0.35, 9, 3, 0.95), 0.5), scale(sweep(4200, 3800, 0.3, 10), 0.3)))
    write("thud", mix(scale(sweep(160, 60, 0.18, 9), 0.9), scale(noise(0.1, 12, 4, 0.2), 0.6)))


if __name__ == "__main__":
    main()
