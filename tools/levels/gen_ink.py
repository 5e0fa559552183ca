#!/usr/bin/env python3
"""Writes Ink's scenes from the table of levels below: the home scene and one scene per level (the
faulty drawing, the real object, hidden checkpoints along the wanted shape, forbidden zones, the
story objects, three particle bursts, the HUD with its hint panel and the level-complete panel)
and, beside each level, its solution stroke and two wrong strokes that the replay tests draw.
Run from anywhere: python3 tools/levels/gen_ink.py

Ink's camera is orthographic with size 5 (the size the camera script keeps for 1080 x 1920 and
gives a 720 x 1280 screen), so one world unit is 192 virtual-screen pixels.
"""
import math

import ink_more
import stroke_fairness as fair
from common import (INK, arc, back_key, backdrop, breathing, button, call, canvas, format_written, glyph, home_picture, lerp_path, line,
                    obj, patch_slot, path_length, polygon, rect, rect_dist, sample_checkpoints, shape, shape_sprite, text,
                    to_screen, ui, write_json)

FIRST_LEVEL = 178
CAM_SIZE = 5.0
PX = 1920 / (2 * CAM_SIZE)
CP_RADIUS = fair.CHECKPOINT_RADIUS / PX  # a finger's error from the shape still reaches it
GUARD_RADIUS = fair.GUARD_RADIUS / PX
PICTURE = (-2.8, -3.7, 2.8, 3.8)  # the frame between the HUD's bars, in world units
STROKE_STEP = 0.13  # the stroke keeps points more than 0.1 apart
SKY = "#DFF3FF"


def to_px(p):
    return to_screen(p, PX)


# ------------------------------------------------------------------------------------------------
# Levels. Each: task and hint texts, the faulty drawing, the real object, the wanted shape (a
# polyline in world units) with how many checkpoints lie along it, forbidden rectangles
# (cx, cy, w, h), and for story levels the story settings of the level controller and extra
# objects. `totalPoints` may be below the number of checkpoints: the stroke needs at least that.


def heart():
    pts = []
    for i in range(0, 61):
        t = math.pi * 2 * i / 60
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x * 0.1, y * 0.1 + 0.3))
    # The broken heart is drawn from the same outline, split by a crack, so the shape traced is
    # the one on the screen.
    crack = [(0, pts[0][1]), (-0.15, 1.0), (0.12, 0.5), (-0.12, -0.1), (0.1, -0.6), (0, pts[30][1])]
    left = [p for p in pts[30:]] + crack[::-1][1:]
    right = pts[:31] + crack[::-1][1:-1]
    right = [(x + 0.12, y) for x, y in pts[:31]] + [(x + 0.12, y) for x, y in crack[::-1][1:-1]]
    left = [(x - 0.12, y) for x, y in pts[30:]] + [(x - 0.12, y) for x, y in crack[1:-1]]
    return dict(task="画一颗完整的爱心", hint="沿着裂开的心，画出一整颗爱心", shape=pts, count=8,
                faulty=[polygon("HalfL", left, "#F28482", order=1), polygon("HalfR", right, "#F28482", order=1)],
                real=[glyph("Heart", (0, 0.2), "❤️", 3.6), glyph("Spark", (1.6, 1.9), "✨", 0.8)])


def rainbow():
    clouds = [glyph("CloudL", (-1.9, -0.4), "☁️", 1.5, order=3), glyph("CloudR", (1.9, -0.4), "☁️", 1.5, order=3)]
    bands = ["#FF595E", "#FFCA3A", "#8AC926", "#1982C4", "#6A4C93"]
    arcs = [line("Band%d" % i, arc(0, -0.4, 1.9 - 0.13 * i, 180, 0, 30), 0.13, c, order=2) for i, c in enumerate(bands)]
    return dict(task="在两朵云之间画出彩虹", hint="从左边的云画一道弯弯的拱桥到右边的云", shape=arc(0, -0.4, 1.8, 180, 0, 30), count=6,
                faulty=[dict(o) for o in clouds] + [glyph("Sun", (1.8, 3.0), "☀️", 1.0)],
                real=[dict(o) for o in clouds] + arcs + [glyph("Sun", (1.8, 3.0), "☀️", 1.0)])


def moon():
    stars = [glyph("Star%d" % i, p, "✨", 0.5) for i, p in enumerate([(-2.0, 2.6), (1.9, 2.2), (-1.7, -2.0), (2.0, -1.6)])]
    return dict(task="在夜空里画出弯弯的月亮", hint="画一个开口朝右的大大的 C", shape=arc(0.2, 0.2, 1.5, 60, 300, 30), count=6, guide=True,
                alts=[arc(0.2, 0.2, 1.5, 60, 300, 30) + arc(0.95, 0.2, 1.1, 250, 110, 20)],
                faulty=[dict(o) for o in stars],
                real=[dict(o) for o in stars] + [glyph("Moon", (0.0, 0.2), "🌙", 3.2)], background="#1B2440")


