#!/usr/bin/env python3
"""Writes Sketch's scenes from the table of levels below: the home scene, one scene per level
(picture with a part missing, the completed picture, checkpoints along the missing part, penalty
zones, stars, HUD and win panel) and, beside each level, its solution stroke and two wrong strokes
that the replay tests draw. Run from anywhere: python3 tools/levels/gen_sketch.py
"""
import math

import sketch_more
import stroke_fairness as fair
from common import (INK, PX_PER_UNIT, arc, back_key, backdrop, breathing, button, call, camera, canvas, format_written, glyph,
                    home_picture, lerp_path, line, obj, patch_slot, path_length, polygon, rect, rect_dist, sample_checkpoints,
                    shape, shape_sprite, text, to_screen, ui, write_json)

HOME_NUMBER = 23
FIRST_LEVEL = 24
CP_RADIUS = fair.CHECKPOINT_RADIUS / PX_PER_UNIT  # a finger's error from the part still enters it
GUARD_RADIUS = fair.GUARD_RADIUS / PX_PER_UNIT
PART_WIDTH = 0.24
PART_COLOR = "#E63946"
PAPER = "#FFF8E7"

# ------------------------------------------------------------------------------------------------
# The levels. Each: task text, hint text, the picture (objects shared by the incomplete and the
# completed picture) and the missing part (a polyline in world units). Optional: how many
# checkpoints lie along it (else one per 1.1 units, 3 to 8) and penalty rectangles (cx, cy, w, h)
# besides the guards placed around every part.


def cup():
    pic = [shape("Saucer", "ellipse", (-0.3, -2.1), 5.0, 0.8, "#A8DADC"),
           shape("Body", "roundrect", (-0.5, 0.0), 3.2, 3.8, "#F4A261", radius=40),
           shape("Band", "rect", (-0.5, 0.6), 3.2, 0.4, "#E76F51", width=0),
           glyph("Steam", (-0.5, 2.8), "♨️", 1.2)]
    part = arc(1.05, 0.2, 1.0, 100, -100)
    return dict(task="给杯子画上把手", hint="在杯子右边画一个弯弯的把手", picture=pic, part=part, count=4,
                alts=[arc(1.05, 0.2, 0.8, 100, -100), arc(1.05, 0.2, 1.0, 100, -100, ry=0.85)])


def umbrella():
    canopy = [(-3.0, 1.2)] + arc(0, 1.2, 3.0, 180, 0, 24, ry=2.2) + [(3.0, 1.2)]
    pic = [polygon("Canopy", canopy, "#8338EC"),
           shape("Tip", "circle", (0, 3.55), 0.3, 0.3, INK, width=0),
           glyph("Rain1", (-3.4, 3.8), "💧", 0.7), glyph("Rain2", (3.2, 4.2), "💧", 0.7)]
    part = [(0, 1.15), (0, -2.0)] + arc(-0.6, -2.0, 0.6, 0, -180, 12)
    # The hook may turn either way; a handle without one is still a handle.
    return dict(task="给雨伞画上伞柄", hint="从伞的中间往下画，最后弯一个钩", picture=pic, part=part,
                cp_part=[(0, 1.15), (0, -2.0)], alts=[[(0, 1.15), (0, -2.0)] + arc(0.6, -2.0, 0.6, 180, 360, 12), [(0, 1.15), (0, -2.2)]])


def house():
    pic = [shape("Walls", "rect", (0, -1.0), 4.4, 3.6, "#FFD166"),
           shape("Door", "roundrect", (0.9, -1.95), 1.0, 1.7, "#9C6644", radius=20),
           shape("Window", "rect", (-1.0, -0.6), 1.1, 1.1, "#A8DADC"),
           glyph("Sun", (3.0, 4.0), "☀️", 1.4), shape("Grass", "rect", (0, -3.05), 8.0, 0.5, "#80B918", width=0)]
    part = [(-2.6, 0.8), (0, 3.2), (2.6, 0.8)]
    return dict(task="给房子盖上屋顶", hint="画一个尖尖的三角形屋顶", picture=pic, part=part, count=6,
                alts=[[(-2.6, 0.8), (0, 2.8), (2.6, 0.8)], [(-2.6, 0.8), (0, 3.6), (2.6, 0.8)], [(2.6, 0.8), (0, 3.2), (-2.6, 0.8)]])


