#!/usr/bin/env python3
"""Finds, for each Volley level, the shots that win it: a headless sweep of aim angles through the
real game (the gamebox runner, fixed frame time and seed), shot by shot. For each shot it tries
every angle on a coarse grid, keeps the angles that win (or, when none does, that do the most:
enemies down first, then glass broken, ropes cut and switches hit) and refines around them; of the
winning run of angles it takes the middle, so that a finger a little off still wins. A Task level
is solved as its chain of five stage scenes on one magazine: stage k is played after the shots of
stages 1 to k-1 and a press of the stage panel's button.

A level is accepted when a solution exists within its bullets, its winning run of angles is at least
MIN_WINDOW wide, a single random shot wins it at most MAX_LUCK of the time (tutorial levels aside),
and each of its guards (wrong plays: every bullet straight at the nearest enemy, at the ceiling, at
the floor) loses. The shots, the stars they earn and the guards are written beside the level
(content/data/volley/<scene>.solution.json) for the tests to replay.

  python3 tools/volley/solve.py                  # every level without a solution
  python3 tools/volley/solve.py --force Grenade3 Task4
  python3 tools/volley/solve.py --design         # also re-draw levels that fail, variant by variant
"""
import argparse
import concurrent.futures as cf
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
from common import write_json  # noqa: E402  (solutions are written in the canonical content form)
DATA = os.path.join(ROOT, "content", "data", "volley")
GAMEBOX = os.path.join(ROOT, "build", "app", "gamebox")
FIRST = 0.5       # seconds into the run of the first press
HOLD = 0.6        # the press is held this long: the arm has turned when it is released
GAP = 1.9         # seconds from one release to the next press (a bullet lives 1.6 s)
STAGE_GAP = 0.7   # from the stage panel's button to the next stage's first press
# Seconds run after the last release: a bullet's life and a fall; the two-second checks of two
# modes; a grenade's three-second fuse.
SETTLE = {"Normal": 2.4, "Task": 2.4, "GoodPeople": 3.6, "AvoidPlayer": 3.6, "Grenade": 4.2}
NEXT_BUTTON = "HUD/TaskNextPanel/Card/NextStageButton"
MIN_WINDOW = 1.0  # degrees
MAX_LUCK = 0.22   # share of the coarse grid a first shot wins with
MAX_LUCK_GRENADE = 0.35  # a grenade's blast reaches round corners: more throws land near enough
COARSE = [float(a) for a in range(-80, 171, 2)]  # 2 degree grid
GRENADE_ANGLES = list(range(-30, 91, 2))
# A grenade's launch speed is chosen by how far the finger is from the arm: the solver tries each
# of these distances (world metres) with every angle.
GRENADE_RADII = [1.5, 2.6, 3.6, 4.6, 5.6, 6.6]

WIN = re.compile(r"Volley level won: \S+ \d+ stars (\d+)")
DOWN = re.compile(r"Volley enemy down, (-?\d+) left")
EVENT = re.compile(r"Volley (?:broken|switch pressed): ")
CLEARED = re.compile(r"Volley task stage cleared: ")
SHM = "/dev/shm" if os.path.isdir("/dev/shm") else None


def arm(info):
    px, py = info["player"]
    return px + info["armPivot"][0], py + info["armPivot"][1]


def press_point(info, angle_deg, radius=None):
    ax, ay = arm(info)
    r = radius or info["aimRadius"]
    a = math.radians(angle_deg)
    return [round(540 + 100 * (ax + r * math.cos(a)), 2), round(960 + 100 * (ay + r * math.sin(a)), 2)]