def lightning():
    cloud = glyph("Cloud", (0, 2.5), "☁️", 2.4, order=3)
    bolt = [(0.3, 1.8), (-0.6, 0.3), (0.4, 0.2), (-0.5, -1.6)]
    return dict(task="给乌云画出闪电", hint="从云下面画一道锯齿形的闪电", shape=bolt, count=5, guide=True,
                faulty=[dict(cloud), glyph("Rain", (-1.5, 0.8), "💧", 0.5)],
                real=[dict(cloud), glyph("Rain", (-1.5, 0.8), "💧", 0.5), polygon("Bolt",
                      [(0.45, 1.8), (-0.75, 0.3), (0.25, 0.25), (-0.5, -1.7), (0.75, 0.35), (-0.2, 0.35), (0.75, 1.8)], "#FFD60A", order=2)], background="#5C677D")


def mountain():
    ridge = [(-2.4, -1.2), (-1.2, 1.0), (-0.4, 0.0), (0.9, 2.0), (2.4, -1.2)]
    return dict(task="画出连绵的山", hint="画两个尖尖的山峰，一高一低", shape=ridge, count=6, guide=True,
                faulty=[shape("Ground", "rect", (0, -2.2), 6.0, 2.0, "#95D5B2", width=0), glyph("Sun", (-1.8, 2.8), "🌅", 1.1)],
                real=[shape("Ground", "rect", (0, -2.2), 6.0, 2.0, "#95D5B2", width=0), glyph("Sun", (-1.8, 2.8), "🌅", 1.1),
                      polygon("Range", ridge, "#6C757D", order=1),
                      polygon("Snow", [(0.45, 1.3), (0.9, 2.0), (1.3, 1.2)], "#FFFFFF", order=2)])


def fishing():
    rod = line("Rod", [(-1.6, -0.2), (1.4, 2.2)], 0.1, "#8D5524", order=2)
    return dict(task="给鱼竿画上鱼线", hint="从鱼竿的尖端一直画到水里的鱼", shape=[(1.45, 2.15), (1.3, -1.9)], count=5,
                alts=[[(1.45, 2.15), (1.55, 1.0), (1.5, -0.5), (1.3, -1.9)], [(1.45, 2.15), (1.35, 0.2), (1.3, -1.9)]],
                faulty=[dict(rod), glyph("Fisher", (-2.0, -0.6), "🧑", 1.3), shape("Water", "rect", (0, -2.6), 6.0, 1.8, "#48CAE4", width=0),
                        glyph("Fish", (1.2, -2.3), "🐟", 0.9, order=2)],
                real=[dict(rod), glyph("Fisher", (-2.0, -0.6), "😄", 1.3), shape("Water", "rect", (0, -2.6), 6.0, 1.8, "#48CAE4", width=0),
                      line("FishLine", [(1.45, 2.15), (1.3, -1.9)], 0.05, INK, order=3),
                      glyph("Fish", (1.3, -1.9), "🐠", 1.0, order=4)])


def star():
    # Drawn as the outline or as the five crossing lines, a star passes its five tips and the five
    # corners between them (the inner corners sit on the crossing lines).
    tips = [(1.9 * math.cos(math.radians(90 + i * 72)), 0.3 + 1.9 * math.sin(math.radians(90 + i * 72))) for i in range(5)]
    pts = [tips[(2 * i) % 5] for i in range(6)]
    inner = 0.382
    outline = [(1.9 * math.cos(math.radians(90 + i * 36)) * (1 if i % 2 == 0 else inner),
                0.3 + 1.9 * math.sin(math.radians(90 + i * 36)) * (1 if i % 2 == 0 else inner)) for i in range(11)]
    return dict(task="画一颗五角星", hint="一笔画出有五个尖角的星星", shape=pts, cps=outline[:10], alts=[outline],
                faulty=[glyph("Sparkle1", (-2.0, 2.5), "✨", 0.6), glyph("Sparkle2", (2.0, -2.0), "✨", 0.6),
                        polygon("Outline", outline[:10], "#F1F5F9", outline="#C9D6DF", width=6)],
                real=[glyph("Star", (0, 0.2), "⭐", 4.0), glyph("Sparkle1", (-2.0, 2.5), "✨", 0.6), glyph("Sparkle2", (2.0, -2.0), "✨", 0.6)])


def swing():
    branch = line("Branch", [(-2.6, 2.8), (2.2, 2.8)], 0.35, "#6F4518", order=1)
    ropes = [(-0.8, 2.7), (-0.8, -0.6), (0.8, -0.6), (0.8, 2.7)]
    return dict(task="给秋千画上绳子和座椅", hint="从树枝垂下来，画一个大大的 U", shape=ropes, count=8,
                faulty=[dict(branch), glyph("Leaves", (-2.0, 3.3), "🌳", 1.6), glyph("Kid", (1.9, -2.2), "🧒", 1.2)],
                real=[dict(branch), glyph("Leaves", (-2.0, 3.3), "🌳", 1.6), line("Ropes", ropes, 0.07, "#6F4518", order=2),
                      shape("Seat", "roundrect", (0, -0.65), 1.9, 0.25, "#BC6C25", radius=10, order=3), glyph("Kid", (0, -0.05), "😆", 1.0, order=4)])