def balloon():
    pic = [shape("Balloon", "ellipse", (0, 2.3), 2.8, 3.4, "#EF233C"),
           shape("Shine", "ellipse", (-0.6, 3.1), 0.5, 0.8, "#FFFFFF", width=0, order=1),
           polygon("Knot", [(-0.25, 0.4), (0.25, 0.4), (0, 0.65)], "#D90429"),
           glyph("Kid", (0.55, -3.85), "🧒", 1.5)]
    hand = (0.45, -3.1)
    part = [(0, 0.4), hand]
    wavy = [(0.45 * i / 9 + 0.25 * math.sin(i * math.pi / 3), 0.4 - i * (3.5 / 9)) for i in range(10)]
    return dict(task="给气球画上绳子", hint="从气球下面画一根绳子，连到小朋友手里", picture=pic, part=part, count=4,
                alts=[wavy, [(0, 0.4), (0.2, -1.4), hand]])


def lollipop():
    swirl = [(0 + (0.15 + 1.35 * i / 60) * math.cos(i * 0.35), 2.2 + (0.15 + 1.35 * i / 60) * math.sin(i * 0.35))
             for i in range(61)]
    pic = [shape("Candy", "circle", (0, 2.2), 3.2, 3.2, "#FF70A6"), line("Swirl", swirl, 0.14, "#FFFFFF", order=2)]
    part = [(0, 0.55), (0, -3.4)]
    # Long or short, a stick is a stick: the checkpoints sit along its first two units.
    return dict(task="给棒棒糖画上棍子", hint="从糖的下面笔直地往下画", picture=pic, part=part,
                cp_part=[(0, 0.55), (0, -2.2)], open_ends=("end",), alts=[[(0, 0.55), (0, -2.3)], [(0, 0.55), (0, -4.3)], [(0, 0.55), (0.5, -3.2)]])


def flower():
    petals = [shape("Petal%d" % i, "circle", (1.0 * math.cos(i * math.pi / 3), 2.6 + 1.0 * math.sin(i * math.pi / 3)),
                    1.3, 1.3, "#FFB5A7") for i in range(6)]
    pic = petals + [shape("Heart", "circle", (0, 2.6), 1.0, 1.0, "#FFD60A", order=1),
                    polygon("Pot", [(-1.4, -2.4), (1.4, -2.4), (1.0, -4.2), (-1.0, -4.2)], "#BC6C25")]
    part = [(0, 1.55), (0.3, 0.6), (0.0, -0.4), (-0.3, -1.4), (0, -2.35)]
    return dict(task="给花画上花茎", hint="从花朵画一根茎连到花盆", picture=pic, part=part, count=4,
                alts=[[(0, 1.55), (0, -2.35)]])


def kite():
    pic = [polygon("Kite", [(-1.2, 3.8), (0.4, 2.2), (-1.2, 0.4), (-2.8, 2.2)], "#06D6A0"),
           line("Spar1", [(-1.2, 3.8), (-1.2, 0.4)], 0.08, INK, order=2),
           line("Spar2", [(-2.8, 2.2), (0.4, 2.2)], 0.08, INK, order=2),
           glyph("Cloud", (2.6, 3.6), "☁️", 1.6)]
    bows = [(-0.5, -0.9), (-1.1, -2.0), (-0.3, -3.1)]
    part = [(-1.2, 0.35)] + bows
    smooth = lerp_path([(-1.2, 0.35), (-0.6, -0.5), (-0.6, -1.2), (-1.1, -2.0), (-0.9, -2.7), (-0.3, -3.1)], 0.1)
    return dict(task="给风筝画上尾巴", hint="从风筝下角出发，把三个蝴蝶结连起来", picture=pic + [
                    glyph("Bow%d" % (i + 1), b, "🎀", 0.55, order=3) for i, b in enumerate(bows)], part=part,
                cps=[(-1.0, -0.1)] + bows, open_ends=("end",), alts=[smooth])


