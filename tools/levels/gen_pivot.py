#!/usr/bin/env python3
"""Writes Pivot's scenes: the home scene "PivotMainMenu" and the 51 levels "PivotLevel1" to
"PivotLevel51" (scene numbers 284 to 334), in four modes taken in turn: moving (tap the pieces that
are out of place and they turn and slide home), instobj (tap where a part is missing and it
appears), findDifference (the same on the lower of two copies, against the clock) and mathematics
(count and type the answer before the clock runs out). Every figure is built from coloured
primitives (tools/pivot/figures.py); the templates of created parts go to content/prefabs/Pivot/.

The solver below proves each tapping level: every target rotation reads the same as Euler
angles and as a quaternion (the identity), no piece starts at its target, and there is an order in
which the ray through each piece's (or spot's) screen centre reaches that piece first, so the
level is won with one tap per piece and no chance lost. The taps, the answer of a counting level
and wrong taps the tests play are written beside each level in content/data/pivot/.
Run from anywhere: python3 tools/levels/gen_pivot.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "pivot"))
from common import ROOT, back_key, banner_strip, breathing, keep_banner_clear, patch_slot, button, call, canvas, home_picture, obj, rect, text, ui, write_json  # noqa: E402
import common3d as c3  # noqa: E402
from common3d import mesh  # noqa: E402
import figures as fg  # noqa: E402

HOME_NUMBER = 6
FIRST_LEVEL = 284
MODES = ["moving", "instobj", "findDifference", "mathematics"]
FOV = 60.0
PITCH = 8.0
CAM = None


def set_camera(look_y, dist):
    """Places the level camera `dist` units from the point (0, look_y, 0), pitched down by PITCH."""
    global CAM
    CAM = (0, round(look_y + dist * math.sin(math.radians(PITCH)), 3), round(-dist * math.cos(math.radians(PITCH)), 3))
COLORS = ["#BDE0FE", "#FFC8DD", "#CDEAC0", "#FFE5B4", "#E2D4F0", "#C7F0E7", "#FDE2E4", "#D7E3FC"]
TASKS = {"moving": "点击摆错的部件，让它回到原位", "instobj": "点击缺少东西的地方，把它补上",
         "findDifference": "下面和上面有哪里不一样？点出来", "mathematics": None}
EXTENT = {"Cube": (1, 1, 1), "Sphere": (1, 1, 1), "Cylinder": (1, 2, 1), "Capsule": (1, 2, 1)}
SCRAMBLES = [[0, 0, 90], [0, 0, -90], [90, 0, 0], [0, 0, 45], [0, 0, -45], [0, 0, 180], [90, 0, 90]]


# ------------------------------------------------------------------------------------------------
# Geometry of parts: their collider boxes (world), and the ray through a point's pixel.

def half_extents(prim, scale, grow_to=0.0):
    e = EXTENT[prim]
    return [max(e[i] * scale[i], grow_to) / 2 for i in range(3)]


def collider_size(prim, scale, grow_to=0.0):
    """The BoxCollider size (local units) that covers the mesh, grown to `grow_to` world units."""
    e = EXTENT[prim]
    return [round(max(e[i], grow_to / scale[i]) if scale[i] else e[i], 3) for i in range(3)]


FINGER = 45  # pixels: how far off a finger may land (about 3 mm on a phone)


def first_hit(point, boxes, offset=(0, 0)):
    """Name of the nearest box the ray through `point`'s pixel (moved by `offset`) hits, or None."""
    px = c3.project(CAM, PITCH, point, FOV)
    o, d = c3.screen_ray(CAM, PITCH, (px[0] + offset[0], px[1] + offset[1]), FOV)
    best, name = 1e9, None
    for b in boxes:
        t = c3.ray_box(o, d, b["center"], b["half"], b.get("rot") or (0, 0, 0))
        if t is not None and t < best:
            best, name = t, b["name"]
    return name


def reaches(point, boxes, name):
    """A tap aimed at `point` reaches `name` first, also when the finger lands up to FINGER pixels
    off in any direction."""
    return all(first_hit(point, boxes, (dx, dy)) == name for dx in (-FINGER, 0, FINGER) for dy in (-FINGER, 0, FINGER))


def on_screen(point):
    x, y = c3.project(CAM, PITCH, point, FOV)
    return 60 <= x <= 1020 and 420 <= y <= 1600


def euler_to_quat(e):
    """The engine's Quaternion::Euler: Ry * Rx * Rz."""
    def aa(deg, axis):
        h = math.radians(deg) / 2
        s = math.sin(h)
        return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)
    return mul(aa(e[1], (0, 1, 0)), mul(aa(e[0], (1, 0, 0)), aa(e[2], (0, 0, 1))))


