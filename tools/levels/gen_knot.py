#!/usr/bin/env python3
"""Writes Knot's scenes: the home scene, the rope segment template and one scene per level, with
beside each level its proof (content/data/knot/KnotLevelK.solution.json): the start, a shortest
list of plug moves that untangles it (found by tools/knot/knot_model.py), other orders of moves
that do too, a wrong move (a rope held down by another) and the input script that plays the moves.

Each level starts from untangled ropes (every plug in the order of the terminals its rope runs
to) and is scrambled by plug moves of ropes on top, more ropes and more crossings as the levels
rise; so each rope of the start can be laid straight, the upper rope of each crossing a little
above the lower, and the moves back (ropes on top again) untangle it. Run from anywhere: python3 tools/levels/gen_knot.py
"""
import itertools
import json
import math
import os
import random
import sys

from common import ROOT, back_key, breathing, keep_banner_clear, button, call, canvas, home_picture, obj, patch_slot, rect, text, ui, write_json
from common3d import mesh as mesh3d, project

sys.path.insert(0, os.path.join(ROOT, "tools", "knot"))
from knot_model import State, all_shortest, crosses, crossing_pairs, held_down, layers, move, replay, solve, untangled  # noqa: E402

FIRST_LEVEL = 127  # scene number of level 1
LEVEL_COUNT = 50

# ------------------------------------------------------------------------------------------------
# The board and what stands on it (world units). The board leans back 40 degrees from upright:
# its surface passes through the sockets' row (y 0, z 0) and runs down towards the viewer to the
# device's terminals. The camera looks straight at it.
TILT = math.radians(40)
NORMAL = (0.0, math.sin(TILT), -math.cos(TILT))   # the board's face, up and towards the viewer
DOWN = (0.0, -math.cos(TILT), -math.sin(TILT))    # down the slope
SLOPE = 8.4            # from the sockets' row to the terminals' row
ROPE_RADIUS = 0.075
ROPE_ANGULAR_DRAG = 6.0
ROPE_DRAG = 3.0  # the ropes move through the air slowly: a fast slide does not whip them round other ropes
SEGMENTS = 12
LAYER_GAP = 2 * ROPE_RADIUS + 0.012   # how much higher the upper rope of a crossing is laid
PLUG_SIZE = (0.46, 0.6, 0.4)
PLUG_Y, PLUG_Z = 0.3, 0.3
ROW_HALF = 2.5          # plugs stay within x -2.5 to 2.5
LIFT = 0.9
CAMERA_FOV = 70
COLORS = ["#3A86FF", "#FF006E", "#38B000", "#FFBE0B", "#8338EC", "#FB5607"]
COLOR_NAMES = ["蓝", "红", "绿", "黄", "紫", "橙"]


def add(a, b, s=1.0):
    return tuple(x + y * s for x, y in zip(a, b))


def rnd(v, n=4):
    return [round(x, n) for x in v]


# The camera looks straight at the board from VIEW away; the HUD places it at (0.1, 2.3, z), so
# the whole level sits at ORIGIN (the middle of the sockets' row) to be seen from there.
VIEW = 10.5
CAMERA_PITCH = 40
ORIGIN = (0.0, round(2.3 - NORMAL[1] * VIEW - DOWN[1] * SLOPE / 2, 4), 0.0)
BOARD_CENTRE = add(ORIGIN, DOWN, SLOPE / 2)
CAMERA_POS = (0.1, 2.3, round(BOARD_CENTRE[2] + NORMAL[2] * VIEW, 4))


def at(x, y, z):
    """A point given from the middle of the sockets' row."""
    return add(ORIGIN, (x, y, z))


def socket_xs(m):
    s = min(1.33, 2 * ROW_HALF / (m - 1))
    return [round((i - (m - 1) / 2) * s, 4) for i in range(m)]


def terminal_xs(n):
    s = min(1.2, 4.4 / max(1, n - 1))
    return [round((i - (n - 1) / 2) * s, 4) for i in range(n)]


def top_anchor(x):
    return add(at(x, 0, 0), NORMAL, ROPE_RADIUS + 0.01)