def snail():
    pts = [(0.2 + (1.3 - 1.2 * i / 45) * math.cos(math.radians(i * 16)), 0.0 + (1.3 - 1.2 * i / 45) * math.sin(math.radians(i * 16)))
           for i in range(46)]
    body = [shape("Body", "roundrect", (-0.3, -1.5), 3.8, 0.7, "#F6BD60", radius=30), glyph("Eyes", (-1.9, -0.8), "👀", 0.7, order=2)]
    return dict(task="给蜗牛画上壳", hint="在蜗牛背上画一个转圈圈的螺旋", shape=pts, count=7, guide=True,
                faulty=[dict(o) for o in body],
                real=[dict(o) for o in body] + [shape("Shell", "circle", (0.2, 0.0), 2.8, 2.8, "#E07A5F", order=1),
                                                line("Spiral", pts, 0.1, "#3D405B", order=2)], total=6)


def sailboat():
    hull = polygon("Hull", [(-1.6, -0.6), (1.6, -0.6), (1.1, -1.3), (-1.1, -1.3)], "#9C6644", order=2)
    sail = [(0.0, -0.45), (0.0, 2.4), (1.4, -0.3)]
    water = shape("Sea", "rect", (0, -2.4), 6.5, 2.4, "#48CAE4", width=0, order=1)
    return dict(task="给小船画上帆", hint="从船中间往上画桅杆，再斜着画回船头", shape=sail, count=5, guide=True,
                faulty=[dict(hull)],
                real=[dict(hull), line("Mast", [(0.0, -0.6), (0.0, 2.4)], 0.08, INK, order=3),
                      polygon("Sail", [(0.05, -0.4), (0.05, 2.35), (1.35, -0.35)], "#FFFFFF", order=3),
                      glyph("Flag", (0.2, 2.6), "🚩", 0.5, order=4)],
                move=dict(moveDirection=[0.3, 0, 0], speed=1), extra=[dict(water), glyph("Gull", (-1.8, 2.4), "🕊️", 0.8)],
                story=dict(kind="move", animation=True, delay=False))


def rocket():
    body = [polygon("Body", [(-0.5, -1.0), (0.5, -1.0), (0.5, 1.2), (0, 2.2), (-0.5, 1.2)], "#E5E5E5", order=2),
            shape("Window", "circle", (0, 0.8), 0.5, 0.5, "#48CAE4", order=3),
            polygon("FinL", [(-0.5, -1.0), (-1.0, -1.4), (-0.5, 0.0)], "#EF476F", order=2),
            polygon("FinR", [(0.5, -1.0), (1.0, -1.4), (0.5, 0.0)], "#EF476F", order=2)]
    flame = [(-0.45, -1.1), (-0.6, -2.6), (0.0, -1.8), (0.6, -2.6), (0.45, -1.1)]
    return dict(task="给火箭画上火焰", hint="在火箭下面画出锯齿形的火焰", shape=flame, count=5, guide=True,
                faulty=[dict(o) for o in body],
                real=[dict(o) for o in body] + [polygon("Flame", flame, "#FFB703", order=1)],
                move=dict(moveDirection=[0, 0.5, 0], speed=1, delay=True),
                extra=[glyph("Planet", (-1.9, 3.0), "🪐", 1.0), glyph("StarA", (2.0, 1.5), "✨", 0.5)],
                story=dict(kind="rocket", animation=True, delay=True),
                background="#14213D")


def bridge():
    cliffs = [polygon("CliffL", [(-3.0, -0.6), (-1.2, -0.6), (-1.4, -3.0), (-3.0, -3.0)], "#A98467", order=2),
              polygon("CliffR", [(1.2, -0.6), (3.0, -0.6), (3.0, -3.0), (1.4, -3.0)], "#A98467", order=2),
              shape("River", "rect", (0, -2.6), 3.0, 0.8, "#48CAE4", width=0, order=1)]
    deck = [(-1.25, -0.55), (1.25, -0.55)]
    car = obj("Car", position=[-2.2, -0.1, 0], components=[{"type": "SpriteRenderer", "sortingOrder": 5,
              "sprite": {"glyph": "🚗", "font": "emoji", "size": 90}, "flipX": True},
              {"type": "GameInk.MoveObject", "moveDirection": [0.8, 0, 0], "speed": 1, "delay": True}])
    return dict(task="在悬崖之间画出桥", hint="从左边的悬崖画一座桥连到右边", shape=deck, count=4,
                alts=[[(-1.25, -0.55), (0, -0.68), (1.25, -0.55)]],
                faulty=[dict(o) for o in cliffs],
                real=[dict(o) for o in cliffs] + [line("Deck", deck, 0.16, "#6F4518", order=3)],
                extra=[car, glyph("Flag", (2.4, 0.1), "🏁", 0.8)],
                story=dict(kind="move", animation=True, delay=False))