def cat():
    pic = [shape("Body", "ellipse", (-0.4, -1.2), 3.6, 2.4, "#F4A261"),
           shape("Head", "circle", (-2.0, 0.6), 2.0, 2.0, "#F4A261", order=1),
           polygon("EarL", [(-2.85, 1.2), (-2.45, 1.5), (-2.75, 2.1)], "#F4A261", order=1),
           polygon("EarR", [(-1.55, 1.5), (-1.15, 1.2), (-1.25, 2.1)], "#F4A261", order=1),
           shape("EyeL", "circle", (-2.4, 0.8), 0.25, 0.25, INK, width=0, order=2),
           shape("EyeR", "circle", (-1.6, 0.8), 0.25, 0.25, INK, width=0, order=2),
           shape("Nose", "circle", (-2.0, 0.4), 0.2, 0.15, "#E76F51", width=0, order=2)]
    # A tail leaves the body to the right; whether it curls up, hangs down or sticks out, it is a
    # tail: the checkpoints sit along its first stretch.
    root = (1.35, -1.0)
    part = [root, (3.0, -0.8)] + arc(3.0, 0.2, 1.0, -90, 60, 10)[1:]
    return dict(task="给小猫画上尾巴", hint="从小猫身体右边画一条长长的尾巴", picture=pic, part=part,
                cp_part=[root, (3.0, -0.85)], count=2, open_ends=("end",),
                alts=[[root, (3.0, -1.0)] + arc(3.0, -2.0, 1.0, 90, -40, 10)[1:], [root, (4.3, -0.4)], [root, (3.4, -1.1), (4.3, -0.6)]])


def glasses():
    pic = [shape("LensL", "circle", (-2.3, 1.0), 2.2, 2.2, "#CDEFFF", width=12),
           shape("LensR", "circle", (2.3, 1.0), 2.2, 2.2, "#CDEFFF", width=12),
           line("ArmL", [(-3.4, 1.3), (-4.3, 1.8)], 0.14, INK),
           line("ArmR", [(3.4, 1.3), (4.3, 1.8)], 0.14, INK),
           glyph("Face", (0, -2.2), "🙂", 2.0)]
    part = arc(0, 1.0, 1.2, 180, 0, 16, ry=0.9)
    return dict(task="给眼镜画上鼻梁", hint="在两个镜片之间画一座小桥", picture=pic, part=part, count=3)


def bucket():
    pic = [polygon("Bucket", [(-1.8, 0.9), (1.8, 0.9), (1.3, -2.6), (-1.3, -2.6)], "#4CC9F0"),
           shape("Rim", "rect", (0, 0.9), 3.8, 0.3, "#4895EF", width=6, order=1),
           glyph("Fish", (0, -1.0), "🐟", 1.2, order=2)]
    part = arc(0, 0.9, 1.8, 180, 0, 24, ry=2.0)
    return dict(task="给水桶画上提手", hint="从桶的左边到右边画一个大大的弧", picture=pic, part=part, count=5,
                alts=[arc(0, 0.9, 1.8, 0, 180, 24, ry=2.0)])


def car():
    pic = [polygon("Body", [(-3.2, -1.0), (3.2, -1.0), (3.2, 0.4), (1.8, 0.6), (1.0, 1.8), (-1.6, 1.8), (-2.4, 0.6), (-3.2, 0.4)],
                   "#3A86FF"),
           shape("Window", "rect", (-0.3, 1.1), 1.9, 0.9, "#CDEFFF", order=1),
           shape("WheelL", "circle", (-1.6, -1.1), 1.6, 1.6, "#343A40", order=2),
           shape("HubL", "circle", (-1.6, -1.1), 0.5, 0.5, "#ADB5BD", width=0, order=3),
           shape("Road", "rect", (0, -2.2), 9.0, 0.4, "#6C757D", width=0)]
    part = arc(1.6, -1.1, 0.8, 90, 450, 36)
    return dict(task="给小车画上轮子", hint="在车身右下方画一个圆圆的轮子", picture=pic, part=part, count=5)