def terminal_point(u):
    return add(add(at(u, 0, 0), DOWN, SLOPE), NORMAL, ROPE_RADIUS + 0.01)


def to_screen(p):
    """A world point on the virtual screen (pixels, origin bottom left) through the level camera."""
    x, y = project(CAMERA_POS, CAMERA_PITCH, p, CAMERA_FOV)
    return [round(x, 1), round(y, 1)]


# ------------------------------------------------------------------------------------------------
# Levels: the first is made by hand (the tutorial hand points at its blue plug); the others are
# scrambled. Each row: ropes, sockets, the shortest solution's length wanted (lo, hi), the fewest
# crossings wanted.
def schedule():
    rows = []
    for k in range(2, LEVEL_COUNT + 1):
        if k <= 4:
            rows.append((2, 4, (1, 1), 1))
        elif k <= 8:
            rows.append((3, 5, (1, 2), 2))
        elif k <= 14:
            rows.append((3, 5, (2, 3), 2))
        elif k <= 20:
            rows.append((4, 6, (2, 3), 3))
        elif k <= 26:
            rows.append((4, 6, (3, 4), 4))
        elif k <= 32:
            rows.append((5, 7, (3, 4), 5))
        elif k <= 38:
            rows.append((5, 7, (4, 5), 6))
        elif k <= 44:
            rows.append((6, 8, (4, 6), 7))
        else:
            rows.append((6, 8, (5, 7), 9))
    return rows


_REACHABLE = {}


def reachable(n, m):
    """Every start that plug moves make from untangled ropes (plugs in the order of their
    terminals, in any sockets), with the fewest moves back: moves are undone by moving the same
    plug back, so the distance from the untangled starts is the length of a shortest solution.
    Only starts whose ropes can be laid in layers are kept."""
    if (n, m) in _REACHABLE:
        return _REACHABLE[(n, m)]
    terminals = list(range(n))
    depth = {}
    frontier = []
    for socks in itertools.combinations(range(m), n):
        s = State(list(socks), [])
        depth[s] = 0
        frontier.append(s)
    d = 0
    while frontier:
        d += 1
        nxt = []
        for s in frontier:
            for rope in range(n):
                for sock in range(m):
                    t = move(s, terminals, rope, sock)
                    if t is not None and t not in depth and layers(t, n) is not None:
                        depth[t] = d
                        nxt.append(t)
        frontier = nxt
    _REACHABLE[(n, m)] = depth
    return depth


def pick(rng, n, m, want, min_cross, seen):
    """A start whose shortest solution has a length within `want`, with at least `min_cross`
    crossings, not used before; its solution from the solver."""
    terminals = list(range(n))
    depth = reachable(n, m)
    candidates = sorted((s for s, dd in depth.items() if want[0] <= dd <= want[1] and s.key() not in seen
                         and len(crossing_pairs(s.sockets, terminals)) >= min_cross), key=lambda s: s.key())
    if not candidates:
        raise SystemExit("no level found for %r" % ((n, m, want, min_cross),))
    s = rng.choice(candidates)
    moves = solve(s, terminals, m)
    assert moves is not None and len(moves) == depth[s], (s.key(), moves, depth[s])
    return s, moves


def wrong_move(start, terminals, m):
    """A move of a rope held down by another, to a socket where it still crosses a rope: the
    ropes stay tangled whatever the physics makes of it."""
    n = len(terminals)
    for rope in range(n):
        if not held_down(start, rope):
            continue
        for sock in range(m):
            if sock in start.sockets:
                continue
            sockets = list(start.sockets)
            sockets[rope] = sock
            if any(crosses(sockets, terminals, rope, o) for o in range(n) if o != rope):
                return (rope, sock)
    return None