def stage_lines(info, shots, t, hold=HOLD):
    """Input lines of one stage from time t: its drags, then one press and release per shot."""
    lines = []
    for drag in info.get("drags", []):
        (x0, y0), (x1, y1) = drag
        lines.append({"t": round(t, 4), "pointer": "down", "x": round(x0, 2), "y": round(y0, 2)})
        for k in range(1, 21):
            lines.append({"t": round(t + k / 60, 4), "pointer": "move", "x": round(x0 + (x1 - x0) * k / 20, 2),
                          "y": round(y0 + (y1 - y0) * k / 20, 2)})
        lines.append({"t": round(t + 0.5, 4), "pointer": "up", "x": round(x1, 2), "y": round(y1, 2)})
        t += 1.0
    for angle, radius in shots:
        x, y = press_point(info, angle, radius)
        lines.append({"t": round(t, 4), "pointer": "down", "x": x, "y": y})
        lines.append({"t": round(t + hold, 4), "pointer": "up", "x": x, "y": y})
        t += hold + GAP
    return lines, t


def script(stages, first=FIRST, hold=HOLD):
    """stages: [(info, [(angle, radius or None), ...]), ...] played one after another (a Task
    chain presses the stage panel's button between them). Returns the lines and the run length."""
    lines, t = [], first
    for i, (info, shots) in enumerate(stages):
        if i > 0:
            lines.append({"t": round(t, 4), "tap": NEXT_BUTTON})
            t += STAGE_GAP
        more, t = stage_lines(info, shots, t, hold)
        lines += more
    return lines, t - GAP + SETTLE[stages[-1][0]["mode"]]


def run_script(scene, lines, seconds):
    tmp = tempfile.mkdtemp(prefix="volley-solve-", dir=SHM)
    try:
        path = os.path.join(tmp, "in.jsonl")
        with open(path, "w") as f:
            f.write("".join(json.dumps(l) + "\n" for l in lines))
        out = subprocess.run([GAMEBOX, "--headless", "--seconds", "%.3f" % seconds, "--set", "host=none", "--scene", scene, "--input", path,
                              "--data-dir", os.path.join(tmp, "data")], capture_output=True, text=True, timeout=300).stdout
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    m = WIN.search(out)
    return {"won": bool(m), "stars": int(m.group(1)) if m else -1, "down": len(DOWN.findall(out)), "events": len(EVENT.findall(out)),
            "cleared": len(CLEARED.findall(out)), "lost": "Volley level lost" in out}


def run(stages):
    lines, seconds = script(stages)
    return run_script(stages[0][0]["scene"], lines, seconds)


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