def icecream():
    pic = [shape("Scoop1", "circle", (-0.6, 1.6), 1.8, 1.8, "#FFADAD"),
           shape("Scoop2", "circle", (0.6, 1.6), 1.8, 1.8, "#CAFFBF"),
           shape("Scoop3", "circle", (0, 2.7), 1.8, 1.8, "#FDFFB6", order=1),
           glyph("Cherry", (0.1, 3.8), "🍒", 0.9, order=2)]
    part = [(-1.4, 0.9), (0, -3.0), (1.4, 0.9)]
    return dict(task="给冰淇淋画上蛋筒", hint="在冰淇淋下面画一个尖尖的 V 字", picture=pic, part=part, count=5,
                alts=[[(-1.4, 0.9), (0, -2.7), (1.4, 0.9)], [(-1.4, 0.9), (0, -3.3), (1.4, 0.9)]])


def teapot():
    pic = [shape("Body", "ellipse", (0.6, -0.6), 3.8, 3.0, "#90BE6D"),
           shape("Lid", "ellipse", (0.6, 1.0), 1.6, 0.6, "#43AA8B", order=1),
           shape("Knob", "circle", (0.6, 1.45), 0.4, 0.4, "#43AA8B", order=1),
           line("Handle", arc(2.5, -0.5, 0.9, 100, -100, 14), 0.22, INK),
           glyph("Cup", (-2.6, -2.9), "🍵", 1.1)]
    part = [(-1.25, -0.5), (-1.9, -0.2), (-2.5, 0.4), (-3.1, 1.2)]
    return dict(task="给茶壶画上壶嘴", hint="从壶身左边往左上方画一个壶嘴", picture=pic, part=part, count=3,
                alts=[[(-1.25, -0.5), (-3.1, 1.2)]])


def smiley():
    pic = [shape("Face", "circle", (0, 0.8), 5.0, 5.0, "#FFD166"),
           shape("EyeL", "ellipse", (-0.9, 1.7), 0.45, 0.7, INK, width=0, order=1),
           shape("EyeR", "ellipse", (0.9, 1.7), 0.45, 0.7, INK, width=0, order=1),
           shape("CheekL", "circle", (-1.6, 0.6), 0.5, 0.5, "#FF8FA3", width=0, order=1),
           shape("CheekR", "circle", (1.6, 0.6), 0.5, 0.5, "#FF8FA3", width=0, order=1)]
    part = arc(0, 0.7, 1.3, 200, 340, 16)
    return dict(task="给笑脸画上嘴巴", hint="在眼睛下面画一个向上弯的笑", picture=pic, part=part, count=3,
                )


LEVELS = [cup, umbrella, house, balloon, lollipop, flower, kite, cat, glasses, bucket, car, icecream, teapot, smiley] + sketch_more.LEVELS + sketch_more.LEVELS2 + sketch_more.LEVELS3 + sketch_more.LEVELS4 + sketch_more.LEVELS5


# ------------------------------------------------------------------------------------------------
# Fairness: checkpoints sized for a finger along the part, guards around it where a scribble would
# pass, and the proof that natural strokes win and scribbles lose (tools/levels/stroke_fairness.py).

PICTURE = (-4.8, -4.7, 4.8, 5.9)  # the paper, in world units
SPACING = 0.1 * PX_PER_UNIT       # the stroke keeps points more than 0.1 apart
SKIN = 1.0                        # px: Box2D's edge radius


def px(p):
    return tuple(to_screen(p))


def whole(lv):
    """Whether the whole part is needed (no shorter stroke is an answer too)."""
    return "cp_part" not in lv and not lv.get("open_ends")


def checkpoint_count(lv):
    if "count" in lv:
        return lv["count"]
    return max(3, min(8, int(round(path_length(lv.get("cp_part", lv["part"])) * PX_PER_UNIT / 110))))


def triggers_of(lv):
    """The level's triggers in px, checkpoints first. Checkpoints lie along `cp_part` (default: the
    part); guards keep clear of the part and of every other answer a person may draw (`alts`)."""
    cps = lv.get("cps") or sample_checkpoints(lv.get("cp_part", lv["part"]), checkpoint_count(lv))
    part_px = [px(p) for p in lv["part"]]
    bounds = tuple(px(PICTURE[:2])) + tuple(px(PICTURE[2:]))
    gs = fair.guards(part_px, avoid=[[px(p) for p in a] for a in lv.get("alts", [])], bounds=bounds,
                     open_ends=lv.get("open_ends", ()))
    trig = [("circle", px(c), fair.CHECKPOINT_RADIUS) for c in cps]
    trig += [("circle", g, fair.GUARD_RADIUS) for g in gs]
    for (cx, cy, w, h) in lv.get("penalties", []):
        a, b = px((cx - w / 2, cy - h / 2)), px((cx + w / 2, cy + h / 2))
        trig.append(("box", (a[0], a[1], b[0], b[1])))
    return cps, gs, trig


