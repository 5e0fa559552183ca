#!/usr/bin/env python3
"""Turns a level's solution stroke into an input script for the headless runner:

  python3 tools/levels/replay_script.py content/data/sketch/SketchLevel1.solution.json > /tmp/win.jsonl
  build/app/gamebox --headless --seconds 4 --scene SketchLevel1 --input /tmp/win.jsonl

--kind picks another stroke of the file (throughPenalty, tooShort, ...), --start the time of the
first point (seconds from the run's start), --tap adds taps on named objects after the stroke.
"""
import argparse
import json
import sys

FRAME = 1 / 60


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("solution")
    ap.add_argument("--kind", default="stroke")
    ap.add_argument("--start", type=float, default=0.5)
    ap.add_argument("--tap", action="append", default=[], help="object path to tap, 1 s apart after the stroke")
    a = ap.parse_args()
    with open(a.solution, encoding="utf-8") as f:
        sol = json.load(f)
    pts = sol[a.kind]
    t = a.start
    out = []
    for i, (x, y) in enumerate(pts):
        out.append({"t": round(t, 4), "pointer": "down" if i == 0 else "move", "x": x, "y": y})
        t += FRAME
    t += 0.15
    out.append({"t": round(t, 4), "pointer": "up", "x": pts[-1][0], "y": pts[-1][1]})
    for path in a.tap:
        t += 1.0
        out.append({"t": round(t, 4), "tap": path})
    sys.stdout.write("".join(json.dumps(e, ensure_ascii=False) + "\n" for e in out))


if __name__ == "__main__":
    main()