def dancers():
    deck = [shape("Deck", "roundrect", (0, -0.4), 3.4, 1.6, "#3D405B", radius=24, order=1),
            shape("Platter", "circle", (-0.4, -0.4), 1.3, 1.3, "#8D99AE", order=2),
            line("Arm", [(1.2, 0.1), (0.9, -0.6), (0.3, -0.7)], 0.07, "#E5E5E5", order=4)]
    record = arc(-0.4, -0.4, 0.62, 90, 450, 36)

    def dancer(name, pos, char):
        return obj(name, position=[pos[0], pos[1], 0], children=[glyph("Body", (0, 0), char, 1.3, order=6)], components=[
            {"type": "Animator", "controller": "anim/ink/Dancer"},
            {"type": "GameInk.DJCharacters", "animator": {"ref": name}}])
    dj = obj("DJ", position=[0, 1.2, 0], children=[glyph("Body", (0, 0), "😎", 1.2, order=0)],
             components=[{"type": "Animator", "controller": "anim/ink/DJ"}])
    return dict(task="给唱机放上唱片", hint="在唱机的圆盘上画一个圆圈", shape=record, count=6,
                faulty=[dict(o) for o in deck],
                real=[dict(o) for o in deck] + [shape("Record", "circle", (-0.4, -0.4), 1.3, 1.3, "#111111", width=4, order=3),
                                                shape("Label", "circle", (-0.4, -0.4), 0.4, 0.4, "#E63946", width=0, order=3),
                                                glyph("Notes", (1.4, 1.4), "🎶", 0.9, order=5)],
                extra=[dj, dancer("Dancer1", (-1.7, -2.4), "💃"), dancer("Dancer2", (1.7, -2.4), "🕺")],
                story=dict(kind="dancers", animation=True, delay=True, playFirstAnim=True, character="DJ"), background="#2B2D42")


def carhit():
    body = [polygon("Body", [(-1.0, -0.5), (1.0, -0.5), (1.0, 0.0), (0.5, 0.1), (0.2, 0.6), (-0.6, 0.6), (-0.8, 0.1), (-1.0, 0.0)],
                    "#E63946", order=2),
            shape("Window", "rect", (-0.2, 0.3), 0.6, 0.35, "#CDEFFF", order=3),
            shape("WheelL", "circle", (-0.65, -0.55), 1.0, 1.0, "#343A40", order=4)]
    wheel = arc(0.65, -0.55, 0.5, 90, 450, 30)
    zombie = obj("Zombie", position=[1.55, -0.4, 0], children=[glyph("Body", (0, 0), "🧟", 1.3, order=6)], components=[
        {"type": "Animator", "controller": "anim/ink/Zombie"},
        {"type": "Rigidbody", "useGravity": False, "drag": 3.0},
        {"type": "BoxCollider", "isTrigger": True, "size": [0.7, 1.2, 1]},
        {"type": "GameInk.Zombie", "characterPosition": [0.6, 0.5, 0], "animator": {"ref": "Zombie"}, "rb": {"ref": "Zombie"}}])
    kid = obj("Kid", position=[-1.9, 2.0, 0], children=[glyph("Body", (0, 0), "😮", 1.0, order=6)],
              components=[{"type": "Animator", "controller": "anim/ink/Kid"}])
    road = shape("Road", "rect", (0, -1.1), 6.5, 0.5, "#6C757D", width=0, order=1)
    return dict(task="修好小车，撞飞僵尸", hint="在车身右下方画一个圆圆的轮子", shape=wheel, count=5,
                faulty=[dict(o) for o in body],
                real=[dict(o) for o in body] + [shape("WheelR", "circle", (0.65, -0.55), 1.0, 1.0, "#343A40", order=4)],
                real_components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                 {"type": "BoxCollider", "size": [2.0, 1.2, 1]}], real_tag="Car",
                move=dict(moveDirection=[0.6, 0, 0], speed=1),
                extra=[dict(road), zombie, kid, obj("CamFocus", position=[2.7, 0.1, -6.5])],
                story=dict(kind="hit", animation=True, delay=False, objectHide=True, character="Kid", characterAnimationNumber=2,
                           characterRotationValue=180, focus="CamFocus"))


LEVELS = [heart, rainbow, moon, lightning, mountain, dancers, fishing, sailboat, star, swing, carhit, rocket, snail, bridge]
_plain, _stories = list(ink_more.LEVELS + ink_more.LEVELS2), list(ink_more.STORIES)
while _plain or _stories:
    LEVELS += _plain[:2] + _stories[:1]
    _plain, _stories = _plain[2:], _stories[1:]


