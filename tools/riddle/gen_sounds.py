#!/usr/bin/env python3
"""Writes Riddle's sounds as short WAV files (content/sounds/riddle/): a click, a bright chime for
a right answer, a low buzz for a wrong one and a light looping tune. Synthesised here from sine
and triangle tones; run from anywhere: python3 tools/riddle/gen_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "sounds", "riddle"))


def note(freq, seconds, volume=0.5, shape="sine", attack=0.005, release=0.08):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        ph = (freq * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * ph)
        elif shape == "triangle":
            v = 4 * abs(ph - 0.5) - 1
        else:  # square, softened
            v = 0.6 if ph < 0.5 else -0.6
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= min(1.0, (seconds - t) / release) if release > 0 else 1.0
        out.append(v * volume * max(0.0, env))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out += p
    return out


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def main():
    write("click", note(1400, 0.05, 0.45, "sine", 0.002, 0.04))
    write("right", seq(note(784, 0.11, 0.45), note(988, 0.11, 0.45), note(1319, 0.32, 0.5, release=0.25)))
    write("wrong", mix(note(196, 0.35, 0.35, "square", 0.01, 0.2), note(185, 0.35, 0.3, "triangle", 0.01, 0.2)))
    # A light tune in C major, 8 bars of quarter notes at 120 beats a minute, over a soft bass.
    melody = [72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71,
              72, 74, 76, 77, 79, 77, 76, 74, 72, 79, 76, 72, 74, 71, 72, 72]
    bass = [48, 48, 53, 53, 48, 48, 55, 55]
    beat = 0.25
    hz = lambda m: 440 * 2 ** ((m - 69) / 12)  # noqa: E731
    lead = seq(*[note(hz(m), beat, 0.22, "triangle", 0.01, 0.1) for m in melody])
    low = seq(*[note(hz(m), beat * 4, 0.16, "sine", 0.02, 0.3) for m in bass])
    write("music", mix(lead, low))


if __name__ == "__main__":
    main()