def readings_agree(t):
    """A target (x, y, z, w) reached by the turn (Euler degrees x, y, z) and counted by the win
    check (the raw quaternion) only when both readings name the same unit rotation."""
    q = euler_to_quat(t[:3])
    return sum(a * b for a, b in zip(q, t)) > 0.999999 and abs(sum(v * v for v in t) - 1) < 1e-4


# ------------------------------------------------------------------------------------------------
# Building the figure's objects.

def transformed(part, scale=1.0, offset=(0, 0, 0)):
    name, cn, prim, pos, sc, col, rot = part
    return (name, cn, prim, tuple(pos[i] * scale + offset[i] for i in range(3)), tuple(v * scale for v in sc), col, rot)


def part_object(part, collider=True, grow_to=0.0, tag=None, extra=None, position=None, rotation=None):
    name, cn, prim, pos, sc, col, rot = part
    comps = []
    if collider:
        comps.append({"type": "BoxCollider", "size": collider_size(prim, sc, grow_to)})
    return mesh(name, prim, position or pos, sc, col, rotation=rotation if rotation is not None else rot,
                extra=comps + (extra or []), tag=tag)


def box_of(part, grow_to=0.0, name=None, position=None, rotation=None):
    _, _, prim, pos, sc, _, rot = part
    return {"name": name or part[0], "center": position or pos, "half": half_extents(prim, sc, grow_to),
            "rot": rotation if rotation is not None else rot}


def scenery_boxes(shelf=None):
    return ([{"name": "Divider", "center": (0, shelf - 0.15, 0), "half": (3.5, 0.15, 1.5)}] if shelf else []) + [{"name": "Backdrop", "center": (0, 4, 4.5), "half": (20, 20, 0.25)},
            {"name": "Ground", "center": (0, -0.3, 0), "half": (6, 0.3, 2.5)}]


def scenery(ground_color):
    return [mesh("Backdrop", "Cube", (0, 4, 4.5), (40, 40, 0.5), "#FFFFFF", extra=[{"type": "BoxCollider"}]),
            mesh("Ground", "Cube", (0, -0.3, 0), (12, 0.6, 5), ground_color, extra=[{"type": "BoxCollider"}])]


def template(k, i, part, scale=1.0):
    """A created part: a root at the identity (where the spot's target is) with the mesh below it."""
    name, cn, prim, pos, sc, col, rot = part
    path = "Pivot/L%d_%s" % (k, name)
    write_json("content/prefabs/%s.json" % path, {"name": name, "children": [
        mesh("Mesh", prim, (0, 0, 0), tuple(v * scale for v in sc), col, rotation=rot)]})
    return {"prefab": path}


# ------------------------------------------------------------------------------------------------
# The four kinds of level. Each returns the world objects, the controller's mode fields, help
# positions, the note, and the solution record.

def movable(part):
    name, cn, prim, pos, sc, col, rot = part
    return rot is None and max(sc) >= 0.6


def level_moving(k, rnd, title, parts):
    count = 2 if k < 12 else 3 if k < 35 else 4
    for attempt in range(900):
        if attempt and attempt % 300 == 0 and count > 1:
            count -= 1  # no provable scramble of this many pieces
        cands = [p for p in parts if movable(p)]
        pieces = rnd.sample(cands, min(count, len(cands)))
        starts = {}
        for pc in pieces:
            pos = pc[3]
            for _ in range(100):
                dx = rnd.choice([-1, 1]) * rnd.uniform(1.3, 2.6)
                s = (round(pos[0] + dx, 2), round(pos[1] + rnd.uniform(-0.4, 1.4), 2), round(pos[2] - rnd.uniform(0.9, 1.5), 2))
                reach = max(pc[4]) * 0.75
                if all(on_screen((s[0] + a * reach, s[1] + b * reach, s[2])) for a in (-1, 1) for b in (-1, 1)) and s[1] > 0.6:
                    starts[pc[0]] = (s, rnd.choice(SCRAMBLES))
                    break
        if len(starts) != len(pieces):
            continue
        order = prove_moving(parts, pieces, starts)
        if order:
            break
    else:
        raise RuntimeError("level %d: no provable scramble" % k)
    names = {p[0] for p in pieces}
    objs = []
    ids = {}
    for p in parts:
        if p[0] in names:
            i = len(ids)
            ids[p[0]] = i
            s, r = starts[p[0]]
            objs.append(part_object(p, grow_to=1.45, tag="Return", position=s, rotation=r, extra=[
                {"type": "GamePivot.RotateMe", "instObjArrayValue": i, "_targetLocation": list(p[3])}]))
        else:
            objs.append(part_object(p))
    help_pos = [[0, 0, 0]] * len(ids)
    for n, i in ids.items():
        s = starts[n][0]
        help_pos[i] = [s[0], round(s[1] + 1.3, 3), round(s[2] - 0.8, 3)]
    cn = "、".join(dict.fromkeys(p[1] for p in pieces))
    start = scenery_boxes() + [box_of(p, 1.45, position=starts[p[0]][0], rotation=starts[p[0]][1]) if p[0] in names else box_of(p)
                               for p in parts]
    wrong = [p[0] for p in parts if p[0] not in names and first_hit(p[3], start) == p[0]]
    sol = {"taps": ["Figure/" + n for n in order], "wrong": ["Figure/" + n for n in wrong][:3]}
    return objs, [], {"moving": True}, help_pos, "摆错的是：" + cn, sol