def check_level(k, lv):
    cps, gs, trig = triggers_of(lv)
    part_px = [px(p) for p in lv["part"]]
    for (cx, cy, w, h) in lv.get("penalties", []):
        d = rect_dist(lv["part"], (cx, cy, w, h)) * PX_PER_UNIT
        assert d >= fair.GUARD_GAP, "level %d: penalty %s is %.0f px from the part" % (k, (cx, cy, w, h), d)
    n = len(cps)

    def wins(hit):
        good = sum(1 for i in hit if i < n)
        bad = sum(1 for i in hit if i >= n)
        return good - 10 * bad == n
    bounds = tuple(px(PICTURE[:2])) + tuple(px(PICTURE[2:]))
    answers = [fair.resample(part_px, 4.0)] + [fair.resample([px(p) for p in a], 4.0) for a in lv.get("alts", [])]
    fair.prove("Sketch level %d" % k, answers, trig, wins, bounds, SPACING, SKIN, seed=1000 + k, pieces=whole(lv), checkpoints=n)
    return cps, gs


def world(p):
    return ((p[0] - 540) / PX_PER_UNIT, (p[1] - 960) / PX_PER_UNIT)


def wrong_through_penalty(lv, gs):
    """The solution with a detour through the guard nearest its middle (all checkpoints still entered)."""
    part = lerp_path(lv["part"], 0.05)
    m = len(part) // 2
    g = world(min(gs, key=lambda g: math.dist(g, to_screen(part[m]))))
    return part[:m + 1] + [g] + part[m:]


def short_stroke(lv):
    """The first third of where the checkpoints lie: too few of them."""
    dense = lerp_path(lv.get("cp_part", lv["part"]), 0.05)
    total = path_length(dense)
    out, s = [dense[0]], 0
    for a, b in zip(dense, dense[1:]):
        s += math.dist(a, b)
        if s > total * 0.35:
            break
        out.append(b)
    return out


def stroke_px(points):
    return [list(to_screen(p)) for p in lerp_path(points, 0.12)]


# ------------------------------------------------------------------------------------------------
# Scenes.

def hud(k, bound):
    nav = "Navigation"
    return canvas("Canvas", [
        # The bar is tied to both top corners, so it reaches the edges however wide the canvas grows.
        ui("TopBar", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -110], "sizeDelta": [0, 220]}, [{"type": "Image", "color": "#2B2D42CC", "raycastTarget": False}]),
        text("LevelText", rect((0.5, 1), (0, -80), (600, 100)), "关卡 %d" % k, 60, "#FFD166", bold=True),
        text("TaskText", rect((0.5, 1), (0, -170), (900, 70)), LEVEL_DATA[k - 1]["task"], 44, "#FFFFFF"),
        # Back on a level leaves it the game's way (its home button: the interstitial, the patch closed).
        button("HomeButton", rect((0, 1), (110, -90), (170, 110)), "首页", "#EF476F", [call(nav, "GameSketch.NEXTlevel", "Home")],
               extra=[{"type": "BackKey"}]),
        button("RestartButton", rect((1, 1), (-110, -90), (170, 110)), "重玩", "#118AB2", [call(nav, "GameSketch.NEXTlevel", "restart")]),
        button("HintButton", rect((0, 0), (170, 270), (260, 130)), "💡 提示", "#FFB703", [call("checker", "GameSketch.hint", "hinton")],
               label_color="#2B2D42"),
        button("SkipButton", rect((1, 0), (-170, 270), (260, 130)), "🎬 跳过", "#8338EC", [call(nav, "GameSketch.NEXTlevel", "SkipLv")]),
        win_panel(nav),
    ])