def make_levels():
    rng = random.Random(19)
    levels = []
    seen = set()
    # Level 1: the blue rope (0) runs from the right socket to the left terminal, over the red one
    # (1) running from the middle socket to the right terminal. Carrying the blue plug to the free
    # left socket (x -1.33) untangles them.
    first = State([2, 1], [(0, 1)])
    levels.append(dict(n=2, m=3, start=first, moves=solve(first, [0, 1], 3), colors=[0, 1]))
    seen.add(first.key())
    block = []
    rows = schedule()
    for i, (n, m, want, min_cross) in enumerate(rows):
        s, moves = pick(rng, n, m, want, min_cross, seen)
        seen.add(s.key())
        colors = list(range(n))
        rng.shuffle(colors)
        block.append(dict(n=n, m=m, start=s, moves=moves, colors=colors))
        # Within a run of levels of one kind, fewer moves and crossings first.
        if i + 1 == len(rows) or rows[i + 1] != rows[i]:
            block.sort(key=lambda lv: (len(lv["moves"]), len(crossing_pairs(lv["start"].sockets, list(range(lv["n"]))))))
            levels += block
            block = []
    return levels


# ------------------------------------------------------------------------------------------------
# Scene objects.
def mesh(name, prim, pos, scale, color, rotation=None, unlit=False, children=None, active=None):
    m = mesh3d(name, prim, pos, scale, color, rotation=rotation, unlit=unlit, active=active)
    if children:
        m["children"] = children
    return m


def darker(hex_color, f=0.7):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def plug(i, x, color):
    w, h, d = PLUG_SIZE
    anchor = add(top_anchor(x), ORIGIN, -1)  # from the middle of the row
    boot_z = (anchor[2] - PLUG_Z + (-d / 2)) / 2  # from the plug's face out to where the cord starts
    children = [
        mesh("Body", "Cube", (0, 0, 0), (w, h, d), color),
        mesh("Cap", "Cube", (0, h / 2 + 0.03, 0), (w * 0.8, 0.06, d * 0.8), darker(color)),
        mesh("Grip", "Cube", (0, 0.05, -d / 2 - 0.005), (w * 0.7, h * 0.35, 0.01), darker(color, 0.85)),
        mesh("Boot", "Cylinder", (0, anchor[1] - PLUG_Y, boot_z), (0.18, abs(boot_z + d / 2) / 2 + 0.06, 0.18),
             darker(color, 0.8), rotation=[90, 0, 0]),
    ]
    return obj("Plug%d" % i, position=[x, PLUG_Y, PLUG_Z], tag="pin", components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [w, h, d]},
        {"type": "GameKnot.moveup"}], children=children)


def rope(i, x, u, layer, color):
    a, b = top_anchor(x), terminal_point(u)
    lift = layer * LAYER_GAP
    path = [add(add(a, (b[0] - a[0], b[1] - a[1], b[2] - a[2]), f), NORMAL, lift) for f in (0.1, 0.9)]
    plug_at = at(x, PLUG_Y, PLUG_Z)
    start_offset = (0, a[1] - plug_at[1], a[2] - plug_at[2])
    return obj("Rope%d" % i, layer=2, components=[
        {"type": "Engine.Rope", "startAnchor": {"ref": "Level/Plug%d" % i}, "startOffset": rnd(start_offset), "endOffset": rnd(b),
         "segmentCount": SEGMENTS, "radius": ROPE_RADIUS, "slack": -0.04, "reelSpeed": 8, "stiffness": 0.8,
         "drag": ROPE_DRAG, "angularDrag": ROPE_ANGULAR_DRAG,
         "path": [rnd(p) for p in path], "segmentTag": "otherrope", "segmentPrefab": {"prefab": "Knot/RopeSegment"},
         "material": {"dynamicFriction": 0.15, "staticFriction": 0.15, "bounciness": 0}},
        {"type": "MeshRenderer", "material": {"color": color}},
        {"type": "Engine.RopeRenderer", "sides": 10, "smoothing": 3, "width": round(2 * ROPE_RADIUS + 0.02, 3)}])


def edge(name, pos):
    """A rail along a side of the board that keeps the ropes on it."""
    e = mesh(name, "Cube", pos, (0.16, 0.6, SLOPE + 2.2), "#A47148", rotation=[-50, 0, 0])
    e["layer"] = 2
    e["components"].append({"type": "BoxCollider"})
    return e


