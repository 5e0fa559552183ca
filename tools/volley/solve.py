#!/usr/bin/env python3
"""Finds, for each Volley level, the shots that win it: a headless sweep of aim angles through the
real game (the gamebox runner, fixed frame time and seed), shot by shot. For each shot it tries
every angle on a coarse grid, keeps the angles that win (or, when none does, that down the most
enemies) and refines around them; of the winning run of angles it takes the middle, so that a
finger a little off still wins. The shots and the stars they earn are written beside the level
(content/data/volley/<scene>.solution.json) for the tests to replay.

  python3 tools/volley/solve.py                 # every level without a solution
  python3 tools/volley/solve.py --force VolleyLevel3
"""
import argparse
import concurrent.futures as cf
import json
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "content", "data", "volley")
GAMEBOX = os.path.join(ROOT, "build", "app", "gamebox")
FIRST = 0.5       # seconds into the run of the first press
HOLD = 0.6        # the press is held this long: the arm has turned when it is released
GAP = 2.6         # seconds from one release to the next press
SETTLE = 4.0      # seconds run after the last release
WIN = re.compile(r"Volley level won: \S+ \d+ stars (\d+)")
DOWN = re.compile(r"Volley enemy down, (-?\d+) left")


def press_point(info, angle_deg, radius=None):
    px, py = info["player"]
    ax, ay = px + info["armPivot"][0], py + info["armPivot"][1]
    r = radius or info["aimRadius"]
    a = math.radians(angle_deg)
    return [round(540 + 100 * (ax + r * math.cos(a)), 2), round(960 + 100 * (ay + r * math.sin(a)), 2)]


def script(info, shots):
    """shots: list of (angle, radius or None)."""
    lines = []
    t = FIRST
    for drag in info.get("drags", []):
        (x0, y0), (x1, y1) = drag
        lines.append({"t": round(t, 4), "pointer": "down", "x": x0, "y": y0})
        for k in range(1, 21):
            lines.append({"t": round(t + k / 60, 4), "pointer": "move", "x": x0 + (x1 - x0) * k / 20, "y": y0 + (y1 - y0) * k / 20})
        lines.append({"t": round(t + 0.5, 4), "pointer": "up", "x": x1, "y": y1})
        t += 1.0
    for angle, radius in shots:
        x, y = press_point(info, angle, radius)
        lines.append({"t": round(t, 4), "pointer": "down", "x": x, "y": y})
        lines.append({"t": round(t + HOLD, 4), "pointer": "up", "x": x, "y": y})
        t += HOLD + GAP
    return lines, t - GAP + SETTLE


def run(info, shots):
    lines, seconds = script(info, shots)
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as f:
        f.write("".join(json.dumps(l) + "\n" for l in lines))
        path = f.name
    try:
        out = subprocess.run([GAMEBOX, "--headless", "--seconds", "%.3f" % seconds, "--set", "host=none", "--scene", info["scene"],
                              "--input", path, "--data-dir", tempfile.gettempdir() + "/volley-solve-%d" % os.getpid()],
                             capture_output=True, text=True, timeout=120).stdout
    finally:
        os.unlink(path)
    m = WIN.search(out)
    downs = [int(x) for x in DOWN.findall(out)]
    return {"won": bool(m), "stars": int(m.group(1)) if m else -1, "down": len(downs), "lost": "Volley level lost" in out}


# A grenade's launch speed is chosen by how far the finger is from the arm: the solver tries each
# of these distances (world metres) with every angle.
GRENADE_RADII = [1.5, 2.6, 3.6, 4.6, 5.6, 6.6]


def runs(info, prefix, angles, pool, radius=None):
    futs = {a: pool.submit(run, info, prefix + [(a, radius)]) for a in angles}
    return {a: f.result() for a, f in futs.items()}


def widest(angles):
    """The middle of the longest run of consecutive angles (sorted, step-adjacent) and its width."""
    if not angles:
        return None, 0
    angles = sorted(angles)
    step = min((b - a for a, b in zip(angles, angles[1:])), default=1)
    best, cur = [angles[0]], [angles[0]]
    for a in angles[1:]:
        if a - cur[-1] <= step + 1e-6:
            cur.append(a)
        else:
            cur = [a]
        if len(cur) > len(best):
            best = list(cur)
    return best[len(best) // 2], best[-1] - best[0]


def solve(info, pool, bullets):
    if info.get("grenade"):
        best = (None, -1, 0)
        for r in GRENADE_RADII:
            shots, stars, width = solve_radius(info, pool, 1, r, grid=[a for a in range(-30, 91, 2)])
            if shots and (stars, width) > (best[1], best[2]):
                best = (shots, stars, width)
        return best
    return solve_radius(info, pool, bullets, None)


def solve_radius(info, pool, bullets, radius, grid=None):
    shots = []
    for k in range(bullets):
        coarse = grid or [a / 2 for a in range(-180, 360, 3)]  # 1.5 degree grid over -90..180
        res = runs(info, shots, coarse, pool, radius)
        wins = [a for a, r in res.items() if r["won"]]
        if wins:
            best_stars = max(res[a]["stars"] for a in wins)
            wins = [a for a in wins if res[a]["stars"] == best_stars]
            mid, _ = widest(wins)
            fine = [mid + d / 4 for d in range(-8, 9)]
            fres = runs(info, shots, fine, pool, radius)
            fwins = [a for a, r in fres.items() if r["won"] and r["stars"] == best_stars]
            mid, width = widest(fwins)
            shots.append((round(mid, 3), radius))
            return shots, best_stars, width
        most = max(r["down"] for r in res.values())
        if most == 0:
            return None, -1, 0
        good = [a for a, r in res.items() if r["down"] == most and not r["lost"]]
        if not good:
            return None, -1, 0
        mid, _ = widest(good)
        shots.append((round(mid, 3), radius))
    return None, -1, 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenes", nargs="*")
    ap.add_argument("--force", action="store_true")
    ap.add_argument("-j", type=int, default=os.cpu_count())
    a = ap.parse_args()
    infos = []
    for f in sorted(os.listdir(DATA)):
        if not f.endswith(".level.json"):
            continue
        info = json.load(open(os.path.join(DATA, f)))
        if a.scenes and info["scene"] not in a.scenes:
            continue
        sol = os.path.join(DATA, info["scene"] + ".solution.json")
        if os.path.exists(sol) and not a.force:
            continue
        infos.append(info)
    failed = []
    with cf.ThreadPoolExecutor(a.j) as pool:
        for info in infos:
            bullets = info["dificulty"] + 3
            shots, stars, width = solve(info, pool, bullets)
            if not shots:
                print("%s: no solution" % info["scene"], flush=True)
                failed.append(info["scene"])
                continue
            lines, seconds = script(info, shots)
            out = {"scene": info["scene"], "shots": [{"angle": s[0], "radius": s[1] or info["aimRadius"]} for s in shots], "stars": stars, "window": width,
                   "seconds": round(seconds, 3), "script": lines}
            with open(os.path.join(DATA, info["scene"] + ".solution.json"), "w", encoding="utf-8") as f:
                json.dump(out, f, ensure_ascii=False, indent=1)
                f.write("\n")
            print("%s: %s stars %d window %.2f" % (info["scene"], [s[0] for s in shots], stars, width), flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
