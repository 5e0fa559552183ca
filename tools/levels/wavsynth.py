"""Small helpers for the sound generators: 16-bit mono WAV files at 22050 Hz, tones with an
exponential decay, and noise."""
import math
import os
import struct
import wave

RATE = 22050


def write(folder, name, samples):
    os.makedirs(folder, exist_ok=True)
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))


def tone(freqs, seconds, decay, volume=0.6):
    n = int(RATE * seconds)
    return [volume * math.exp(-decay * i / RATE) * sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs)
            for i in range(n)]


def noise(rnd, seconds, smooth=0.08, volume=1.0):
    out, y = [], 0.0
    for _ in range(int(RATE * seconds)):
        y += smooth * ((rnd.random() * 2 - 1) - y)
        out.append(volume * y)
    return out