class Solver:
    def __init__(self, pool):
        self.pool = pool

    def sweep(self, prefix, info, shots, angles, radius):
        futs = {a: self.pool.submit(run, prefix + [(info, shots + [(a, radius)])]) for a in angles}
        return {a: f.result() for a, f in futs.items()}

    def solve_stage(self, prefix, info, bullets, final, radius=None, grid=None):
        """Shots for one stage after `prefix` (earlier stages): returns (shots, stars, width, luck)
        or None. `final`: the stage's success is the level's win (else: the stage cleared)."""
        stage_no = len(prefix) + 1
        ok = (lambda r: r["won"]) if final else (lambda r: r["cleared"] >= stage_no and not r["lost"])
        shots, luck = [], 0.0
        for k in range(bullets):
            res = self.sweep(prefix, info, shots, grid or COARSE, radius)
            wins = [a for a, r in res.items() if ok(r)]
            if k == 0:
                luck = len(wins) / len(res)
            if wins:
                best_stars = max(res[a]["stars"] for a in wins)
                wins = [a for a in wins if res[a]["stars"] == best_stars]
                mid, _ = widest(wins)
                step = (grid or COARSE)[1] - (grid or COARSE)[0]
                fine = [mid + step * d / 8 for d in range(-8, 9)]
                fres = self.sweep(prefix, info, shots, fine, radius)
                fwins = [a for a, r in fres.items() if ok(r) and r["stars"] == best_stars]
                mid, width = widest(fwins)
                if mid is None:
                    return None
                return shots + [(round(mid, 3), radius)], best_stars, width, luck
            score = lambda r: 10 * r["down"] + r["events"]
            most = max(score(r) for r in res.values() if not r["lost"]) if any(not r["lost"] for r in res.values()) else 0
            if most == 0:
                return None
            good = [a for a, r in res.items() if score(r) == most and not r["lost"]]
            mid, _ = widest(good)
            shots.append((round(mid, 3), radius))
        return None

    def solve_level(self, prefix, info, bullets, final):
        if info.get("grenade"):
            best = None
            with cf.ThreadPoolExecutor(len(GRENADE_RADII)) as each:
                futs = [each.submit(self.solve_stage, prefix, info, bullets, final, r, GRENADE_ANGLES) for r in GRENADE_RADII]
                for f in futs:
                    got = f.result()
                    if got and (best is None or (got[1], got[2]) > (best[1], best[2])):
                        best = got
            if best:
                # The luck of a grenade level: the share of every (radius, angle) first throw that wins.
                best = best[:3] + (self.grenade_luck(prefix, info, final),)
            return best
        return self.solve_stage(prefix, info, bullets, final)

    def grenade_luck(self, prefix, info, final):
        futs = [self.pool.submit(run, prefix + [(info, [(a, r)])]) for r in GRENADE_RADII for a in GRENADE_ANGLES[::2]]
        res = [f.result() for f in futs]
        return sum(1 for r in res if (r["won"] if final else r["cleared"] > len(prefix))) / len(res)

    def guard_runs(self, info, bullets):
        """The wrong plays of a level, each as a script on its own scene: they must not win."""
        ax, ay = arm(info)
        out = []
        for g in info.get("guards", []):
            if g == "direct":
                if not info["enemies"]:
                    continue
                ex, ey = min(info["enemies"], key=lambda e: math.dist((e[0], e[1] + 1.15), (ax, ay)))
                angle = math.degrees(math.atan2(ey + 1.15 - ay, ex - ax))
            elif g == "up":
                angle = 90.0
            elif g == "down":
                angle = -60.0
            else:
                continue
            # A wrong play skips the level's mechanism too: the blocks are left where they are.
            lines, seconds = script([(dict(info, drags=[]), [(round(angle, 3), None)] * bullets)])
            out.append({"name": g, "scene": info["scene"], "script": lines, "seconds": round(seconds, 3)})
        return out

    def guards_lose(self, guards):
        futs = [self.pool.submit(run_script, g["scene"], g["script"], g["seconds"]) for g in guards]
        return [g["name"] for g, f in zip(guards, futs) if (lambda r: r["won"] or r["cleared"] > 0)(f.result())]


def load_info(scene):
    with open(os.path.join(DATA, scene + ".level.json"), encoding="utf-8") as f:
        return json.load(f)


def acceptable(info, got, guards_won):
    if not got:
        return "no solution"
    shots, stars, width, luck = got
    if width < MIN_WINDOW:
        return "window %.2f" % width
    if luck > (MAX_LUCK_GRENADE if info.get("grenade") else MAX_LUCK) and not info.get("tutorial"):
        return "luck %.2f" % luck
    if guards_won:
        return "guard %s wins" % ",".join(guards_won)
    return None


def write_solution(name, stages, got_all, guards, extra):
    stage_pairs = [(info, shots) for info, (shots, _, _, _) in zip(stages, got_all)]
    lines, seconds = script(stage_pairs)
    out = {"scene": stages[0]["scene"], "stages": [info["scene"] for info in stages],
           "shots": [[{"angle": s[0], "radius": s[1] or info["aimRadius"]} for s in shots] for info, shots in stage_pairs],
           "stars": got_all[-1][1], "window": round(min(g[2] for g in got_all), 3), "luck": round(max(g[3] for g in got_all), 3),
           "seconds": round(seconds, 3), "script": lines, "wrong": guards}
    out.update(extra)
    write_json(os.path.relpath(os.path.join(DATA, name + ".solution.json"), ROOT), out)