def board(m, xs):
    spacing = xs[1] - xs[0]
    width = 2 * ROW_HALF + 1.4
    sockets = []
    for i, x in enumerate(xs):
        sockets.append(obj("Socket%d" % i, position=[x, -0.1, PLUG_Z], tag="drop",
                           components=[{"type": "BoxCollider", "isTrigger": True, "size": [spacing, 0.2, 0.5]}]))
        sockets.append(mesh("Frame%d" % i, "Cube", (x, 0.004, PLUG_Z), (0.5, 0.01, 0.4), "#CED4DA"))
        sockets.append(mesh("Hole%d" % i, "Cube", (x, 0.008, PLUG_Z), (0.4, 0.01, 0.3), "#1B1B2F"))
    face_rot = [-50, 0, 0]
    # From the middle of the row: the board's face just below the ropes' plane, its top edge at the row.
    centre = add(add((0, 0, 0), DOWN, SLOPE / 2 + 1.0), NORMAL, -0.14)
    return [
        mesh("Board", "Cube", centre, (width + 0.4, 0.24, SLOPE + 2.2), "#C08552", rotation=face_rot),
        edge("BoardEdgeL", add(centre, (-(width + 0.4) / 2, 0, 0))),
        edge("BoardEdgeR", add(centre, ((width + 0.4) / 2, 0, 0))),
        obj("BoardSurface", layer=2, rotation=face_rot, components=[{"type": "PlaneCollider"}]),
        mesh("Strip", "Cube", (0, -0.2, 0.45), (width, 0.4, 0.7), "#F1FAEE"),
        mesh("StripLight", "Cube", (ROW_HALF + 0.45, 0.005, 0.45), (0.22, 0.02, 0.22), "#E63946"),
        obj("Sockets", children=sockets),
    ]


def device(n, us, colors):
    """The powered device at the foot of the board: a power box the ropes run into, each through
    a cap of its colour, and a lamp below it that lights when every rope is free."""
    row = terminal_point(0)
    box = add(add(row, DOWN, 0.62), NORMAL, 0.02)
    caps = []
    for i, u in enumerate(us):
        p = add(terminal_point(u), DOWN, 0.12)
        caps.append(mesh("Cap%d" % i, "Cylinder", p, (0.3, 0.16, 0.3), COLORS[colors[i]], rotation=[CAMERA_PITCH, 0, 0]))
    lamp = add(add(box, DOWN, 0.05), NORMAL, 0.2)  # the power light in the middle of the box's face
    return obj("Device", components=[{"type": "Animator", "controller": "anim/knot/Device"}], children=[
        mesh("Box", "Cube", box, (5.9, 0.4, 1.0), "#343A40", rotation=[-50, 0, 0]),
        mesh("Panel", "Cube", add(box, NORMAL, 0.205), (5.5, 0.01, 0.6), "#495057", rotation=[-50, 0, 0]),
        obj("Caps", children=caps),
        mesh("Rim", "Cylinder", add(lamp, NORMAL, -0.12), (0.78, 0.05, 0.78), "#ADB5BD", rotation=[-50, 0, 0]),
        mesh("Bulb", "Sphere", lamp, (0.6, 0.6, 0.6), "#6C757D"),
        mesh("Glow", "Sphere", lamp, (0.66, 0.66, 0.66), "#FFD43B", unlit=True, active=False),
    ])