def controllers():
    """The story characters' animator controllers (content/anim/ink/)."""
    def state(name, curves, length, loop=True):
        return {"name": name, "clip": {"length": length, "loop": loop, "curves": curves}}
    bob = [{"path": "Body", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.2, [0, 0.25, 0]], [0.4, [0, 0, 0]]]},
           {"path": "Body", "property": "localRotation", "keys": [[0, [0, 0, -14]], [0.2, [0, 0, 14]], [0.4, [0, 0, -14]]]}]
    still = [{"path": "Body", "property": "localRotation", "keys": [[0, [0, 0, 0]]]}]
    write_json("content/anim/ink/Dancer.json", {
        "parameters": [{"name": "Animate", "type": "Int", "default": 0}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [state("Idle", still, 1), state("Dance", bob, 0.4)],
                    "transitions": [{"from": "Any", "to": "Dance", "conditions": [{"parameter": "Animate", "mode": "Equals", "threshold": 1}]}]}]})
    nod = [{"path": "Body", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.15, [0, -0.12, 0]], [0.3, [0, 0, 0]]]}]
    write_json("content/anim/ink/DJ.json", {
        "parameters": [{"name": "CharacterAnimate", "type": "Int", "default": 0}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [state("Idle", still, 1), state("Scratch", nod, 0.3)],
                    "transitions": [{"from": "Any", "to": "Scratch",
                                     "conditions": [{"parameter": "CharacterAnimate", "mode": "Equals", "threshold": 1}]}]}]})
    fall = [{"path": "Body", "property": "localRotation", "keys": [[0, [0, 0, 0]], [0.4, [0, 0, -90]]]}]
    sway = [{"path": "Body", "property": "localRotation", "keys": [[0, [0, 0, -5]], [0.6, [0, 0, 5]], [1.2, [0, 0, -5]]]}]
    write_json("content/anim/ink/Zombie.json", {
        "parameters": [{"name": "Zanim", "type": "Int", "default": 0}],
        "layers": [{"name": "Base Layer", "defaultState": "Walk",
                    "states": [state("Walk", sway, 1.2), state("Fall", fall, 0.4, loop=False)],
                    "transitions": [{"from": "Any", "to": "Fall", "conditions": [{"parameter": "Zanim", "mode": "Equals", "threshold": 1}]}]}]})
    jump = [{"path": "Body", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.25, [0, 0.5, 0]], [0.5, [0, 0, 0]]]},
            {"path": "Body", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.25, [1.2, 1.2, 1]], [0.5, [1, 1, 1]]]}]
    write_json("content/anim/ink/Kid.json", {
        "parameters": [{"name": "CharacterAnimate", "type": "Int", "default": 0}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [state("Idle", still, 1), state("Cheer", jump, 0.5)],
                    "transitions": [{"from": "Any", "to": "Cheer",
                                     "conditions": [{"parameter": "CharacterAnimate", "mode": "Equals", "threshold": 2}]}]}]})
    # The kicker swings once from Idle (not from any state, so the kick and its event come once) and
    # the clip's event frees the ball (BallKick.Kick); then it cheers.
    swing = [{"path": "Body", "property": "localRotation", "keys": [[0, [0, 0, 0]], [0.2, [0, 0, 18]], [0.35, [0, 0, -28]], [0.6, [0, 0, 0]]]}]
    kick = {"name": "Kick", "clip": {"length": 0.6, "loop": False, "curves": swing, "events": [{"time": 0.35, "function": "Kick"}]}}
    write_json("content/anim/ink/Kicker.json", {
        "parameters": [{"name": "CharacterAnimate", "type": "Int", "default": 0}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [state("Idle", still, 1), kick, state("Cheer", jump, 0.5)],
                    "transitions": [{"from": "Idle", "to": "Kick",
                                     "conditions": [{"parameter": "CharacterAnimate", "mode": "Equals", "threshold": 1}]},
                                    {"from": "Kick", "to": "Cheer", "hasExitTime": True, "exitTime": 1}]}]})


# ------------------------------------------------------------------------------------------------

def whole(lv):
    """Whether the whole shape is needed (no shorter stroke is an answer too)."""
    return "cp_part" not in lv and not lv.get("open_ends")


def checkpoint_count(lv):
    if "count" in lv:
        return lv["count"]
    return max(3, min(10, int(round(path_length(lv.get("cp_part", lv["shape"])) * PX / 120))))


def check_level(k, lv):
    """Checkpoints along the shape, guards around it, and the proof that natural strokes win and
    scribbles lose (tools/levels/stroke_fairness.py). Returns checkpoints and guards (world)."""
    shp = lv["shape"]
    cps = lv.get("cps") or sample_checkpoints(lv.get("cp_part", shp), checkpoint_count(lv))
    for p in cps:
        assert abs(p[0]) < 2.7 and abs(p[1]) < 3.6, "level %d: checkpoint off the playfield" % k
    for r in lv.get("forbidden", []):
        d = rect_dist(shp, r) * PX
        assert d >= fair.GUARD_GAP, "level %d: forbidden zone %s is %.0f px from the shape" % (k, r, d)
    shape_px = [tuple(to_px(p)) for p in shp]
    bounds = tuple(to_px(PICTURE[:2])) + tuple(to_px(PICTURE[2:]))
    gs = fair.guards(shape_px, avoid=[[tuple(to_px(p)) for p in a] for a in lv.get("alts", [])], bounds=bounds,
                     open_ends=lv.get("open_ends", ()))
    trig = [("circle", tuple(to_px(c)), fair.CHECKPOINT_RADIUS) for c in cps]
    trig += [("circle", g, fair.GUARD_RADIUS) for g in gs]
    for (cx, cy, w, h) in lv.get("forbidden", []):
        a, b = to_px((cx - w / 2, cy - h / 2)), to_px((cx + w / 2, cy + h / 2))
        trig.append(("box", (a[0], a[1], b[0], b[1])))
    n, total = len(cps), lv.get("total", len(cps))

    def wins(hit):
        return sum(1 for i in hit if i < n) - 10 * sum(1 for i in hit if i >= n) >= total
    answers = [fair.resample(shape_px, 4.0)] + [fair.resample([tuple(to_px(p)) for p in a], 4.0) for a in lv.get("alts", [])]
    fair.prove("Ink level %d" % k, answers, trig, wins, bounds, 0.1 * PX, 0.01 * PX, seed=2000 + k, pieces=whole(lv), checkpoints=n)
    return cps, [world(g) for g in gs]