def prove_moving(parts, pieces, starts):
    """An order of taps in which each piece is the first thing under its screen centre, counting
    pieces already sent home at their targets; None when there is none."""
    names = {p[0] for p in pieces}
    for p in pieces:
        assert readings_agree((0, 0, 0, 1))
        s, _ = starts[p[0]]
        if math.dist(s, p[3]) < 0.5:
            return None
    home = set()
    order = []
    while len(order) < len(pieces):
        boxes = scenery_boxes()
        for p in parts:
            if p[0] in names and p[0] not in home:
                s, r = starts[p[0]]
                boxes.append(box_of(p, 1.45, position=s, rotation=r))
            else:
                boxes.append(box_of(p, 1.45 if p[0] in names else 0.0))
        nxt = None
        for p in pieces:
            if p[0] not in home and reaches(starts[p[0]][0], boxes, p[0]):
                nxt = p[0]
                break
        if nxt is None:
            return None
        home.add(nxt)
        order.append(nxt)
    return order


def missing_candidates(parts):
    return [p for p in parts if max(p[4]) >= 0.35]


def prove_spots(visible, spots, spot_grow, shelf=None):
    """Each spot is the first thing under its own screen centre (other parts and spots included)."""
    boxes = scenery_boxes(shelf) + [box_of(p) for p in visible] + [box_of(s, spot_grow, name="Spot%d" % (i + 1)) for i, s in enumerate(spots)]
    return all(on_screen(s[3]) and reaches(s[3], boxes, "Spot%d" % (i + 1)) for i, s in enumerate(spots))


def level_instobj(k, rnd, title, parts, diff=False):
    count = (2 if k < 20 else 3) if diff else (1 if k < 10 else 2 if k < 30 else 3)
    scale, top, bottom = (0.68, (0, 5.6, 0), (0, 0, 0)) if diff else (1.0, (0, 0, 0), (0, 0, 0))
    grow = 1.4 if diff else 1.5
    for attempt in range(900):
        if attempt and attempt % 300 == 0 and count > 1:
            count -= 1  # the figure has no tappable set of this many parts
        gone = rnd.sample(missing_candidates(parts), count)
        names = {g[0] for g in gone}
        lower = [transformed(p, scale, bottom) for p in parts]
        visible = [p for p in lower if p[0] not in names]
        spots = [transformed(g, scale, bottom) for g in gone]
        others = [transformed(p, scale, top) for p in parts] if diff else []
        # What is missing below must show in the copy above.
        shown = [transformed(g, scale, top) for g in gone]
        ref = [box_of(o) for o in others] + [{"name": "Shelf", "center": (0, top[1] - 0.15, 0), "half": (3.5, 0.15, 1.5)}]
        if prove_spots(visible + others, spots, grow, top[1] if diff else None) and (not diff or all(first_hit(g[3], ref) == g[0] for g in shown)):
            break
    else:
        raise RuntimeError("level %d: no tappable missing parts" % k)
    objs = [part_object(p) for p in visible]
    spot_objs = []
    insta = []
    for i, s in enumerate(spots):
        insta.append(template(k, i, gone[i], scale))
        spot_objs.append(obj("Spot%d" % (i + 1), tag="Diff" if diff else "Inst", position=[round(v, 3) for v in s[3]], components=[
            {"type": "BoxCollider", "size": [round(2 * h, 3) for h in half_extents(s[2], s[4], grow)]},
            {"type": "GamePivot.RotateMe", "instObjArrayValue": i, "_targetLocation": [round(v, 3) for v in s[3]]}]))
    extra = []
    if diff:
        extra.append(obj("Original", children=[part_object(transformed(p, scale, top)) for p in parts]))
        extra.append(mesh("Divider", "Cube", (0, top[1] - 0.15, 0), (7, 0.3, 3), "#E9D8A6", extra=[{"type": "BoxCollider"}]))
    help_pos = [[round(s[3][0], 3), round(s[3][1] + 1.0 * scale + 0.3, 3), round(s[3][2] - 1.2, 3)] for s in spots]
    cn = "、".join(dict.fromkeys(g[1] for g in gone))
    note = ("下面的%s少了：%s" % (title, cn)) if diff else ("%s少了：%s" % (title, cn))
    boxes = scenery_boxes(top[1] if diff else None) + [box_of(p) for p in visible + others] + \
        [box_of(sp, grow, name="Spot%d" % (i + 1)) for i, sp in enumerate(spots)]
    wrong = [p[0] for p in visible if first_hit(p[3], boxes) == p[0]]
    sol = {"taps": ["Spots/Spot%d" % (i + 1) for i in range(len(spots))], "wrong": ["Figure/" + n for n in wrong][:3]}
    mode = {"findDifference": True, "TimerValue": 45 + 3 * count, "MultiplyFactor": round(100 / (45 + 3 * count), 4)} if diff else {"instobj": True}
    return objs, spot_objs + extra, dict(mode, _InstaObj=insta), help_pos, note, sol