class Designer:
    """Re-draws a failing level with the next variant of its family (tools/levels/volley_levels.py)."""

    def __init__(self):
        import gen_volley
        import volley_levels
        self.gen, self.table = gen_volley, volley_levels
        self.variants = volley_levels.load_variants()
        self.lock = threading.Lock()

    def redraw(self, key, variant):
        with self.lock:
            self.variants[key] = variant
            levels = self.table.all_levels(self.variants)
            lv = next(l for l in levels if self.gen.scene_name(l) == key)
            info = self.gen.write_level(lv)
            self.save()
            return info

    def save(self):
        with open(self.table.VARIANTS_FILE, "w", encoding="utf-8") as f:
            json.dump(dict(sorted(self.variants.items())), f, indent=1)
            f.write("\n")


def solve_one(solver, designer, level_name, stage_names, tries, log):
    """Solves one level (a Task level: its chain of stages) and checks its near plays; designing, a
    level whose near plays fail is re-drawn and solved again. Returns True when accepted."""
    for _ in range(3 if designer else 1):
        got = solve_chain(solver, designer, level_name, stage_names, tries, log)
        if got is None:
            return False
        if check_near(solver, designer, level_name, log):
            return True
    return False


def solve_chain(solver, designer, level_name, stage_names, tries, log):
    """The shots of every stage of a level, written as its solution; None when unsolved."""
    stages, got_all, guards = [], [], []
    bullets_left = None
    for i, scene in enumerate(stage_names):
        info = load_info(scene)
        final = i == len(stage_names) - 1
        prefix = [(s, g[0]) for s, g in zip(stages, got_all)]
        for attempt in range(tries):
            bullets = info["dificulty"] + 3 if bullets_left is None else bullets_left
            got = solver.solve_level(prefix, info, bullets, final)
            g = solver.guard_runs(info, info["dificulty"] + 3)
            why = acceptable(info, got, solver.guards_lose(g) if got else [])
            if why is None:
                break
            log("%s: %s (variant %d)" % (scene, why, designer.variants.get(scene, 0) if designer else 0))
            if not designer or attempt == tries - 1:
                return None
            info = designer.redraw(scene, designer.variants.get(scene, 0) + 1)
        stages.append(info)
        got_all.append(got)
        guards += g
        if bullets_left is None:
            bullets_left = info["dificulty"] + 3
        bullets_left -= len(got[0])
    write_solution(level_name, stages, got_all, guards, {})
    log("%s: %s stars %d window %.2f luck %.2f" % (level_name, [[s[0] for s in g[0]] for g in got_all], got_all[-1][1],
                                                   min(g[2] for g in got_all), max(g[3] for g in got_all)))
    return got_all


# A finger a little off: every shot turned by this much to one side or the other, pressed further
# from the arm (a grenade keeps its distance: that is its throw), held shorter, and later.
NEAR = [("left", 0.35), ("right", -0.35)]


def near_plays(sol):
    """The solution's shots as a finger a little off plays them: [(name, lines, seconds)]."""
    infos = [load_info(scene) for scene in sol["stages"]]
    out = []
    for name, d in NEAR:
        stages = []
        for info, shots in zip(infos, sol["shots"]):
            grenade = info.get("grenade")
            stages.append((info, [(s["angle"] + d * (1.4 if grenade else 1), s["radius"] if grenade else 2.0) for s in shots]))
        lines, seconds = script(stages, first=FIRST + 0.3, hold=0.45)
        out.append({"name": name, "script": lines, "seconds": round(seconds, 3)})
    return out


