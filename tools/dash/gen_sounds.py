"""Writes Dash's short sound effects as 16-bit mono WAV files into content/sounds/dash/:
footsteps, a jump, knock-down cries, the count-in beeps, a swipe and a purchase chime.
Every sound is synthesised here from sine sweeps, noise and envelopes; run it again to rewrite them."""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "sounds", "dash"))


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))


def tone(f0, f1, dur, vol=0.6, shape="sine", attack=0.01):
    n = int(RATE * dur)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = f0 + (f1 - f0) * t
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) if shape == "sine" else (1 if math.sin(phase) > 0 else -1) * 0.5
        env = min(1, i / (attack * RATE + 1)) * (1 - t) ** 1.5
        out.append(v * env * vol)
    return out


def noise(dur, vol=0.4, seed=1, low=0.2):
    rnd = random.Random(seed)
    n = int(RATE * dur)
    out, prev = [], 0.0
    for i in range(n):
        prev = prev * low + rnd.uniform(-1, 1) * (1 - low)
        out.append(prev * vol * (1 - i / n) ** 2)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def main():
    write("step1", noise(0.06, 0.5, 3, 0.6))
    write("step2", noise(0.06, 0.5, 4, 0.7))
    write("jump", tone(300, 700, 0.22, 0.5))
    write("fall1", mix(tone(500, 160, 0.35, 0.5), noise(0.2, 0.3, 5)))
    write("fall2", mix(tone(420, 120, 0.4, 0.5, "square"), noise(0.25, 0.3, 6)))
    for i, name in enumerate(["three", "two", "one"]):
        write(name, tone(660, 660, 0.18, 0.5))
    write("go", tone(990, 990, 0.4, 0.6))
    write("swipe", noise(0.18, 0.35, 7, 0.3))
    write("buy", mix(tone(880, 880, 0.12, 0.4), [0] * int(RATE * 0.08) + tone(1320, 1320, 0.25, 0.4)))


if __name__ == "__main__":
    main()