def world(p):
    return ((p[0] - 540) / PX, (p[1] - 960) / PX)


def through_forbidden(lv, gs):
    """The shape with a detour through the guard nearest its middle."""
    shp = lerp_path(lv["shape"], 0.03)
    m = len(shp) // 2
    g = min(gs, key=lambda g: math.dist(g, shp[m]))
    return shp[:m + 1] + [g] + shp[m:]


def too_short(lv):
    dense = lerp_path(lv.get("cp_part", lv["shape"]), 0.03)
    total = path_length(dense)
    out, s = [dense[0]], 0
    for a, b in zip(dense, dense[1:]):
        s += math.dist(a, b)
        if s > total * 0.3:
            break
        out.append(b)
    return out


def guide_dots(lv):
    """Where the picture alone does not say where the shape goes or how big it is, a faint dotted
    outline of it does."""
    if not lv.get("guide"):
        return []
    dark = lv.get("background", SKY) in ("#1B2440", "#14213D", "#2B2D42", "#5C677D")
    dot = shape_sprite("circle", 0.09, 0.09, "#FFFFFF66" if dark else "#1D355744", radius=None)
    pts = lerp_path(lv["shape"], 0.04)
    out, s, last = [], 0.0, -1.0
    for a, b in zip(pts, pts[1:]):
        s += math.dist(a, b)
        if s - last >= 0.22:
            last = s
            out.append(obj("Guide%d" % (len(out) + 1), position=[b[0], b[1], 0.5], components=[
                {"type": "SpriteRenderer", "sprite": dot, "sortingOrder": 1}]))
    return [obj("Guide", children=out)]


def stroke_px(points):
    return [to_px(p) for p in lerp_path(points, STROKE_STEP)]


def camera_objects(lv):
    cam = obj("Main Camera", position=[0, 0, -10], tag="MainCamera", components=[
        {"type": "Camera", "orthographic": True, "orthographicSize": CAM_SIZE, "backgroundColor": lv.get("background", SKY)},
        {"type": "GameInk.CameraScript"}])
    target = obj("CamTarget", position=[0.5, -0.6, -8.6], rotation=[-5, -4, 0])
    return [cam, backdrop(lv.get("background", SKY)), target]


def hud(k, lv, bound):
    cs = "Canvas"
    return canvas("Canvas", [
        # The bar is tied to both top corners, so it reaches the edges however wide the canvas grows.
        ui("TopBar", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -110], "sizeDelta": [0, 220]}, [{"type": "Image", "color": "#1D3557CC", "raycastTarget": False}]),
        text("LevelText", rect((0.5, 1), (0, -80), (600, 100)), "关卡 %d" % k, 60, "#FFD166", bold=True),
        text("TaskText", rect((0.5, 1), (0, -170), (900, 70)), lv["task"], 44, "#FFFFFF"),
        # Back on a level leaves it the game's way (its home button, with its interstitial).
        button("HomeButton", rect((0, 1), (110, -90), (170, 110)), "首页", "#EF476F", [call(cs, "GameInk.CanvasScript", "Home")],
               extra=[{"type": "BackKey"}]),
        button("RetryButton", rect((1, 1), (-110, -90), (170, 110)), "重玩", "#118AB2", [call(cs, "GameInk.CanvasScript", "Retry")]),
        button("HintButton", rect((0, 0), (170, 270), (260, 130)), "💡 提示", "#FFB703", [call(cs, "GameInk.CanvasScript", "HintOn")],
               label_color="#1D3557"),
        button("SkipButton", rect((1, 0), (-170, 270), (260, 130)), "🎬 跳过", "#8338EC", [call(cs, "GameInk.CanvasScript", "SkipBtn")]),
        ui("HintPanel", rect((0.5, 0), (0, 420), (900, 380)), [{"type": "Image", "sprite": shape_sprite("roundrect", 9.0, 3.8, "#FFFFFF", radius=40),
                                                              "color": "#FFFFFFF0"}], [
            text("Title", rect((0.5, 1), (0, -70), (800, 90)), "提示", 56, "#E63946", bold=True),
            text("Text", rect((0.5, 0.5), (0, 10), (820, 120)), lv["hint"], 42, "#1D3557"),
            button("CloseButton", rect((0.5, 0), (0, 80), (300, 110)), "知道了", "#06D6A0", [call(cs, "GameInk.CanvasScript", "HintOff")],
                   extra=[{"type": "BackKey", "order": 10}]),
        ], active=False),
        # Back presses the panel's home button, as on the other games' result panels: a finished
        # level is left the game's way, never closed down to a screen whose only way on is a paid
        # skip. While it shows, the level's view moves into the screen above it (ViewAbove), so the
        # panel and its patch ad cover none of the finished picture or the story's end.
        ui("LevelComplete", rect((0.5, 0), (0, 460), (1040, 660)), [{"type": "Image", "sprite": shape_sprite("roundrect", 10.4, 6.6, "#FFFFFF", radius=48),
                                                                  "color": "#FFFFFF"},
                                                                 {"type": "ViewAbove", "topBar": {"ref": "Canvas/TopBar"}}], [
            text("Title", rect((0.5, 1), (0, -85), (800, 110)), "完成！", 80, "#E63946", bold=True),
            patch_slot(340),
            button("NextButton", rect((0.5, 0), (250, 120), (280, 130)), "下一关", "#06D6A0", [call(cs, "GameInk.CanvasScript", "Next")]),
            button("ReplayButton", rect((0.5, 0), (-60, 120), (280, 130)), "再玩一次", "#118AB2", [call(cs, "GameInk.CanvasScript", "Reload")],
                   label_size=38),
            button("HomeButton", rect((0.5, 0), (-310, 120), (160, 130)), "首页", "#EF476F", [call(cs, "GameInk.CanvasScript", "Home")],
                   extra=[back_key()]),
        ], active=False),
    ])


