#!/usr/bin/env python3
"""Writes Turn's scenes: the home scene "TurnMainMenu" and one scene per level, "TurnLevel1" to
"TurnLevel55" (scene numbers 229 to 283), each a pipe network on a grid of tiles, scrambled from
its solved form by a number of quarter turns per piece. The solver (tools/turn/turn_solver.py)
proves that each level has exactly one solved network and gives the taps that reach it; those
taps are written beside the level (content/data/turn/TurnLevelN.solution.json) and replayed by
the tests. Run from anywhere: python3 tools/levels/gen_turn.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "turn"))
from common import (ROOT, back_key, banner_strip, breathing, keep_banner_clear, button, call, canvas, home_picture, obj, patch_slot, rect, text, ui,
                    write_json)  # noqa: E402
from common3d import camera_basis, mesh  # noqa: E402
import common3d as c3  # noqa: E402
import turn_solver as ts  # noqa: E402

HOME_NUMBER = 7
FIRST_LEVEL = 229
SPACING = 1.6
PIPE = "#8D99AE"
WATER = "#3A86FF"
TILE_A = "#FFF3D6"
BACKGROUND = "#BDE0FE"
TASK = "点击水管转动，让水流到花朵"
FOV = 60.0
SCREEN_W, SCREEN_H = c3.SCREEN_W, c3.SCREEN_H

# ------------------------------------------------------------------------------------------------
# The levels: grid size and how many cells the network passes through (a range; None = every
# cell). Sizes grow slowly; every fifth level fills its whole grid.


def level_table():
    rows = []
    for k in range(1, 56):
        if k <= 3:
            c, r = 3, 3
        elif k <= 10:
            c, r = 3, 4
        elif k <= 20:
            c, r = 4, 4 if k <= 15 else 5
        elif k <= 35:
            c, r = 4 if k <= 27 else 5, 5
        else:
            c, r = 5, 6 if k <= 45 else 7
        full = k % 5 == 0 and k > 5
        lo = c * r if full else max(4, int(c * r * (0.45 if k <= 10 else 0.6)))
        hi = c * r if full else max(lo + 1, int(c * r * (0.7 if k <= 10 else 0.85)))
        rows.append(dict(cols=c, rows=r, length=(lo, hi), seed=1000 + k))
    return rows


# ------------------------------------------------------------------------------------------------
# A random network: a path from a bottom-row cell to a top-row cell, of a length in range.

def random_path(cols, rows, lo, hi, rnd):
    for _ in range(4000):
        start = (rnd.randrange(cols), 0)
        path, seen = [start], {start}
        budget = [20000]

        def dfs():
            budget[0] -= 1
            if budget[0] < 0:
                return False
            cur = path[-1]
            if cur[1] == rows - 1 and lo <= len(path) <= hi:
                return True
            if len(path) >= hi:
                return False
            dirs = list(ts.STEP.values())
            rnd.shuffle(dirs)
            for dx, dy in dirs:
                nb = (cur[0] + dx, cur[1] + dy)
                if 0 <= nb[0] < cols and 0 <= nb[1] < rows and nb not in seen:
                    path.append(nb)
                    seen.add(nb)
                    if dfs():
                        return True
                    path.pop()
                    seen.discard(nb)
            return False

        if dfs():
            return path
    raise RuntimeError("no path %dx%d in %s" % (cols, rows, (lo, hi)))


def direction(a, b):
    for d, (dx, dy) in ts.STEP.items():
        if (a[0] + dx, a[1] + dy) == b:
            return d
    raise ValueError((a, b))


def make_level(row):
    rnd = random.Random(row["seed"])
    while True:
        path = random_path(row["cols"], row["rows"], row["length"][0], row["length"][1], rnd)
        pieces = []
        for i, cell in enumerate(path):
            ins = ts.S if i == 0 else direction(cell, path[i - 1])
            out = ts.N if i == len(path) - 1 else direction(cell, path[i + 1])
            shape = frozenset((ins, out))
            kind = "straight" if (ins + 2) % 4 == out else "corner"
            pieces.append({"cell": cell, "kind": kind, "shape": shape})
        level = {"cols": row["cols"], "rows": row["rows"], "pieces": pieces, "source": path[0], "sink": path[-1]}
        if len(ts.solutions(level)) != 1:
            continue  # another network would also look solved: not fair, draw again
        for _ in range(200):
            for p in pieces:
                p["start"] = rnd.randrange(4)
            t = ts.taps(level, [p["shape"] for p in pieces])
            wrong = sum(1 for x in t if x)
            # Most pieces need turning, and tapping the pieces once each in order never solves it.
            once = any(all(ts.openings(p["kind"], p["start"] + (1 if j < n else 0)) == p["shape"] for j, p in enumerate(pieces))
                       for n in range(len(pieces) + 1))
            if wrong >= max(2, math.ceil(len(pieces) * 0.6)) and not once:
                break
        shapes, taps = ts.prove(level)
        return level, taps


# ------------------------------------------------------------------------------------------------
# Geometry: world positions, and where the level camera shows them.

def cell_pos(level, cell):
    x = (cell[0] - (level["cols"] - 1) / 2) * SPACING
    z = (cell[1] - (level["rows"] - 1) / 2) * SPACING
    return (round(x, 3), 0.0, round(z, 3))


def project(cam, pitch, point):
    return c3.project(cam, pitch, point, FOV)


PITCH = 62.0


def fit_camera(level):
    """The camera position that shows the board, the source and the flower between the HUD
    bars (y 330 to 1560 pixels) and inside the screen's width."""
    half_x = level["cols"] / 2 * SPACING
    z0 = -(level["rows"] / 2) * SPACING - SPACING
    z1 = (level["rows"] / 2) * SPACING + SPACING
    corners = [(sx * half_x, 0, z) for sx in (-1, 1) for z in (z0, z1)] + [(0, 1.6, z1 - SPACING / 2)]
    fwd, _ = camera_basis(PITCH)
    zc = (z0 + z1) / 2
    for dist in [x * 0.25 for x in range(20, 200)]:
        cam = (0, -fwd[1] * dist, zc - fwd[2] * dist)
        pts = [project(cam, PITCH, c) for c in corners]
        ys = [p[1] for p in pts]
        xs = [p[0] for p in pts]
        lo_y, hi_y = min(ys), max(ys)
        if min(xs) >= 70 and max(xs) <= SCREEN_W - 70 and hi_y - lo_y <= 1560 - 330:
            # Centre the picture in the band between the bars by moving the look-at point.
            shift = ((330 + 1560) / 2 - (lo_y + hi_y) / 2)
            return cam, dist, shift
    raise RuntimeError("board too large")