def check_near(solver, designer, name, log):
    """Runs the near plays of a solved level; keeps them in its solution when they all win. A
    level they do not win loses its solution (and, designing, its variant moves on)."""
    path = os.path.join(DATA, name + ".solution.json")
    with open(path, encoding="utf-8") as f:
        sol = json.load(f)
    plays = near_plays(sol)
    futs = [solver.pool.submit(run_script, sol["scene"], p["script"], p["seconds"]) for p in plays]
    lost = [p["name"] for p, f in zip(plays, futs) if not f.result()["won"]]
    if not lost:
        sol["near"] = plays
        write_json(os.path.relpath(path, ROOT), sol)
        return True
    log("%s: near play %s does not win" % (name, ",".join(lost)))
    os.unlink(path)
    if designer:
        # A Task chain re-draws its last stage, whose shots the stars are counted by.
        scene = sol["stages"][0] if len(sol["stages"]) == 1 else sol["stages"][-1]
        designer.redraw(scene, designer.variants.get(scene, 0) + 1)
    return False


def level_groups():
    """(level name, its scenes in play order) for every shipped level."""
    infos = {}
    for f in sorted(os.listdir(DATA)):
        if f.endswith(".level.json"):
            info = json.load(open(os.path.join(DATA, f), encoding="utf-8"))
            infos[info["scene"]] = info
    groups = {}
    for scene, info in infos.items():
        name = scene if info["mode"] != "Task" else "Task%d" % info["level"]
        groups.setdefault(name, []).append(info)
    return {n: [i["scene"] for i in sorted(v, key=lambda i: i["stage"])] for n, v in groups.items()}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("levels", nargs="*")
    ap.add_argument("--force", action="store_true")
    ap.add_argument("--design", action="store_true", help="re-draw a failing level with its family's next variant")
    ap.add_argument("--tries", type=int, default=12)
    ap.add_argument("-j", type=int, default=os.cpu_count())
    ap.add_argument("--parallel-levels", type=int, default=4)
    ap.add_argument("--near", action="store_true", help="only check the near plays of solved levels lacking them")
    a = ap.parse_args()
    groups = level_groups()
    if a.near:
        designer = Designer() if a.design else None
        names = [n for n in sorted(groups) if (not a.levels or n in a.levels) and os.path.exists(os.path.join(DATA, n + ".solution.json"))]
        names = [n for n in names if "near" not in json.load(open(os.path.join(DATA, n + ".solution.json"), encoding="utf-8"))]
        with cf.ThreadPoolExecutor(a.j) as pool, cf.ThreadPoolExecutor(a.parallel_levels) as levels:
            solver = Solver(pool)
            res = list(levels.map(lambda n: check_near(solver, designer, n, print), names))
        print("near plays: %d of %d levels pass" % (sum(res), len(res)))
        sys.exit(0 if all(res) else 1)
    todo = []
    order = {"VolleyLevel": 0, "GoodPeople": 1, "Grenade": 2, "AvoidPlayer": 3, "Task": 4}

    def play_order(item):  # the order a player meets them: Normal levels first
        m = re.match(r"([A-Za-z]+?)(\d+)$", item[0])
        return (order.get(m.group(1), 9), int(m.group(2))) if m else (9, 0)
    for name, scenes in sorted(groups.items(), key=play_order):
        if a.levels and name not in a.levels:
            continue
        if os.path.exists(os.path.join(DATA, name + ".solution.json")) and not a.force:
            continue
        todo.append((name, scenes))
    lock = threading.Lock()

    def log(msg):
        with lock:
            print(msg, flush=True)
    designer = Designer() if a.design else None
    failed = []
    with cf.ThreadPoolExecutor(a.j) as pool, cf.ThreadPoolExecutor(a.parallel_levels) as levels:
        solver = Solver(pool)
        futs = {levels.submit(solve_one, solver, designer, name, scenes, a.tries if a.design else 1, log): name for name, scenes in todo}
        for f in cf.as_completed(futs):
            if not f.result():
                failed.append(futs[f])
    if failed:
        print("unsolved: " + " ".join(sorted(failed)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