COUNTING = [
    # (question, tip, how the objects are laid out)
    ("数一数，一共有几个方块？", "一排一排地数，再加起来", "grid"),
    ("红色的球有几个？", "只数红色的，别的颜色不算", "colour"),
    ("红球比蓝球多几个？", "先数红球，再数蓝球，用大的减小的", "more"),
    ("方块和球一共有几个？", "先数方块，再数球，最后加起来", "sum"),
    ("这座台阶一共用了几个方块？", "从最矮的一列数起：1、2、3……", "stairs"),
]


def level_math(k, rnd):
    kind = COUNTING[(k // 4 - 1) % len(COUNTING)]
    q, tip, lay = kind
    objs = []
    n = 0
    cols = ["#E63946", "#4895EF", "#52B788", "#FFD166", "#8338EC"]
    if lay == "grid":
        r, c = rnd.randint(2, 4), rnd.randint(3, 5)
        for i in range(r):
            for j in range(c):
                objs.append(mesh("Cube%d_%d" % (i, j), "Cube", ((j - (c - 1) / 2) * 1.5, 0.6 + i * 1.5, 0), (1.1, 1.1, 1.1), cols[i % 5]))
        n = r * c
    elif lay == "stairs":
        h = rnd.randint(3, 5)
        for j in range(h):
            for i in range(j + 1):
                objs.append(mesh("Step%d_%d" % (j, i), "Cube", ((j - (h - 1) / 2) * 1.3, 0.6 + i * 1.25, 0), (1.15, 1.15, 1.15), cols[j % 5]))
        n = h * (h + 1) // 2
    else:
        red, blue = rnd.randint(3, 7), rnd.randint(2, 5)
        if lay == "more":
            blue = min(blue, red - 1)
        shapes = [("Red%d" % i, "Sphere", "#E63946") for i in range(red)]
        if lay == "sum":
            shapes += [("Box%d" % i, "Cube", "#4895EF") for i in range(blue)]
        else:
            shapes += [("Blue%d" % i, "Sphere", "#4895EF") for i in range(blue)]
        if lay == "colour":
            shapes += [("Green%d" % i, "Sphere", "#52B788") for i in range(rnd.randint(2, 4))]
        rnd.shuffle(shapes)
        per = 4
        for idx, (name, prim, col) in enumerate(shapes):
            row, c = divmod(idx, per)
            objs.append(mesh(name, prim, ((c - 1.5) * 1.9 + rnd.uniform(-0.2, 0.2), 0.7 + row * 1.7, rnd.uniform(-0.3, 0.3)),
                             (1.1, 1.1, 1.1), col))
        n = {"colour": red, "more": red - blue, "sum": red + blue}[lay]
    mode = {"mathematics": True, "CorrectAnswer": n, "TimerValue": 45, "MultiplyFactor": round(100 / 45, 4)}
    question = obj("Question", components=[{"type": "GamePivot.RotateMe"}])
    wrong = n + 1
    return objs, [question], mode, [[0, 3, -2]], tip, {"answer": n, "question": q, "wrongAnswer": wrong}, q


# ------------------------------------------------------------------------------------------------
# The scene around a level.

def star_burst_prefab():
    return {"name": "StarBurst", "children": [
        mesh("Spark%d" % i, "Sphere", (0.28 * math.cos(i * math.pi / 3), 0.28 * math.sin(i * math.pi / 3), 0), (0.12, 0.12, 0.12),
             "#FFD60A", unlit=True) for i in range(6)] + [mesh("Core", "Sphere", (0, 0, 0), (0.16, 0.16, 0.16), "#FFFFFF", unlit=True)]}


def glyph_sprite(ch, size=120):
    return {"glyph": ch, "font": "emoji", "size": size}


def panel(name, size, fill, children, active=False, pos=(0, 0)):
    return ui(name, rect((0.5, 0.5), pos, size), [{"type": "Image", "color": "#FFFFFF", "sprite": {
        "shape": "roundrect", "size": list(size), "radius": 48, "fill": fill}}], children, active=active)


def hud(k, mode, task, note, math_q):
    nav = "LevelButtons"
    stars = [ui("Star%d" % (i + 1), rect((0.5, 1), (-110 + 110 * i, -250), (100, 100)),
                [{"type": "Image", "sprite": glyph_sprite("⭐", 100), "raycastTarget": False}]) for i in range(3)]
    stuff = [
        ui("TopBar", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -150], "sizeDelta": [0, 300]}, [{"type": "Image", "color": "#1D3557CC", "raycastTarget": False}]),
        text("LevelText", rect((0.5, 1), (0, -70), (600, 100)), "关卡 %d" % k, 60, "#FFD166", bold=True),
        text("TaskText", rect((0.5, 1), (0, -160), (1000, 70)), task, 42, "#FFFFFF"),
        button("HomeButton", rect((0, 1), (105, -75), (170, 100)), "首页", "#EF476F", [call(nav, "GamePivot.RestartLevel", "Home")], label_size=40),
        button("RestartButton", rect((1, 1), (-105, -75), (170, 100)), "重玩", "#118AB2", [call(nav, "GamePivot.RestartLevel", "ReloadLevel")],
               label_size=40),
        ui("SoundButton", rect((1, 1), (-80, -230), (110, 110)), [{"type": "Image", "sprite": glyph_sprite("🔊", 90)},
                                                                   {"type": "Button", "onClick": [call("Sound", "GamePivot.SoundCtr", "MuteUnmute")]}]),
    ] + stars
    if mode == "mathematics":
        stuff += [
            text("Question", rect((0.5, 0), (0, 560), (1000, 90)), math_q, 52, "#1D3557", bold=True),
            ui("AnswerInput", rect((0.5, 0), (-150, 420), (380, 130)), [
                {"type": "Image", "sprite": {"shape": "roundrect", "size": [380, 130], "radius": 30, "fill": "#FFFFFF", "outline": "#1D3557",
                                             "outlineWidth": 6}},
                {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 3, "textComponent": {"ref": "Canvas/CanvasStuff/AnswerInput/Text"},
                 "placeholder": {"ref": "Canvas/CanvasStuff/AnswerInput/Placeholder"}}], [
                text("Placeholder", rect(size=(360, 120)), "输入答案", 44, "#ADB5BD"),
                text("Text", rect(size=(360, 120)), "", 64, "#1D3557", bold=True)]),
            button("AnswerButton", rect((0.5, 0), (170, 420), (240, 130)), "确定", "#06D6A0", [call(nav, "GamePivot.RestartLevel", "MathAnswer")]),
            button("TipButton", rect((0, 0), (150, 270), (240, 120)), "💡 提示", "#FFB703", [call(nav, "GamePivot.RestartLevel", "MathTip")],
                   label_color="#1D3557"),
        ]
    else:
        stuff += [button("HelpButton", rect((0, 0), (150, 270), (240, 120)), "💡 帮助", "#FFB703", [call(nav, "GamePivot.RestartLevel", "Help")],
                         label_color="#1D3557")]
    stuff += [button("NoteButton", rect((1, 0), (-150, 270), (240, 120)), "📝 笔记", "#8338EC", [call(nav, "GamePivot.RestartLevel", "Note")])]
    if mode in ("findDifference", "mathematics"):
        stuff.append(ui("CountDown", rect((0.5, 1), (0, -360), (620, 70)), [{"type": "Image", "color": "#1D355799", "raycastTarget": False}], [
            ui("Fill", rect(stretch=True), [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0,
                                             "color": "#FFFFFF", "raycastTarget": False,
                                             "sprite": {"shape": "rect", "size": [620, 70], "fill": "#EF476F"}}]),
            text("CountDownText", rect(size=(620, 70)), "", 44, "#FFFFFF", bold=True)], active=False))
    children = [ui("CanvasStuff", rect(stretch=True), [banner_strip()], children=stuff)]
    children.append(ui("NoteOBJPos", rect((0.5, 0.5), (0, 560), (900, 220))))
    # The note waits just past the right edge (of any screen's width) until it slides in.
    children.append(ui("Note", rect((1, 0.5), (500, 560), (900, 220)), [{"type": "Image", "color": "#FFFFFF", "sprite": {
        "shape": "roundrect", "size": [900, 220], "radius": 36, "fill": "#FFF3B0", "outline": "#E09F3E", "outlineWidth": 6},
        "raycastTarget": False}], [text("Text", rect(size=(860, 200)), "📝 " + note, 46, "#1D3557")]))
    if mode == "mathematics":
        children.append(panel("TipPanel", (900, 420), "#FFFFFF", [
            text("Text", rect((0.5, 1), (0, -130), (820, 200)), "💡 " + note, 48, "#1D3557"),
            button("CloseButton", rect((0.5, 0), (0, 90), (280, 110)), "知道了", "#06D6A0", [call(nav, "GamePivot.RestartLevel", "TipClose")],
                   extra=[back_key()])]))
    # The result panels sit high so the patch ad has its place between them and the banner.
    children.append(ui("WinPanel", rect(stretch=True), [{"type": "Image", "color": "#00000088"}], [
        patch_slot(570, (900, 380)),
        panel("WinPanelInside", (960, 820), "#FFFFFF", pos=(0, 250), children=[
            text("Title", rect((0.5, 1), (0, -100), (800, 130)), "太棒了！", 88, "#E63946", bold=True),
            ui("Picture", rect((0.5, 0.5), (0, 60), (300, 300)), [{"type": "Image", "sprite": glyph_sprite("🏆", 240), "raycastTarget": False}]),
            button("NextButton", rect((0.5, 0), (170, 120), (320, 130)), "下一关", "#06D6A0", [call(nav, "GamePivot.RestartLevel", "NextLevel")]),
            button("HomeButton", rect((0.5, 0), (-170, 120), (320, 130)), "首页", "#EF476F", [call(nav, "GamePivot.RestartLevel", "Home")],
                   extra=[back_key()])])],
        active=False))
    children.append(ui("LosePanel", rect(stretch=True), [{"type": "Image", "color": "#00000088"}], [
        patch_slot(570, (900, 380)),
        panel("LosePanelInside", (960, 700), "#FFFFFF", pos=(0, 250), children=[
            text("Title", rect((0.5, 1), (0, -110), (800, 130)), "失败了", 88, "#1D3557", bold=True),
            text("Subtitle", rect((0.5, 1), (0, -220), (800, 70)), "再试一次吧", 46, "#457B9D"),
            button("RetryButton", rect((0.5, 0), (170, 120), (320, 130)), "重玩", "#118AB2", [call(nav, "GamePivot.RestartLevel", "ReloadLevel")]),
            button("HomeButton", rect((0.5, 0), (-170, 120), (320, 130)), "首页", "#EF476F", [call(nav, "GamePivot.RestartLevel", "Home")],
                   extra=[back_key()])])],
        active=False))
    children.append(ui("WinParticle", rect(stretch=True), children=[
        text("C%d" % j, rect((x, y), (0, 0), (200, 200)), g, 120, "#FFFFFF") for j, (x, y, g) in enumerate(
            [(0.12, 0.86, "🎉"), (0.88, 0.84, "🎊"), (0.3, 0.93, "✨"), (0.7, 0.93, "✨"), (0.5, 0.9, "⭐")])], active=False))
    return canvas("Canvas", children)