def hud(k, last, task):
    btn = lambda name, anchor, pos, size, label, color, calls, **kw: button(name, rect(anchor, pos, size), label, color, calls, **kw)
    u = "GameKnot.ui"
    return keep_banner_clear(canvas("Canvas", [
        text("Level", rect((0.5, 1), (0, -100), (500, 110)), "关卡 %d" % k, 64, "#FFFFFF", bold=True),
        btn("RestartButton", (0, 1), (130, -100), (200, 110), "重玩", "#118AB2", [call("Canvas", u, "restart")], label_size=42),
        btn("HelpButton", (0, 1), (130, -235), (200, 110), "帮助", "#06D6A0", [call("Canvas", u, "helppanelon")], label_size=42),
        btn("SkipButton", (1, 1), (-160, -100), (250, 110), "🎬 跳过", "#EF476F", [call("Canvas", u, "SkipBtn")], label_size=40),
        ui("SkipPos", rect((1, 1), (-160, -100), (10, 10))),
        # A row under the top bar, above where the plugs are lifted: the device at the bottom of the
        # board and the banner keep the bottom edge.
        btn("PrivacyButton", (1, 1), (-160, -230), (250, 80), "隐私政策", "#6C757D", [], label_size=30),
        btn("AgeButton", (1, 1), (-430, -230), (250, 80), "适龄提示", "#6C757D", [], label_size=30),
        ui("TITTLE", rect((0.5, 0.5), (0, 200), (900, 300)), [
            {"type": "Image", "color": "#FFFFFF", "raycastTarget": False,
             "sprite": {"shape": "roundrect", "size": [900, 300], "radius": 50, "fill": "#1D3557CC"}}], [
            text("Task", rect((0.5, 0.5), (0, 50), (860, 110)), task, 52, "#FFD166", bold=True),
            text("How", rect((0.5, 0.5), (0, -60), (860, 90)), "点住插头提起，左右拖到空插座上松手", 40, "#F1FAEE")]),
        ui("HelpPanel", rect(stretch=True), [
            {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "rect", "size": [100, 100], "fill": "#000000B0"}},
            {"type": "Button", "onClick": [call("Canvas", u, "closehelppanel")]}, back_key()], [
            ui("Card", rect((0.5, 0.5), (0, 0), (900, 640)), [
                {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": [900, 640], "radius": 50, "fill": "#F1FAEE"}}], [
                text("Title", rect((0.5, 1), (0, -80), (800, 100)), "怎么玩", 64, "#1D3557", bold=True),
                text("Body", rect((0.5, 0.5), (0, -20), (800, 360)),
                     "1. 点住插头，它会提起来。\n2. 左右拖到空插座上，松手插下。\n3. 压在别的绳子上面的绳子先移开。\n4. 没有绳子互相接触，电源就接通了！",
                     42, "#1D3557", align="MiddleLeft"),
                text("Close", rect((0.5, 0), (0, 60), (800, 60)), "点任意处关闭", 34, "#6C757D")])], active=False),
        ui("WinPanel", rect(stretch=True), [
            {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "rect", "size": [100, 100], "fill": "#00000080"}},
            {"type": "AudioSource", "clip": {"clip": "sounds/ui/win"}, "playOnAwake": True, "volume": 0.8}], [
            # The card keeps its middle for the patch ad, between the texts and the buttons.
            ui("Card", rect((0.5, 0.5), (0, 120), (860, 940)), [
                {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": [860, 940], "radius": 60, "fill": "#FFFFFF"}}], [
                text("Bulb", rect((0.5, 0), (0, 810), (300, 200)), "💡", 150),
                text("Title", rect((0.5, 0), (0, 630), (800, 120)), "电源接通！", 80, "#2A9D8F", bold=True),
                text("Sub", rect((0.5, 0), (0, 520), (800, 80)), "绳子全部解开了", 44, "#495057"),
                patch_slot(340, size=(780, 260)),
                btn("NextButton", (0.5, 0), (-170, 110), (300, 130), "下一关", "#06D6A0", [call("Canvas", u, "nextlevel")], label_size=48),
                btn("AgainButton", (0.5, 0), (170, 110), (300, 130), "再玩一次", "#118AB2", [call("Canvas", u, "restart")], label_size=44)])],
           active=False),
    ]))


def paper_effect():
    """Paper scraps over the board when the power comes on."""
    centre = add(BOARD_CENTRE, NORMAL, 1.2)
    scraps = []
    rng = random.Random(5)
    for i in range(14):
        p = (centre[0] + rng.uniform(-2.6, 2.6), centre[1] + rng.uniform(-1.5, 3.0), centre[2] + rng.uniform(-1.0, 1.0))
        scraps.append(obj("Scrap%d" % i, position=rnd(p), rotation=[CAMERA_PITCH, 0, rng.uniform(-40, 40)], components=[
            {"type": "SpriteRenderer", "sprite": {"glyph": rng.choice(["🎉", "✨", "🎊", "⭐"]), "font": "emoji", "size": 70},
             "sortingOrder": 20}]))
    return obj("papereffect", children=scraps)