def sound_objects():
    return [
        obj("SoundManager", components=[
            {"type": "AudioSource", "playOnAwake": False, "volume": 0.7},
            {"type": "GameInk.soundmanager", "As": {"ref": "SoundManager"}, "levelcomplete": {"clip": "sounds/ink/win"},
             "draw": {"clip": "sounds/ink/draw"}, "objectForm": {"clip": "sounds/ui/pop"}, "fail": {"clip": "sounds/ink/fail"}}]),
        obj("Music", components=[
            {"type": "AudioSource", "clip": {"clip": "sounds/music/loop"}, "loop": True, "playOnAwake": True, "volume": 0.4},
            {"type": "GameInk.BackgroundSound"}]),
    ]


def level_scene(k, lv, bound):
    cps, gs = check_level(k, lv)
    dot = shape_sprite("circle", 0.24, 0.24, "#FF006E", "#FFFFFF", 4)
    incs = [obj("P%d" % (i + 1), position=[c[0], c[1], 0], components=[
        {"type": "SpriteRenderer", "sprite": dot, "sortingOrder": 20},
        {"type": "CircleCollider2D", "isTrigger": True, "radius": round(CP_RADIUS, 3)},
        {"type": "GameInk.PointsCounter"}]) for i, c in enumerate(cps)]
    zones = [obj("Zone%d" % (i + 1), position=[cx, cy, 0], components=[
        {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h]},
        {"type": "GameInk.PointsDecrementer"}]) for i, (cx, cy, w, h) in enumerate(lv.get("forbidden", []))]
    # Guards: small forbidden zones around the shape, out of a finger's reach from it, that a
    # scribble over the shape's area cannot miss.
    zones += [obj("Guard%d" % (i + 1), position=[g[0], g[1], 0], components=[
        {"type": "CircleCollider2D", "isTrigger": True, "radius": round(GUARD_RADIUS, 3)},
        {"type": "GameInk.PointsDecrementer"}]) for i, g in enumerate(gs)]
    real = obj("RealObject", children=[dict(o) for o in lv["real"]], active=False, tag=lv.get("real_tag"))
    real["components"] = list(lv.get("real_components", []))
    if lv.get("move"):
        real["components"].append(dict({"type": "GameInk.MoveObject"}, **lv["move"]))
    if not real["components"]:
        del real["components"]
    bursts = []
    for name, pos in (("ParticleM", (0, 0.6)), ("ParticleL", (-1.6, 1.8)), ("ParticleR", (1.6, 1.8))):
        bursts.append(obj(name, position=[pos[0], pos[1], -1], active=False, components=[
            {"type": "Engine.ParticleBurst"}]))
    story = lv.get("story", {})
    gm = {"type": "GameInk.GameManager", "totalPoints": lv.get("total", len(cps)),
          "faultyObject": {"ref": "FaultyObject"}, "realObject": {"ref": "RealObject"},
          "hintButton": {"ref": "Canvas/HintButton"},
          "incrementers": [{"ref": "Incrementers/P%d" % (i + 1)} for i in range(len(cps))],
          "particleM": {"ref": "ParticleM"}, "particleL": {"ref": "ParticleL"}, "particleR": {"ref": "ParticleR"},
          "levelCompletePanel": {"ref": "Canvas/LevelComplete"}, "camTargetPos": {"ref": "CamTarget"}}
    if story.get("animation"):
        gm.update({"animation": True, "cam": {"ref": "Main Camera"}, "delay": story.get("delay", False),
                   "playFirstAnim": story.get("playFirstAnim", False), "objectHide": story.get("objectHide", False)})
        for key in ("characterAnimationNumber", "characterRotationValue"):
            if key in story:
                gm[key] = story[key]
        if story.get("focus"):
            gm["camCharacterFocus"] = {"ref": story["focus"]}
        if story.get("character"):
            gm["characterAnimation"] = {"ref": story["character"]}
    objects = camera_objects(lv) + [
        {"prefab": "SDKManager"},
        *sound_objects(),
        obj("Background", position=[0, 0, 5], components=[{"type": "SpriteRenderer", "sortingOrder": -20,
            "sprite": shape_sprite("rect", 12.0, 20.0, lv.get("background", SKY), radius=None)}]),
        obj("FaultyObject", children=[dict(o) for o in lv["faulty"]] + guide_dots(lv)),
        real,
        *[dict(o) for o in lv.get("extra", [])],
        obj("Incrementers", children=incs),
        obj("ForbiddenZones", children=zones),
        *bursts,
        obj("GameManager", components=[gm]),
        obj("Drawer", components=[{"type": "GameInk.DrawLine", "linePrefab": {"prefab": "Ink/Line"}}]),
        hud(k, lv, bound),
    ]
    canvas_obj = objects[-1]
    canvas_obj["components"].append({"type": "GameInk.CanvasScript", "hintPanel": {"ref": "Canvas/HintPanel"},
                                     "hintButton": {"ref": "Canvas/HintButton"}, "levelNoText": {"ref": "Canvas/LevelText"},
                                     "levelBound": bound})
    solution = {"scene": "InkLevel%d" % k, "number": FIRST_LEVEL + k - 1, "totalPoints": lv.get("total", len(cps)),
                "checkpoints": len(cps), "task": lv["task"], "hint": lv["hint"], "story": bool(story.get("animation")),
                "storyKind": story.get("kind", ""),
                "picture": to_px(PICTURE[:2]) + to_px(PICTURE[2:]), "pieces": whole(lv),
                "stroke": stroke_px(lv["shape"]), "throughForbidden": stroke_px(through_forbidden(lv, gs)), "tooShort": stroke_px(too_short(lv))}
    return {"objects": objects}, solution


