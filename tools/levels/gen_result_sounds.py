#!/usr/bin/env python3
"""Writes the win and fail sounds of the line games and Knot as short WAV files (22.05 kHz, mono,
16 bit), each game with its own voice:

  content/sounds/sketch/win.wav   a bright marimba run up a major chord: the picture is complete
  content/sounds/sketch/fail.wav  two soft wooden knocks falling a third: the stroke did not fit
  content/sounds/ink/win.wav      a bell chime rising over a fifth, with a shimmer
  content/sounds/ink/fail.wav     a short muted "bwoop" sliding down
  content/sounds/knot/win.wav     a power-up hum climbing into a chord: the device runs
  content/sounds/knot/fail.wav    a low buzz: the socket is taken and the plug goes back

Run from anywhere: python3 tools/levels/gen_result_sounds.py
"""
import math
import os

from wavsynth import RATE, write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sounds")


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def at(seconds, samples):
    return silence(seconds) + samples


def normalised(samples, peak=0.85):
    top = max(1e-6, max(abs(v) for v in samples))
    return [v * peak / top for v in samples]


def fade_in(samples, seconds=0.004):
    n = int(RATE * seconds)
    return [v * min(1.0, i / n) for i, v in enumerate(samples)]


def marimba(f, seconds=0.35, volume=0.6):
    """A struck bar: the fundamental and its fourth partial, dying fast."""
    n = int(RATE * seconds)
    return fade_in([volume * (math.sin(2 * math.pi * f * i / RATE) * math.exp(-9 * i / RATE)
                              + 0.25 * math.sin(2 * math.pi * 4 * f * i / RATE) * math.exp(-30 * i / RATE)) for i in range(n)])


def knock(f, seconds=0.16, volume=0.6):
    n = int(RATE * seconds)
    return fade_in([volume * math.sin(2 * math.pi * f * i / RATE) * math.exp(-28 * i / RATE) for i in range(n)], 0.002)


def bell(f, seconds=0.9, volume=0.5):
    """Inharmonic partials of a small bell."""
    n = int(RATE * seconds)
    parts = [(1.0, 1.0, 3.0), (2.76, 0.4, 5.0), (5.4, 0.2, 9.0)]
    return fade_in([volume * sum(a * math.sin(2 * math.pi * f * r * i / RATE) * math.exp(-d * i / RATE) for r, a, d in parts)
                    for i in range(n)])


def slide(f0, f1, seconds, volume=0.5, decay=4.0, square=0.0):
    """A tone gliding from f0 to f1; `square` mixes in odd harmonics for a buzz."""
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) + square * (math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5)
        out.append(volume * v * math.exp(-decay * i / RATE))
    return fade_in(out)


def sketch_win():
    notes = [523.25, 659.25, 783.99, 1046.5]
    return mix(*[at(0.09 * k, marimba(f, 0.5 if k == 3 else 0.35)) for k, f in enumerate(notes)])


def sketch_fail():
    return mix(knock(392.0), at(0.14, knock(329.63, 0.22)))


def ink_win():
    return mix(bell(880.0), at(0.15, bell(1318.5, 1.0)), at(0.3, bell(1760.0, 0.8, 0.3)))


def ink_fail():
    return slide(330.0, 180.0, 0.32, volume=0.6, decay=6.0)


def knot_win():
    hum = slide(110.0, 220.0, 0.45, volume=0.35, decay=1.0, square=0.6)
    chord = mix(*[at(0.4, marimba(f, 0.6, 0.35)) for f in (392.0, 493.88, 587.33)])
    return mix(hum, chord)


def knot_fail():
    return slide(140.0, 110.0, 0.3, volume=0.5, decay=5.0, square=0.8)


def main():
    for game, sounds in (("sketch", (sketch_win, sketch_fail)), ("ink", (ink_win, ink_fail)), ("knot", (knot_win, knot_fail))):
        folder = os.path.join(ROOT, game)
        for name, make in zip(("win", "fail"), sounds):
            write(folder, name, normalised(make()))
        print("wrote %s/win.wav, %s/fail.wav" % (game, game))


if __name__ == "__main__":
    main()