def level_scene(k, lv, last):
    n, m, start = lv["n"], lv["m"], lv["start"]
    xs, us = socket_xs(m), terminal_xs(n)
    lay = layers(start, n)
    colors = [COLORS[c] for c in lv["colors"]]
    plugs = [plug(i, xs[start.sockets[i]], colors[i]) for i in range(n)]
    ropes = [rope(i, xs[start.sockets[i]], us[i], lay[i], colors[i]) for i in range(n)]
    blue = lv["colors"].index(0) if 0 in lv["colors"] else None
    task = "解开%d根绳子，让它们互不接触" % n
    objects = [
        obj("Main Camera", position=rnd(CAMERA_POS, 3), rotation=[CAMERA_PITCH, 0, 0], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": False, "fieldOfView": CAMERA_FOV, "nearClipPlane": 1.0, "farClipPlane": 40,
             "backgroundColor": "#1D3557"},
            {"type": "GameKnot.selecter"},
            {"type": "GameKnot.ViewFit", "width": 7.4, "distance": VIEW, "minFieldOfView": CAMERA_FOV}]),
        obj("Directional Light", rotation=[50, -25, 0], components=[{"type": "Light", "intensity": 1.0, "ambient": "#7A7F8C"}]),
        {"prefab": "SDKManager"},
        obj("Level", position=rnd(ORIGIN), children=board(m, xs) + plugs),
        obj("Ropes", children=ropes),
        device(n, us, lv["colors"]),
        obj("ropedecider", components=[{"type": "GameKnot.decider", "winpanel": {"ref": "Canvas/WinPanel"},
                                        "deviceanimation": {"ref": "Device"}, "lastLevel": last}]),
        paper_effect(),
        obj("Sounds", children=[
            obj("Tap", components=[{"type": "AudioSource", "clip": {"clip": "sounds/knot/lift"}, "playOnAwake": False, "volume": 0.8}]),
            obj("PlugIn", components=[{"type": "AudioSource", "clip": {"clip": "sounds/knot/plugin"}, "playOnAwake": False}])]),
        obj("Audiomanager", components=[
            {"type": "AudioSource", "clip": {"clip": "sounds/knot/music"}, "loop": True, "playOnAwake": True, "volume": 0.35},
            {"type": "GameKnot.Audiomanager", "BgAudio": {"ref": "Audiomanager"}}]),
        obj("LevelLabel", components=[{"type": "GameKnot.levelnumber", "level": {"ref": "Canvas/Level"}}]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
    ]
    c = hud(k, last, task)
    c["components"].append({"type": "GameKnot.ui", "helppanel": {"ref": "Canvas/HelpPanel"}, "sounds": {"ref": "Sounds/Tap"},
                            "plugInSound": {"ref": "Sounds/PlugIn"}, "skipBtn": {"ref": "Canvas/SkipButton"},
                            "skipPos": {"ref": "Canvas/SkipPos"}, "priBtn": {"ref": "Canvas/PrivacyButton"},
                            "ageBtn": {"ref": "Canvas/AgeButton"}, "lastLevel": last})
    objects.append(c)
    if k == 1 and blue is not None:
        px = xs[start.sockets[blue]]
        # Just under the plug, pointing up at it: the row of privacy and age buttons is above it.
        hand = add(at(px + 0.25, PLUG_Y, PLUG_Z - 0.6), DOWN, 1.0)
        objects.append(obj("helpinghand", position=rnd(hand), rotation=[CAMERA_PITCH, 0, 0], components=[
            {"type": "SpriteRenderer", "sprite": {"glyph": "👆", "font": "emoji", "size": 90}, "sortingOrder": 10},
            {"type": "GameKnot.helpinghand", "blueplugin": {"ref": "Level/Plug%d" % blue}}]))
    return {"objects": objects}, xs, us


# ------------------------------------------------------------------------------------------------
# Proof: the moves as pointer events. A press on the plug lifts it (it rises for 0.18 s), the
# pointer then slides sideways (the plug goes 0.0087 units per pixel), rests a moment over the
# socket and lets go; the plug slides home and lowers, and the ropes settle before the next move.
UNITS_PER_PIXEL = 0.1 * 5 * 0.017453292
FRAME = 1 / 60