def home_scene(bound):
    return {"objects": [
        obj("Main Camera", position=[0, 0, -10], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": True, "orthographicSize": CAM_SIZE, "backgroundColor": "#CDEFFF"},
            {"type": "GameInk.CameraScript"}]),
        {"prefab": "SDKManager"},
        *sound_objects(),
        obj("Home", components=[{"type": "GameInk.MainScene", "levelBound": bound, "settingBtn": {"ref": "Canvas/SettingButton"},
                                 "priBtn": {"ref": "Canvas/PrivacyButton"}, "ageBtn": {"ref": "Canvas/AgeButton"}}]),
        canvas("Canvas", [
            # The hub button's picture for this game (looked up by the same name), floating; the title breathes.
            home_picture("神笔一画", rect((0.5, 0.5), (0, 510), (380, 380))),
            breathing(text("Title", rect((0.5, 0.5), (0, 180), (1000, 200)), "神笔一画", 120, "#1D3557", bold=True)),
            text("Subtitle", rect((0.5, 0.5), (0, 40), (1000, 90)), "一笔画出缺少的东西", 52, "#1D3557"),
            button("StartButton", rect((0.5, 0.5), (0, -260), (520, 170)), "开始游戏", "#06D6A0",
                   [call("Home", "GameInk.MainScene", "StartGame")], label_size=64),
            button("SettingButton", rect((0.5, 0.5), (0, -470), (420, 120)), "设置", "#118AB2", []),
            button("PrivacyButton", rect((0, 0), (200, 120), (300, 100)), "隐私政策", "#ADB5BD", [], label_size=36),
            button("AgeButton", rect((1, 0), (-200, 120), (300, 100)), "适龄提示", "#ADB5BD", [], label_size=36),
            button("ExitToMain", rect((1, 1), (-120, -110), (180, 110)), "返回", "#EF476F", [], extra=[{"type": "ExitToMain"}]),
        ]),
    ]}


def line_template():
    return {"name": "Line", "tag": "Line", "components": [
        {"type": "LineRenderer", "startWidth": 0.12, "endWidth": 0.12, "startColor": "#1D3557", "endColor": "#1D3557", "sortingOrder": 40},
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "EdgeCollider2D", "points": []}]}


LEVEL_DATA = [f() for f in LEVELS]


def main():
    import common
    n = len(LEVEL_DATA)
    bound = FIRST_LEVEL + n  # advancing to this scene number goes home: one past the last level
    write_json("content/prefabs/Ink/Line.json", line_template())
    controllers()
    write_json("content/scenes/InkMainMenu.json", home_scene(bound))
    for k, lv in enumerate(LEVEL_DATA, start=1):
        scene, solution = level_scene(k, lv, bound)
        write_json("content/scenes/InkLevel%d.json" % k, scene)
        write_json("content/data/ink/InkLevel%d.solution.json" % k, solution)
    format_written()
    with open("%s/games/ink/InkLevelCount.h" % common.ROOT, "w") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_ink.py with the level scenes; do not edit by hand.\n"
                "namespace GameInk {\nconstexpr int kShippedLevels = %d;\n}  // namespace GameInk\n" % n)
    print("Ink: %d levels (%d with a story), last level scene %d, bound %d"
          % (n, sum(1 for lv in LEVEL_DATA if lv.get("story")), FIRST_LEVEL + n - 1, bound))


if __name__ == "__main__":
    main()