def win_panel(nav):
    # Back presses the panel's home button, as on the other games' result panels: a finished
    # level is left the game's way, never closed down to a screen whose only way on is a paid
    # skip. While it shows, the picture moves into the screen above it (ViewAbove), so the panel
    # and its patch ad cover none of it.
    return ui("WinPanel", rect((0.5, 0), (0, 460), (1040, 660)), [{"type": "Image", "sprite": shape_sprite("roundrect", 10.4, 6.6, "#FFFFFF", radius=48),
                                                                  "color": "#FFFFFF"},
                                                                 {"type": "ViewAbove", "topBar": {"ref": "Canvas/TopBar"}}], [
        text("Title", rect((0.5, 1), (0, -85), (800, 110)), "太棒了！", 80, "#E63946", bold=True),
        patch_slot(340, color="#F3EEE4"),
        button("NextButton", rect((0.5, 0), (170, 120), (320, 130)), "下一关", "#06D6A0", [call(nav, "GameSketch.NEXTlevel", "nextlevel")]),
        button("HomeButton", rect((0.5, 0), (-170, 120), (320, 130)), "首页", "#EF476F", [call(nav, "GameSketch.NEXTlevel", "Home")],
               extra=[back_key()]),
    ])


def picture_objects(name, lv, with_part):
    children = [dict(o) for o in lv["picture"]]
    if with_part:
        children.append(line("Part", lv["part"], PART_WIDTH, PART_COLOR, order=6))
    return obj(name, children=children)


def level_scene(k, lv, bound):
    cps, gs = check_level(k, lv)
    dot = shape_sprite("circle", 0.36, 0.36, "#FF006E", "#FFFFFF", 6)
    cp_objs = []
    for i, c in enumerate(cps):
        cp_objs.append(obj("CP%d" % (i + 1), position=[c[0], c[1], 0], components=[
            {"type": "SpriteRenderer", "sprite": dot, "sortingOrder": 20},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": round(CP_RADIUS, 3)},
            {"type": "GameSketch.onlineornot"}]))
    pen = []
    for i, (cx, cy, w, h) in enumerate(lv.get("penalties", [])):
        pen.append(obj("Wrong%d" % (i + 1), position=[cx, cy, 0], components=[
            {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h]},
            {"type": "GameSketch.wrongdrawing"}]))
    # Guards: small penalty zones around the part, out of a finger's reach from it, that a scribble
    # over the part's area cannot miss.
    for i, g in enumerate(gs):
        w = world(g)
        pen.append(obj("Guard%d" % (i + 1), position=[w[0], w[1], 0], components=[
            {"type": "CircleCollider2D", "isTrigger": True, "radius": round(GUARD_RADIUS, 3)},
            {"type": "GameSketch.wrongdrawing"}]))
    stars = obj("Stars", position=[0, 5.9, 0], components=[{"type": "GameSketch.StarPop"}], children=[
        glyph("Star1", (-1.6, -0.2), "⭐", 1.3, order=30, rotation=[0, 0, 12]),
        glyph("Star2", (0, 0.3), "⭐", 1.7, order=30),
        glyph("Star3", (1.6, -0.2), "⭐", 1.3, order=30, rotation=[0, 0, -12])])
    objects = [
        camera(PAPER),
        backdrop(PAPER),
        {"prefab": "SDKManager"},
        obj("Paper", position=[0, 0.6, 1], components=[{"type": "SpriteRenderer", "sortingOrder": -10,
            "sprite": shape_sprite("roundrect", 9.6, 10.6, "#FFFFFF", "#E9D8A6", 10, radius=60)}]),
        picture_objects("First", lv, False),
        picture_objects("Second", lv, True),
        stars,
        obj("Checkpoints", children=cp_objs),
        obj("Penalties", children=pen),
        obj("checker", components=[
            {"type": "GameSketch.checker", "totalpoint": len(cps), "first": {"ref": "First"}, "second": {"ref": "Second"},
             "stars": {"ref": "Stars"}, "hintbutton": {"ref": "Canvas/HintButton"}, "nextlevelbutton": {"ref": "Canvas/WinPanel"},
             "sounds": {"ref": "checker"}, "winClip": {"clip": "sounds/sketch/win"}, "failClip": {"clip": "sounds/sketch/fail"}},
            {"type": "GameSketch.hint", "points": [{"ref": "Checkpoints/CP%d" % (i + 1)} for i in range(len(cps))]},
            {"type": "AudioSource", "playOnAwake": False, "volume": 0.8}]),
        obj("Drawer", components=[
            {"type": "GameSketch.DrawLine", "linePrefab": {"prefab": "Sketch/Line"}, "drawSound": {"ref": "Drawer"}},
            {"type": "AudioSource", "clip": {"clip": "sounds/sketch/pencil"}, "playOnAwake": False, "volume": 0.6}]),
        obj("Navigation", components=[{"type": "GameSketch.NEXTlevel", "levelBound": bound}]),
        obj("LevelLabel", components=[{"type": "GameSketch.levelnumber", "level": {"ref": "Canvas/LevelText"}}]),
        hud(k, bound),
    ]
    solution = {
        "scene": "SketchLevel%d" % k, "number": FIRST_LEVEL + k - 1, "totalpoint": len(cps),
        "task": lv["task"], "hint": lv["hint"], "picture": list(to_screen(PICTURE[:2])) + list(to_screen(PICTURE[2:])), "pieces": whole(lv),
        "stroke": stroke_px(lv["part"]),
        "throughPenalty": stroke_px(wrong_through_penalty(lv, gs)),
        "tooShort": stroke_px(short_stroke(lv)),
    }
    return {"objects": objects}, solution