def plug_screen(x):
    return to_screen(at(x, PLUG_Y, PLUG_Z - PLUG_SIZE[2] / 2))


def move_events(t, x_from, x_to, step_px=18, y_off=0.0, hold=0.15):
    px, py = plug_screen(x_from)
    py += y_off
    ev = [{"t": round(t, 4), "pointer": "down", "x": px, "y": round(py, 1)}]
    t += 0.35
    pixels = (x_to - x_from) / UNITS_PER_PIXEL
    steps = max(1, int(math.ceil(abs(pixels) / step_px)))
    for i in range(1, steps + 1):
        ev.append({"t": round(t, 4), "pointer": "move", "x": round(px + pixels * i / steps, 1), "y": round(py, 1)})
        t += FRAME
    t += hold
    ev.append({"t": round(t, 4), "pointer": "up", "x": round(px + pixels, 1), "y": round(py, 1)})
    return ev, t


def script(start, moves, xs, t0=1.0, gap=1.4):
    sockets = list(start.sockets)
    t = t0
    out = []
    for rope_i, sock in moves:
        ev, t = move_events(t, xs[sockets[rope_i]], xs[sock])
        out += ev
        sockets[rope_i] = sock
        t += gap
    return out, t


def solution(k, lv, xs, us):
    n, m, start = lv["n"], lv["m"], lv["start"]
    terminals = list(range(n))
    moves = lv["moves"]
    assert untangled(replay(start, terminals, moves))
    alts = [a for a in all_shortest(start, terminals, m, len(moves), most=6) if a != moves]
    wrong = wrong_move(start, terminals, m)
    events, end = script(start, moves, xs)
    return {
        "scene": "KnotLevel%d" % k, "number": FIRST_LEVEL + k - 1, "ropes": n, "socketCount": m,
        "socketX": xs, "terminalX": us, "terminals": terminals,
        "colors": [COLORS[c] for c in lv["colors"]],
        "start": {"sockets": list(start.sockets), "over": sorted([list(p) for p in start.over])},
        "layers": layers(start, n),
        "crossings": len(crossing_pairs(start.sockets, terminals)),
        "moves": [{"rope": r, "plug": "Level/Plug%d" % r, "from": start_sock, "to": s, "fromX": xs[start_sock], "toX": xs[s]}
                  for (r, s), start_sock in zip(moves, sockets_before(start, moves))],
        "alternatives": [[[r, s] for r, s in a] for a in alts],
        "wrong": list(wrong) if wrong else None,
        "camera": {"position": rnd(CAMERA_POS, 3), "pitch": CAMERA_PITCH, "fov": CAMERA_FOV},
        "script": events, "scriptEnd": round(end, 3),
    }


def sockets_before(start, moves):
    s = list(start.sockets)
    out = []
    for r, sock in moves:
        out.append(s[r])
        s[r] = sock
    return out


# ------------------------------------------------------------------------------------------------
def segment_template():
    return {"name": "Segment", "tag": "otherrope", "layer": 2, "components": [{"type": "GameKnot.check"}]}


def device_controller():
    pulse = [[0, [0.62, 0.62, 0.62]], [0.6, [0.8, 0.8, 0.8]], [1.2, [0.62, 0.62, 0.62]]]
    return {"parameters": [], "layers": [{"name": "Base Layer", "defaultState": "Powered", "states": [
        {"name": "Powered", "clip": {"length": 1.2, "loop": True, "curves": [
            {"path": "Glow", "property": "active", "keys": [[0, True]]},
            {"path": "Glow", "property": "localScale", "keys": pulse}]}}]}]}