def level_scene(k):
    mode = MODES[(k - 1) % 4]
    rnd = random.Random(7000 + k)
    if mode == "findDifference":
        set_camera(5.0, 17.5)
    elif mode == "moving":
        set_camera(3.2, 16.5)
    else:
        set_camera(3.2, 15.5)
    fig_index = {"moving": 0, "instobj": 1, "findDifference": 2}.get(mode)
    math_q = None
    if mode == "mathematics":
        objs, extra, fields, help_pos, note, sol, math_q = level_math(k, rnd)
        title = "数一数"
    else:
        title, parts = fg.FIGURES[((k - 1) // 4) * 3 + fig_index]()
        if mode == "moving":
            objs, extra, fields, help_pos, note, sol = level_moving(k, rnd, title, parts)
        else:
            objs, extra, fields, help_pos, note, sol = level_instobj(k, rnd, title, parts, diff=mode == "findDifference")
    colour = COLORS[k % len(COLORS)]
    end_type = ["MovementTwoWay", "MovementOneWayChangeScale", "MovementOneWayColorChange", "MovementTwoWayWithSequence",
                "MovementOneWayColorChangeAndScale", "MovementOneWay"][k % 6]
    on_ground = end_type in ("MovementOneWayColorChange", "MovementOneWayColorChangeAndScale")
    tween = {"type": "GamePivot.TweenController", "_tweenType": end_type, "_moveDuration": 0.6, "_moveEase": "OutQuad",
             "_targetColor": "#FFD60A", "_scaleMultiplier": 1.25 if end_type.endswith("ChangeScale") else 1.05}
    if end_type == "MovementOneWayChangeScale":
        tween["childrens"] = [{"ref": "Figure/" + o["name"]} for o in objs[:4]]
    elif not on_ground:
        tween["_targetLocation"] = [0, 0.8, 0]
    else:
        tween["_targetLocation"] = [0, 0, 0]
    figure = obj("Figure", tag="ParentObj", children=objs, components=None if on_ground else [tween])
    ground = scenery("#E9D8A6")
    if on_ground:
        ground[1]["components"].append(tween)
    controller = dict({"type": "GamePivot.Rotateit", "_moveEase": "OutQuad", "_starImages": [
        {"ref": "Canvas/CanvasStuff/Star%d" % i} for i in (1, 2, 3)], "_starParticles": {"prefab": "Pivot/StarBurst"},
        "LosePanel": {"ref": "Canvas/LosePanel"}, "LosePanelInside": {"ref": "Canvas/LosePanel/LosePanelInside"},
        "WinPanel": {"ref": "Canvas/WinPanel"}, "WinPanelInside": {"ref": "Canvas/WinPanel/WinPanelInside"},
        "WinParticle": {"ref": "Canvas/WinParticle"}, "CanvasStuff": {"ref": "Canvas/CanvasStuff"},
        "hexValue": colour, "changeMaterial": {"ref": "Backdrop"}, "FailSound": {"ref": "FailSound"}}, **fields)
    if mode in ("findDifference", "mathematics"):
        controller.update({"CountDown": {"ref": "Canvas/CanvasStuff/CountDown"}, "CountDownText": {"ref": "Canvas/CanvasStuff/CountDown/CountDownText"},
                           "FillValue": {"ref": "Canvas/CanvasStuff/CountDown/Fill"}, "ClockTickingSound": {"ref": "Clock"}})
    if mode == "mathematics":
        controller["takeValues"] = {"ref": "Canvas/CanvasStuff/AnswerInput"}
    restart = {"type": "GamePivot.RestartLevel", "LevelNum": {"ref": "Canvas/CanvasStuff/LevelText"}, "helpIndicator": {"ref": "Help"},
               "_helpPos": help_pos, "NoteObject": {"ref": "Canvas/Note"}, "NoteOBJPos": {"ref": "Canvas/NoteOBJPos"},
               "NoteBtn": {"ref": "Canvas/CanvasStuff/NoteButton"}, "_moveEase": "OutQuad"}
    if mode == "mathematics":
        restart["TipPanel"] = {"ref": "Canvas/TipPanel"}
    objects = [
        obj("Main Camera", position=list(CAM), rotation=[PITCH, 0, 0], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": False, "fieldOfView": FOV, "farClipPlane": 100, "backgroundColor": colour}]),
        obj("Directional Light", rotation=[40, -25, 0], components=[{"type": "Light"}]),
        {"prefab": "SDKManager"},
    ] + ground + [figure] + ([obj("Spots", children=extra[:len(sol.get("taps", []))])] if mode in ("instobj", "findDifference") else []) + \
        [e for e in extra if mode in ("mathematics",) or e["name"] in ("Original", "Divider")] + [
        obj("Help", active=False, children=[mesh("Ring", "Sphere", (0, 0, 0), (0.9, 0.9, 0.9), "#FFD60A", unlit=True),
                                             mesh("Pointer", "Cylinder", (0, 1.0, 0), (0.22, 0.45, 0.22), "#E63946", unlit=True)]),
        obj("Level", components=[controller, {"type": "AudioSource", "clip": {"clip": "sounds/pivot/click"}, "playOnAwake": False}]),
        obj("FailSound", components=[{"type": "AudioSource", "clip": {"clip": "sounds/pivot/fail"}, "playOnAwake": False}]),
        obj("ConnectSound", components=[{"type": "GamePivot.PlayConnectSound"},
                                        {"type": "AudioSource", "clip": {"clip": "sounds/pivot/win"}, "playOnAwake": False}]),
        obj("LevelButtons", components=[restart]),
        obj("Sound", components=[{"type": "GamePivot.SoundCtr", "On": glyph_sprite("🔊", 90), "Off": glyph_sprite("🔇", 90),
                                  "muteButton": {"ref": "Canvas/CanvasStuff/SoundButton"}}]),
        obj("Picture", components=[{"type": "GamePivot.LvCom", "texs": [glyph_sprite(g, 240) for g in "🏆🎉👍🌟🥇"],
                                    "Img": {"ref": "Canvas/WinPanel/WinPanelInside/Picture"}}]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
    ]
    if mode in ("findDifference", "mathematics"):
        objects.append(obj("Clock", components=[{"type": "AudioSource", "clip": {"clip": "sounds/pivot/tick"}, "loop": True, "volume": 0.5}]))
    task = TASKS[mode] or "数一数，在下面输入答案"
    canvas_obj = hud(k, mode, task, note, math_q)
    if k == 1:
        first = sol["taps"][0].split("/")[1]
        s = [o for o in objs if o["name"] == first][0]["transform"]["position"]
        px = c3.project(CAM, PITCH, s, FOV)
        hand = text("Hand", {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [round(px[0] + 30), round(px[1] - 90)],
                             "sizeDelta": [200, 200]}, "👆", 130, "#FFFFFF")
        hand["components"][0]["raycastTarget"] = False
        canvas_obj["children"].append(hand)
        objects.append(obj("Demo", components=[{"type": "GamePivot.DemoScript", "DemoObject": {"ref": "Canvas/Hand"}}]))
    objects.append(canvas_obj)
    sol.update({"scene": "PivotLevel%d" % k, "number": FIRST_LEVEL + k - 1, "mode": mode, "note": note,
                "timer": fields.get("TimerValue", 0)})
    return {"objects": objects}, sol


def home_scene():
    return {"objects": [
        obj("Main Camera", position=[0, 1.5, -13], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": False, "fieldOfView": 60, "backgroundColor": "#BDE0FE"}]),
        obj("Directional Light", rotation=[40, -25, 0], components=[{"type": "Light"}]),
        {"prefab": "SDKManager"},
        obj("Spinner", position=[0, 7.3, 0], rotation=[-30, 0, 12], children=[
            obj("Cube", components=[{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": {"color": "#FF8FAB"}},
                                    {"type": "GamePivot.RotateScript", "Roatate": {"ref": "Spinner/Cube"}, "speed": 60}], scale=[1.8, 1.8, 1.8])]),
        obj("Menu", components=[{"type": "GamePivot.StartGame"}, {"type": "GamePivot.Main_Menu"}, {"type": "GamePivot.gamemanager"}]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        keep_banner_clear(canvas("Canvas", [
            home_picture("点点解谜", rect((0.5, 0.5), (0, 350), (260, 260)), amount=18),
            breathing(text("Title", rect((0.5, 0.5), (0, 100), (1000, 200)), "点点解谜", 120, "#1D3557", bold=True)),
            text("Subtitle", rect((0.5, 0.5), (0, -30), (1000, 90)), "点一点，把东西变回原样", 52, "#457B9D"),
            button("StartButton", rect((0.5, 0.5), (0, -300), (520, 170)), "开始游戏", "#06D6A0",
                   [call("Menu", "GamePivot.StartGame", "Startgame")], label_size=64),
            button("PrivacyButton", rect((0, 0), (200, 250), (300, 100)), "隐私政策", "#ADB5BD",
                   [call("Menu", "GamePivot.Main_Menu", "Privacy_Policy")], label_size=36),
            button("ExitToMain", rect((1, 1), (-130, -100), (220, 110)), "返回", "#EF476F", [], extra=[{"type": "ExitToMain"}], label_size=42),
        ])),
    ]}


def main():
    n = 51
    # Templates of created parts are written afresh with the levels.
    folder = os.path.join(ROOT, "content", "prefabs", "Pivot")
    if os.path.isdir(folder):
        for f in os.listdir(folder):
            if f.startswith("L") and f.endswith(".json"):
                os.remove(os.path.join(folder, f))
    write_json("content/prefabs/Pivot/StarBurst.json", star_burst_prefab())
    write_json("content/scenes/PivotMainMenu.json", home_scene())
    counts = {}
    for k in range(1, n + 1):
        scene, sol = level_scene(k)
        write_json("content/scenes/PivotLevel%d.json" % k, scene)
        write_json("content/data/pivot/PivotLevel%d.solution.json" % k, sol)
        counts[sol["mode"]] = counts.get(sol["mode"], 0) + 1
    with open(os.path.join(ROOT, "games/pivot/PivotLevelCount.h"), "w") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_pivot.py with the level scenes; do not edit by hand.\n"
                "namespace GamePivot {\nconstexpr int kShippedLevels = %d;\n}  // namespace GamePivot\n" % n)
    print("Pivot: %d levels (scenes %d-%d): %s" % (n, FIRST_LEVEL, FIRST_LEVEL + n - 1, counts))


if __name__ == "__main__":
    main()