# ------------------------------------------------------------------------------------------------
# Objects.

def arm(d, length=0.84, y=0.26, color=PIPE, name=None):
    dx, dz = ts.STEP[d]
    pos = (dx * length / 2, y, dz * length / 2)
    rot = [90, 0, 0] if dx == 0 else [0, 0, 90]
    return mesh(name or "Arm%s" % "NESW"[d], "Cylinder", pos, (0.42, length / 2, 0.42), color, rotation=rot)


def piece(i, level, p):
    """A piece: the tapped root (collider, check) turning above the board, and its drawn pipe as
    its first child: one tube for a straight, a joint with two arms for a corner."""
    yaws = sorted({ts.yaw(k) for k in ts.accepted(p["kind"], p["shape"])})
    r1, r2 = yaws[0], yaws[-1]
    if p["kind"] == "straight":
        pipe = mesh("Pipe", "Cylinder", (0, 0.26, 0), (0.42, 0.84, 0.42), PIPE, rotation=[90, 0, 0])
    else:
        # The arms are children of the joint sphere (scale 0.42): their offsets and sizes divided by it.
        j = 0.42
        arms = []
        for d in ts.BASE["corner"]:
            dx, dz = ts.STEP[d]
            rot = [90, 0, 0] if dx == 0 else [0, 0, 90]
            arms.append(mesh("Arm%s" % "NESW"[d], "Cylinder", (dx * 0.42 / j, 0, dz * 0.42 / j), (1, 0.42 / j, 1), PIPE, rotation=rot))
        pipe = mesh("Pipe", "Sphere", (0, 0.26, 0), (j, j, j), PIPE)
        pipe["children"] = arms
    comp = [{"type": "BoxCollider", "size": [1.5, 0.6, 1.5], "center": [0, 0.1, 0]},
            {"type": "GameTurn.RotateMe", "rotation1": r1, "rotation2": r2}]
    return obj("P%d" % (i + 1), tag="ROTATE", position=list(cell_pos(level, p["cell"])), rotation=[0, ts.yaw(p["start"]) % 360, 0],
               components=comp, children=[pipe])