def home_scene(last):
    """Knot's home: four plugs on a strip with their cords crossed below them, the title, and the
    play button (which shows the hub's interstitial and wakes the level loader). The HUD
    component on the canvas puts the camera at (0.1, 2.3, -10), as in the levels."""
    xs = [-1.65, -0.55, 0.55, 1.65]
    ends = [0.55, 1.65, -1.65, -0.55]
    plugs = [mesh("Plug%d" % i, "Cube", (x, 6.75, 0), (0.6, 0.8, 0.5), COLORS[i]) for i, x in enumerate(xs)]
    cords = []
    for i, x in enumerate(xs):
        u = ends[i]
        cords.append(obj("Cord%d" % i, components=[
            {"type": "LineRenderer", "positions": [[x, 6.3, -0.45 - 0.1 * i], [(x * 2 + u) / 3, 4.9, -0.5 - 0.1 * i], [(x + u * 2) / 3, 3.9, -0.5 - 0.1 * i],
                                                   [u, 2.9, -0.45 - 0.1 * i]],
             "startWidth": 0.2, "endWidth": 0.2, "startColor": COLORS[i], "endColor": COLORS[i]}]))
    return {"objects": [
        obj("Main Camera", position=[0.1, 2.3, -10], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": False, "fieldOfView": 60, "backgroundColor": "#1D3557"}]),
        obj("Directional Light", rotation=[40, -20, 0], components=[{"type": "Light", "intensity": 1.0}]),
        {"prefab": "SDKManager"},
        mesh("Strip", "Cube", (0, 6.2, 0.1), (4.8, 0.34, 0.8), "#F1FAEE"),
    ] + plugs + cords + [
        obj("Audiomanager", components=[
            {"type": "AudioSource", "clip": {"clip": "sounds/knot/music"}, "loop": True, "playOnAwake": True, "volume": 0.35},
            {"type": "GameKnot.Audiomanager", "BgAudio": {"ref": "Audiomanager"}}]),
        obj("Loader", active=False, components=[{"type": "GameKnot.levelloder", "lastLevel": last}]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        keep_banner_clear(canvas("Canvas", [
            home_picture("解绳插头", rect((0.5, 0.5), (0, -10), (230, 230)), amount=12),
            breathing(text("Title", rect((0.5, 0.5), (0, -200), (1000, 180)), "解绳插头", 120, "#FFD166", bold=True)),
            text("Subtitle", rect((0.5, 0.5), (0, -320), (1000, 90)), "拖动插头，解开缠在一起的绳子", 48, "#F1FAEE"),
            button("PlayButton", rect((0.5, 0.5), (0, -520), (520, 170)), "开始游戏", "#06D6A0",
                   [call("Canvas", "GameKnot.ui", "PlayBtn"), call("Loader", "GameObject", "SetActive", True)], label_size=64),
            button("PrivacyButton", rect((0, 0), (170, 240), (260, 80)), "隐私政策", "#6C757D", [], label_size=30),
            button("AgeButton", rect((1, 0), (-170, 240), (260, 80)), "适龄提示", "#6C757D", [], label_size=30),
        ])),
    ]}


def main():
    levels = make_levels()
    count = len(levels)
    last = FIRST_LEVEL + count - 1
    write_json("content/prefabs/Knot/RopeSegment.json", segment_template())
    write_json("content/anim/knot/Device.json", device_controller())
    home = home_scene(last)
    # The home scene's canvas holds the HUD component for its play button.
    for o in home["objects"]:
        if o.get("name") == "Canvas":
            o["components"].append({"type": "GameKnot.ui", "lastLevel": last})
    write_json("content/scenes/KnotMainMenu.json", home)
    for k, lv in enumerate(levels, start=1):
        scene, xs, us = level_scene(k, lv, last)
        write_json("content/scenes/KnotLevel%d.json" % k, scene)
        write_json("content/data/knot/KnotLevel%d.solution.json" % k, solution(k, lv, xs, us))
    with open(os.path.join(ROOT, "games", "knot", "KnotLevelCount.h"), "w") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_knot.py with the level scenes; do not edit by hand.\n"
                "namespace GameKnot {\nconstexpr int kShippedLevels = %d;\n}  // namespace GameKnot\n" % count)
    for k, lv in enumerate(levels, start=1):
        print("level %2d: %d ropes, %d sockets, %2d crossings, %d moves" % (
            k, lv["n"], lv["m"], len(crossing_pairs(lv["start"].sockets, list(range(lv["n"])))), len(lv["moves"])))


if __name__ == "__main__":
    main()
