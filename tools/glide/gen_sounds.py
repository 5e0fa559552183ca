#!/usr/bin/env python3
"""Writes Glide's seven sound effects as short 16-bit mono WAV files in content/sounds/glide/:
swipe (a soft whoosh), collect_cube (a glassy tick), collect_gem (a bright two-note chime),
put_cubes (a wooden knock), final_win (a rising fanfare), click, openskin (a sparkling sweep).
Run from anywhere: python3 tools/glide/gen_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "sounds", "glide"))


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def env(i, n, attack=0.01, release=0.3):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / (release * RATE)) if release > 0 else 1.0
    return a * r


def tone(freqs, dur, vol=0.5, attack=0.005, release=None, harmonics=(1.0,)):
    n = int(dur * RATE)
    release = dur * 0.8 if release is None else release
    out = []
    for i in range(n):
        t = i / RATE
        f = freqs(t) if callable(freqs) else freqs
        s = sum(h * math.sin(2 * math.pi * f * (k + 1) * t) for k, h in enumerate(harmonics))
        out.append(vol * env(i, n, attack, release) * s)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out += p
    return out


def main():
    rnd = random.Random(7)
    # A whoosh: filtered noise that swells and fades.
    n = int(0.25 * RATE)
    lp, whoosh = 0.0, []
    for i in range(n):
        k = 0.05 + 0.25 * math.sin(math.pi * i / n)
        lp += k * (rnd.uniform(-1, 1) - lp)
        whoosh.append(0.9 * lp * math.sin(math.pi * i / n))
    write("swipe", whoosh)
    write("collect_cube", tone(lambda t: 1400 + 900 * t, 0.12, 0.45, harmonics=(1.0, 0.3, 0.15)))
    write("collect_gem", seq(tone(1318, 0.09, 0.4, harmonics=(1.0, 0.4)), tone(1976, 0.22, 0.4, harmonics=(1.0, 0.4))))
    write("put_cubes", mix(tone(lambda t: 220 - 300 * t, 0.14, 0.6, release=0.12, harmonics=(1.0, 0.5, 0.25)),
                           [0.3 * rnd.uniform(-1, 1) * math.exp(-i / 300) for i in range(1500)]))
    write("final_win", seq(*[tone(f, d, 0.35, harmonics=(1.0, 0.5, 0.2)) for f, d in
                             [(523, 0.12), (659, 0.12), (784, 0.12), (1047, 0.45)]]))
    write("click", tone(900, 0.05, 0.4, release=0.04, harmonics=(1.0, 0.3)))
    sweep = tone(lambda t: 600 + 2400 * t, 0.5, 0.3, harmonics=(1.0, 0.3))
    sparkle = [0.2 * math.sin(2 * math.pi * 3000 * i / RATE) * (1 if (i // 800) % 2 else 0) * env(i, 11025) for i in range(11025)]
    write("openskin", mix(sweep, sparkle))


if __name__ == "__main__":
    main()