def board(level):
    """The board: one plate with grooves between the cells, the source and the flower pot."""
    w = level["cols"] * SPACING
    h = level["rows"] * SPACING
    tiles = [mesh("Frame", "Cube", (0, -0.22, 0), (w + 0.5, 0.2, h + 0.5), "#9C6644"),
             mesh("Plate", "Cube", (0, -0.1, 0), (w, 0.06, h), "#FFE8B8")]
    for c in range(1, level["cols"]):
        x = (c - level["cols"] / 2) * SPACING
        tiles.append(mesh("GrooveX%d" % c, "Cube", (x, -0.04, 0), (0.1, 0.06, h), "#D4A373"))
    for r in range(1, level["rows"]):
        z = (r - level["rows"] / 2) * SPACING
        tiles.append(mesh("GrooveZ%d" % r, "Cube", (0, -0.04, z), (w, 0.06, 0.1), "#D4A373"))
    sx, _, sz = cell_pos(level, level["source"])
    kx, _, kz = cell_pos(level, level["sink"])
    source = obj("Source", position=[sx, 0, sz - SPACING], children=[
        mesh("Tank", "Cube", (0, 0.45, -0.1), (1.3, 0.9, 0.9), "#457B9D"),
        mesh("Cap", "Cylinder", (0, 0.95, -0.1), (0.5, 0.08, 0.5), "#1D3557"),
        arm(ts.N, length=0.8, color=WATER, name="Outlet")])
    flower = obj("Flower", position=[0, 0.55, 0], components=[
        {"type": "Animator", "controller": "anim/turn/Flower"}, {"type": "GameTurn.PlayAnim", "Confetti": {"ref": "Canvas/Confetti"}}],
        children=[obj("Bloom", scale=[0, 0, 0], children=[
            mesh("Stem", "Cylinder", (0, 0.5, 0), (0.12, 0.5, 0.12), "#2D6A4F"),
            mesh("Leaf", "Sphere", (0.22, 0.45, 0), (0.4, 0.1, 0.2), "#52B788"),
            mesh("Heart", "Sphere", (0, 1.1, 0), (0.42, 0.42, 0.42), "#FFD60A")] + [
            mesh("Petal%d" % j, "Sphere", (0.36 * math.cos(j * math.pi / 3), 1.1, 0.36 * math.sin(j * math.pi / 3)), (0.36, 0.2, 0.36),
                 "#FF70A6") for j in range(6)])])
    sink = obj("Sink", position=[kx, 0, kz + SPACING], children=[
        arm(ts.S, length=0.8, color=PIPE, name="Inlet"),
        mesh("Pot", "Cylinder", (0, 0.3, 0.15), (1.1, 0.3, 1.1), "#BC6C25"),
        mesh("Soil", "Cylinder", (0, 0.61, 0.15), (0.95, 0.02, 0.95), "#6F4518"),
        flower,
        obj("Water", active=False, children=[
            mesh("Stream", "Cylinder", (0, 0.26, -0.4), (0.3, 0.42, 0.3), WATER, rotation=[90, 0, 0]),
            mesh("Pool", "Cylinder", (0, 0.67, 0.15), (0.9, 0.02, 0.9), WATER)])])
    return obj("Board", children=tiles + [source, sink])