def home_scene(bound):
    return {"objects": [
        camera("#FFF1D6"),
        {"prefab": "SDKManager"},
        obj("Loader", components=[{"type": "GameSketch.levelloadder", "levelBound": bound,
                                   "priBtn": {"ref": "Canvas/PrivacyButton"}, "ageBtn": {"ref": "Canvas/AgeButton"}}]),
        canvas("Canvas", [
            # The hub button's picture for this game (looked up by the same name), floating; the title breathes.
            home_picture("补画大师", rect((0.5, 0.5), (0, 510), (380, 380))),
            breathing(text("Title", rect((0.5, 0.5), (0, 180), (1000, 200)), "补画大师", 120, "#E63946", bold=True)),
            text("Subtitle", rect((0.5, 0.5), (0, 40), (1000, 90)), "一笔画出缺失的部分", 52, "#2B2D42"),
            button("StartButton", rect((0.5, 0.5), (0, -260), (520, 170)), "开始游戏", "#06D6A0",
                   [call("Loader", "GameSketch.levelloadder", "StartGame")], label_size=64),
            button("SettingButton", rect((0.5, 0.5), (0, -470), (420, 120)), "设置", "#118AB2",
                   [call("Loader", "GameSketch.levelloadder", "Setbtn")]),
            button("PrivacyButton", rect((0, 0), (200, 120), (300, 100)), "隐私政策", "#ADB5BD", [], label_size=36),
            button("AgeButton", rect((1, 0), (-200, 120), (300, 100)), "适龄提示", "#ADB5BD", [], label_size=36),
            button("ExitToMain", rect((1, 1), (-120, -110), (180, 110)), "返回", "#EF476F", [], extra=[{"type": "ExitToMain"}]),
        ]),
    ]}


def line_template():
    return {"name": "Line", "tag": "line", "components": [
        {"type": "LineRenderer", "startWidth": 0.22, "endWidth": 0.22, "startColor": INK, "endColor": INK, "sortingOrder": 40},
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "EdgeCollider2D", "points": []}]}


LEVEL_DATA = [f() for f in LEVELS]


def main():
    n = len(LEVEL_DATA)
    bound = FIRST_LEVEL + n - 2  # next on a scene above this goes home: the last level is bound + 1
    write_json("content/prefabs/Sketch/Line.json", line_template())
    write_json("content/scenes/SketchMainMenu.json", home_scene(bound))
    for k, lv in enumerate(LEVEL_DATA, start=1):
        scene, solution = level_scene(k, lv, bound)
        write_json("content/scenes/SketchLevel%d.json" % k, scene)
        write_json("content/data/sketch/SketchLevel%d.solution.json" % k, solution)
    format_written()
    with open("%s/games/sketch/SketchLevelCount.h" % __import__("common").ROOT, "w") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_sketch.py with the level scenes; do not edit by hand.\n"
                "namespace GameSketch {\nconstexpr int kShippedLevels = %d;\n}  // namespace GameSketch\n" % n)
    print("Sketch: %d levels, last level scene %d, bound %d" % (n, FIRST_LEVEL + n - 1, bound))


if __name__ == "__main__":
    main()