def hud(k):
    nav = "LevelButtons"
    stuff = ui("CanvasStuff", rect(stretch=True), [banner_strip()], children=[
        ui("TopBar", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -120], "sizeDelta": [0, 240]}, [{"type": "Image", "color": "#1D3557CC", "raycastTarget": False}]),
        text("LevelText", rect((0.5, 1), (0, -80), (600, 100)), "关卡 %d" % k, 60, "#FFD166", bold=True),
        text("TaskText", rect((0.5, 1), (0, -180), (960, 70)), TASK, 44, "#FFFFFF"),
        button("HomeButton", rect((0, 1), (110, -90), (170, 110)), "首页", "#EF476F", [call(nav, "GameTurn.RestartLevel", "MainMenu")]),
        button("RestartButton", rect((1, 1), (-110, -90), (170, 110)), "重玩", "#118AB2",
               [call(nav, "GameTurn.RestartLevel", "ReloadLevel")]),
        button("SkipButton", rect((0.5, 0), (0, 270), (320, 130)), "🎬 跳过", "#8338EC", [call(nav, "GameTurn.RestartLevel", "SkipClick")]),
    ])
    # The win's jingle plays as the panel comes up, over the water's sound. The panel stands on the
    # banner's strip, below the flower the camera looks down on, and keeps its middle for the
    # patch ad, between the texts and the buttons.
    win = ui("WinPanel", rect((0.5, 0), (0, 540), (1000, 680)), [{"type": "Image", "color": "#FFFFFF", "sprite": {
        "shape": "roundrect", "size": [1000, 680], "radius": 48, "fill": "#FFFFFF"}},
        {"type": "AudioSource", "clip": {"clip": "sounds/ui/win"}, "playOnAwake": True, "volume": 0.8}], [
        text("Title", rect((0.5, 0), (0, 610), (800, 110)), "太棒了!", 80, "#E63946", bold=True),
        text("Subtitle", rect((0.5, 0), (0, 510), (800, 60)), "水流通啦，小花开了", 40, "#1D3557"),
        patch_slot(340, size=(900, 260)),
        button("NextButton", rect((0.5, 0), (170, 110), (320, 130)), "下一关", "#06D6A0", [call(nav, "GameTurn.RestartLevel", "NextLevel")]),
        button("HomeButton", rect((0.5, 0), (-170, 110), (320, 130)), "首页", "#EF476F", [call(nav, "GameTurn.RestartLevel", "MainMenu")],
               extra=[back_key()]),
    ], active=False)
    confetti = ui("Confetti", rect(stretch=True), children=[
        text("C%d" % j, rect((x, y), (0, 0), (200, 200)), g, 120, "#FFFFFF") for j, (x, y, g) in enumerate(
            [(0.15, 0.8, "🎉"), (0.85, 0.78, "🎊"), (0.3, 0.9, "✨"), (0.7, 0.9, "✨"), (0.5, 0.83, "🌸")])], active=False)
    return canvas("Canvas", [stuff, win, confetti])


def level_scene(k, level, taps, last):
    cam, dist, shift = fit_camera(level)
    # Moving the camera along its up vector moves the picture the other way on the screen.
    _, up = camera_basis(PITCH)
    t = math.tan(math.radians(FOV / 2))
    units = shift / (SCREEN_H / 2) * dist * t
    cam = tuple(round(cam[i] - up[i] * units, 3) for i in range(3))
    kx, _, kz = cell_pos(level, level["sink"])
    flower = (kx, 1.4, kz + SPACING)
    view = [round(flower[0] * 0.5, 3), 7.5, round(flower[2] - 6.5, 3)]
    # The swing's camera looks at a point under the pot, so the pot and the flower stand in the
    # upper half of the screen, over the win panel and its patch ad.
    look = [kx, -1.5, round(kz + SPACING, 3)]
    pipes = [piece(i, level, p) for i, p in enumerate(level["pieces"])]
    objects = [
        obj("Main Camera", position=list(cam), rotation=[PITCH, 0, 0], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": False, "fieldOfView": FOV, "nearClipPlane": 0.3, "farClipPlane": 200,
             "backgroundColor": BACKGROUND},
            {"type": "GameTurn.CameraFollow", "target": {"ref": "FlowerView"}, "CameraPos": {"ref": "CameraPos"},
             "cameraMove": {"ref": "Water"}}]),
        obj("Directional Light", rotation=[55, -30, 0], components=[{"type": "Light", "intensity": 1.0}]),
        {"prefab": "SDKManager"},
        obj("CameraPos", position=view),
        obj("FlowerView", position=look),
        board(level),
        obj("Pipes", children=pipes),
        obj("Level", components=[{"type": "GameTurn.Rotateit"},
                                 {"type": "AudioSource", "clip": {"clip": "sounds/turn/click"}, "playOnAwake": False}]),
        obj("ConnectSound", components=[{"type": "GameTurn.PlayConnectSound"},
                                        {"type": "AudioSource", "clip": {"clip": "sounds/turn/connect"}, "playOnAwake": False}]),
        obj("Water", components=[
            {"type": "GameTurn.MaterialColor", "objParent": {"ref": "Pipes"}, "pipesCount": len(pipes), "_material": {"color": WATER},
             "waterflow": [{"ref": "Board/Sink/Water"}], "_winpanel": {"ref": "Canvas/WinPanel"},
             "_canvasStuff": {"ref": "Canvas/CanvasStuff"}, "lastLevel": last},
            {"type": "AudioSource", "clip": {"clip": "sounds/turn/water"}, "playOnAwake": False}]),
        obj("LevelButtons", components=[{"type": "GameTurn.RestartLevel", "LevelNum": {"ref": "Canvas/CanvasStuff/LevelText"},
                                         "instText": {"ref": "Canvas/WinPanel/Title"}, "lastLevel": last}]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        hud(k),
    ]
    if k == 1:
        # The first level shows a hand on the first piece that needs turning, until the first press.
        first = next(i for i, t in enumerate(taps) if t)
        px = project(cam, PITCH, cell_pos(level, level["pieces"][first]["cell"]))
        hand = text("Hand", {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [round(px[0] + 40), round(px[1] - 70)],
                             "sizeDelta": [200, 200]}, "👆", 130, "#FFFFFF")
        hand["components"][0]["raycastTarget"] = False
        objects[-1]["children"].append(hand)
        objects.insert(-1, obj("Demo", components=[{"type": "GameTurn.DemoScript", "DemoObject": {"ref": "Canvas/Hand"}}]))
    seq = []
    for i, t in enumerate(taps):
        seq += ["Pipes/P%d" % (i + 1)] * t
    solution = {"scene": "TurnLevel%d" % k, "number": FIRST_LEVEL + k - 1, "pieces": len(pipes), "taps": seq,
                "perPiece": taps}
    return {"objects": objects}, solution


def home_scene(last):
    return {"objects": [
        obj("Main Camera", position=[0, 0, -10], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": True, "orthographicSize": 9.6, "backgroundColor": BACKGROUND}]),
        {"prefab": "SDKManager"},
        obj("Menu", components=[{"type": "GameTurn.Main_Menu", "priBtn": {"ref": "Canvas/PrivacyButton"},
                                 "ageBtn": {"ref": "Canvas/AgeButton"}, "lastLevel": last}]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        keep_banner_clear(canvas("Canvas", [
            home_picture("旋转水管", rect((0.5, 0.5), (0, 500), (320, 320))),
            breathing(text("Title", rect((0.5, 0.5), (0, 200), (1000, 200)), "旋转水管", 120, "#1D3557", bold=True)),
            text("Subtitle", rect((0.5, 0.5), (0, 60), (1000, 90)), "转动水管，让水流到花朵", 52, "#457B9D"),
            button("StartButton", rect((0.5, 0.5), (0, -240), (520, 170)), "开始游戏", "#06D6A0",
                   [call("Menu", "GameTurn.Main_Menu", "PlayGame")], label_size=64),
            button("PrivacyButton", rect((0, 0), (200, 250), (300, 100)), "隐私政策", "#ADB5BD", [], label_size=36),
            button("AgeButton", rect((1, 0), (-200, 250), (300, 100)), "适龄提示", "#ADB5BD", [], label_size=36),
            button("ExitToMain", rect((1, 1), (-130, -100), (220, 110)), "返回", "#EF476F", [], extra=[{"type": "ExitToMain"}],
                   label_size=42),
        ])),
    ]}


def flower_controller():
    def clip(length, keys, loop=False):
        return {"length": length, "loop": loop, "curves": [{"path": "Bloom", "property": "localScale", "keys": keys}]}
    return {"parameters": [{"name": "flowerAnim", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "Closed", "states": [
                {"name": "Closed", "clip": clip(1, [[0, [0, 0, 0]]])},
                {"name": "Grow", "clip": clip(0.8, [[0, [0, 0, 0]], [0.55, [1.25, 1.25, 1.25]], [0.8, [1, 1, 1]]])}],
                "transitions": [{"from": "Closed", "to": "Grow", "conditions": [{"parameter": "flowerAnim"}]}]}]}


def main():
    table = level_table()
    last = FIRST_LEVEL + len(table) - 1
    write_json("content/scenes/TurnMainMenu.json", home_scene(last))
    write_json("content/anim/turn/Flower.json", flower_controller())
    total = 0
    for k, row in enumerate(table, start=1):
        level, taps = make_level(row)
        scene, solution = level_scene(k, level, taps, last)
        write_json("content/scenes/TurnLevel%d.json" % k, scene)
        write_json("content/data/turn/TurnLevel%d.solution.json" % k, solution)
        total += sum(taps)
    with open(os.path.join(ROOT, "games/turn/TurnLevelCount.h"), "w") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_turn.py with the level scenes; do not edit by hand.\n"
                "namespace GameTurn {\nconstexpr int kShippedLevels = %d;\n}  // namespace GameTurn\n" % len(table))
    print("Turn: %d levels (scenes %d-%d), %d taps in all" % (len(table), FIRST_LEVEL, last, total))


if __name__ == "__main__":
    main()
