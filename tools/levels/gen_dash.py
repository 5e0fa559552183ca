"""Writes Dash's content from one table: the runner templates (player, computer runner, bonus
crowd), their animator controllers, the skins, the home scene "DashMainMenu", the race stages
"DashRaceN" (scene 801 on) and bonus stages "DashBonusN" (841 on), each stage's proven
hold-and-release solution (content/data/dash/<stage>.solution.json) and games/dash/DashStages.h.

World: lanes run along +z from z = 0, side by side 1.6 apart; the ground's top is y = 0. A runner's
root stands on its lane; its trigger capsule reaches 1.8 up.

The solver (solve_stage) simulates the player's runner exactly as mCharacterController moves it
(50 physics steps a second, speed eased by 0.05 a step, speed factors of the action triggers, the
jump carrying the runner on) against every obstacle's danger over time, on every lane at once (the
lane is drawn at random), and finds when to hold and when to let go.
"""
import hashlib
import json
import math
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from common import ROOT, call, write_json  # noqa: E402

FIRST_RACE, FIRST_BONUS = 801, 841
LANE_GAP = 1.6
DT = 0.02
MAX_SPEED = 5.0
ACCEL = 0.05
RUNNER_R = 0.35
RUNNER_H = 1.8
COUNT_IN = 3.0          # seconds from the stage's first frame to the start
JUMP_TIME = 0.6         # the jump's animation gives control back after this long
SAFE_X, SAFE_Z, SAFE_T = 0.2, 0.25, 0.12   # margins of the solver's plan (a finger is not exact)
OBSTACLE_LAYER, RUNNER_LAYER, RAGDOLL_LAYER, FLOOR_LAYER = 10, 8, 9, 11

SKINS = [  # name, cost, pre-unlocked, body colour, marker colour, icon glyph
    ("Skin0_Red", 0, True, "#E63946", "#E63946", "🔴"),
    ("Skin1_Blue", 0, True, "#457B9D", "#4EA8DE", "🔵"),
    ("Skin2_Green", 30, False, "#2A9D8F", "#52B788", "🟢"),
    ("Skin3_Yellow", 60, False, "#F4A261", "#FFD166", "🟡"),
    ("Skin4_Purple", 100, False, "#7B2CBF", "#C77DFF", "🟣"),
    ("Skin5_Black", 150, False, "#343A40", "#ADB5BD", "⚫"),
]

NAMES = ["阿飞", "小明", "闪电", "大壮", "豆豆", "旋风", "小虎", "阿杰", "跑跑", "米粒", "小鹿", "阿强",
         "飞鱼", "橙子", "可乐", "团子", "山竹", "布丁", "火箭", "小七"]

# The stages. A course is a list of sections along the lanes:
#   ("run", length)                     flat ground
#   ("spikes", attackTime, beginAt)     floor spikes across the lanes (up attackTime, down attackTime)
#   ("crusher", period, phase)          a bar across the lanes that drops to the floor once a period
#   ("pusher", period, phase)           a block sliding across every lane and back
#   ("jump",)                           a gap in the floor, jumped at full speed
#   ("ladder",)                         a wall climbed (0.4), a platform, a rope slide down (1.3)
#   ("balance", length)                 beams over water (0.5)
#   ("wall", length)                    a gap crossed clinging to a side wall (0.4)
# Every obstacle hits a given spot at most once in 3.5 seconds, so a runner knocked down there stands
# up before it comes again (a knock while down starts the 3 seconds again).
RACES = [
    {"lanes": 3, "course": [("run", 6), ("spikes", 1.8, 0.0), ("run", 5), ("jump",), ("run", 5), ("pusher", 3.6, 0.0),
                            ("run", 4), ("ladder",), ("run", 4), ("balance", 5), ("run", 4), ("crusher", 3.6, 0.3),
                            ("run", 4), ("wall", 5), ("run", 4), ("spikes", 1.8, 0.5), ("run", 6)]},
    {"lanes": 4, "course": [("run", 5), ("pusher", 3.8, 0.3), ("run", 4), ("balance", 6), ("run", 5), ("spikes", 2.0, 0.2),
                            ("run", 4), ("ladder",), ("run", 5), ("crusher", 3.6, 0.0), ("run", 4), ("jump",), ("run", 4),
                            ("wall", 6), ("run", 4), ("pusher", 4.2, 0.6), ("run", 6)]},
    {"lanes": 5, "course": [("run", 6), ("crusher", 3.8, 0.5), ("run", 4), ("jump",), ("run", 3), ("jump",), ("run", 5),
                            ("spikes", 1.9, 0.4), ("run", 4), ("wall", 5), ("run", 4), ("ladder",), ("run", 4), ("pusher", 3.6, 0.5),
                            ("run", 4), ("balance", 5), ("run", 4), ("spikes", 1.8, 0.9), ("run", 6)]},
    {"lanes": 3, "course": [("run", 5), ("balance", 4), ("run", 4), ("spikes", 1.8, 0.6), ("run", 5), ("spikes", 1.8, 0.5),
                            ("run", 5), ("ladder",), ("run", 4), ("jump",), ("run", 4), ("crusher", 4.0, 0.2), ("run", 4),
                            ("pusher", 3.8, 0.8), ("run", 4), ("wall", 5), ("run", 6)]},
    {"lanes": 4, "course": [("run", 6), ("jump",), ("run", 4), ("crusher", 3.6, 0.7), ("run", 4), ("crusher", 3.6, 0.2),
                            ("run", 5), ("wall", 5), ("run", 4), ("pusher", 4.0, 0.1), ("run", 4), ("ladder",), ("run", 4),
                            ("balance", 6), ("run", 4), ("spikes", 2.0, 0.7), ("run", 6)]},
    {"lanes": 3, "course": [("run", 6), ("pusher", 3.6, 0.4), ("run", 3), ("pusher", 3.6, 0.9), ("run", 5), ("ladder",), ("run", 4),
                            ("wall", 4), ("run", 3), ("jump",), ("run", 4), ("spikes", 1.8, 0.3), ("run", 4), ("balance", 5),
                            ("run", 4), ("crusher", 3.8, 0.4), ("run", 6)]},
    {"lanes": 5, "course": [("run", 6), ("spikes", 2.0, 0.0), ("run", 3), ("spikes", 2.0, 0.5), ("run", 5), ("balance", 5), ("run", 4),
                            ("jump",), ("run", 4), ("pusher", 4.2, 0.3), ("run", 4), ("wall", 5), ("run", 4), ("ladder",),
                            ("run", 4), ("crusher", 3.6, 0.8), ("run", 6)]},
    {"lanes": 4, "course": [("run", 5), ("spikes", 1.8, 0.8), ("run", 4), ("ladder",), ("run", 4), ("jump",), ("run", 4),
                            ("crusher", 3.8, 0.1), ("run", 4), ("balance", 6), ("run", 4), ("pusher", 3.8, 0.5), ("run", 4),
                            ("wall", 6), ("run", 4), ("spikes", 1.8, 0.4), ("run", 6)]},
]
# Bonus stages: one wide lane that the crowd of twenty runs along together; survivors pay coins.
BONUS = [
    {"course": [("run", 8), ("spikes", 1.8, 0.3), ("run", 6), ("pusher", 4.0, 0.2), ("run", 6), ("crusher", 3.8, 0.6), ("run", 8)]},
    {"course": [("run", 8), ("crusher", 3.6, 0.2), ("run", 6), ("spikes", 2.0, 0.6), ("run", 8), ("spikes", 2.0, 0.6), ("run", 8)]},
    {"course": [("run", 8), ("pusher", 3.8, 0.5), ("run", 5), ("pusher", 3.8, 0.0), ("run", 6), ("crusher", 4.0, 0.4), ("run", 8)]},
    {"course": [("run", 8), ("spikes", 1.8, 0.7), ("run", 6), ("crusher", 3.8, 0.9), ("run", 5), ("pusher", 4.2, 0.3), ("run", 8)]},
]

CROWD_DEPTH = 3.2  # the crowd's rows reach this far ahead of its last row
START_PAD = 12.0   # ground behind the start line


# ------------------------------------------------------------------------------------------------
# Small builders.

def obj(name, pos=None, comps=None, children=None, tag=None, layer=None, rot=None, scale=None, active=None):
    r3 = lambda v: None if v is None else [round(x, 3) for x in v]  # noqa: E731
    return common.obj(name, position=pos, components=comps, children=children, tag=tag, active=active, scale=r3(scale),
                      rotation=r3(rot), layer=layer)


def mesh(name, prim, pos, scale, color, rot=None, shader=None, layer=None):
    mat = {"color": color} if not shader else {"shader": shader, "color": color}
    return obj(name, pos, [{"type": "MeshFilter", "mesh": prim}, {"type": "MeshRenderer", "material": mat}], rot=rot, scale=scale,
               layer=layer)


def box_solid(name, pos, size, color, layer=FLOOR_LAYER):
    """A static block of scenery the ragdolls land on (on the floor layer, which the runners'
    trigger capsules do not meet)."""
    return obj(name, pos, [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": {"color": color}},
                           {"type": "BoxCollider"}], scale=size, layer=layer)


def trigger_box(name, pos, size, comps, tag=None, layer=None, children=None):
    return obj(name, pos, [{"type": "BoxCollider", "isTrigger": True, "size": size}] + comps, tag=tag, layer=layer,
               children=children)


def pf(path):
    return {"prefab": path}


def ref(path):
    return {"ref": path}


# UI
def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), amax=None, pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(amax or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def ui(name, r, comps=None, children=None, active=None):
    o = {"name": name, "rect": r}
    if active is False:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def img(color, radius=0, raycast=True, w=200, h=200):
    c = {"type": "Image", "color": "#FFFFFF",
         "sprite": {"shape": "roundrect" if radius else "rect", "size": [w, h], "radius": radius, "fill": color}}
    if not raycast:
        c["raycastTarget"] = False
    return c


def txt(value, size=48, color="#FFFFFF", bold=False, align="MiddleCenter", outline=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = 3
    return c


def label(name, r, value, size=48, color="#FFFFFF", bold=False, align="MiddleCenter", outline=None, active=None):
    return ui(name, r, [txt(value, size, color, bold, align, outline)], active=active)


def button(name, r, text_value, color, calls, size=46, active=None, extra=None):
    comps = [img(color, 40, w=int(r["sizeDelta"][0]), h=int(r["sizeDelta"][1])), {"type": "Button", "onClick": calls}]
    if extra:
        comps += extra
    return ui(name, r, comps, [label("Text", stretch(), text_value, size, "#FFFFFF", True)], active=active)


def canvas(name, children, order=0):
    return ui(name, {}, [{"type": "Canvas", "sortingOrder": order},
                         {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}], children)


def clip(length, loop, curves, events=None):
    c = {"length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = events
    return c


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3), v] for t, v in keys]}


# ------------------------------------------------------------------------------------------------
# Runner figures and their animation.

def limb(name, pos, collider, meshes, children=None):
    comps = [{"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1}, collider]
    return obj(name, pos, comps, children=(meshes + (children or [])), layer=RAGDOLL_LAYER)


def figure(color, small=False):
    """The runner's limbs: each a kinematic body with a solid collider (a limb of the figure), its
    look a primitive under it."""
    skin = color
    face = "#FFE8D6"
    legs = [limb(n, (x, -0.08, 0), {"type": "BoxCollider", "center": [0, -0.42, 0], "size": [0.2, 0.8, 0.2]},
                 [mesh("Mesh", "Capsule", (0, -0.42, 0), (0.2, 0.42, 0.2), skin)]) for n, x in (("LegL", -0.13), ("LegR", 0.13))]
    arms = [limb(n, (x, 0.42, 0), {"type": "BoxCollider", "center": [0, -0.3, 0], "size": [0.14, 0.6, 0.14]},
                 [mesh("Mesh", "Capsule", (0, -0.3, 0), (0.15, 0.32, 0.15), skin)]) for n, x in (("ArmL", -0.33), ("ArmR", 0.33))]
    head = limb("Head", (0, 0.72, 0), {"type": "SphereCollider", "radius": 0.22},
                [mesh("Mesh", "Sphere", (0, 0, 0), (0.44, 0.44, 0.44), face),
                 mesh("EyeL", "Sphere", (-0.08, 0.04, 0.19), (0.07, 0.07, 0.05), "#1D1D1D"),
                 mesh("EyeR", "Sphere", (0.08, 0.04, 0.19), (0.07, 0.07, 0.05), "#1D1D1D")])
    if small:
        chest_children = [head]
    else:
        chest_children = [head] + arms
    chest = limb("Chest", (0, 0.12, 0), {"type": "BoxCollider", "center": [0, 0.2, 0], "size": [0.46, 0.5, 0.28]},
                 [mesh("Mesh", "Cube", (0, 0.2, 0), (0.46, 0.5, 0.28), skin)], chest_children)
    hips = limb("Hips", (0, 0.9, 0), {"type": "BoxCollider", "size": [0.42, 0.22, 0.26]},
                [mesh("Mesh", "Cube", (0, 0, 0), (0.42, 0.22, 0.26), skin)], [chest] + legs)
    return obj("Body", None, [{"type": "Figure3D", "limitAngle": 45}], [hips])


def runner_controller(small=False):
    """States: Idle, Run (Speed above 0.1), Jump (trigger "Jump", gives control back by its events),
    Ladder, Balance, Wall, Rope (the flags of the action triggers), Dance (isDancing)."""
    def pose(hl=0, hr=0, al=0, ar=0, chest=0, body_y=0, body_z=0, side=0):
        keys = [curve("Body/Hips/LegL", "localRotation", [(0, [hl, 0, 0])]),
                curve("Body/Hips/LegR", "localRotation", [(0, [hr, 0, 0])]),
                curve("Body/Hips/Chest", "localRotation", [(0, [chest, 0, side])]),
                curve("Body", "localPosition", [(0, [0, body_y, body_z])])]
        if not small:
            keys += [curve("Body/Hips/Chest/ArmL", "localRotation", [(0, [al, 0, 0])]),
                     curve("Body/Hips/Chest/ArmR", "localRotation", [(0, [ar, 0, 0])])]
        return keys

    def cycle(period, frames, extra_events=None):
        """frames: list of (t, pose kwargs); builds interpolated curves over the same properties."""
        curves = {}
        for t, kw in frames:
            for c in pose(**kw):
                key = (c["path"], c["property"])
                curves.setdefault(key, {"path": c["path"], "property": c["property"], "keys": []})
                curves[key]["keys"].append([round(t, 3), c["keys"][0][1]])
        return list(curves.values())

    run = cycle(0.5, [(0, dict(hl=40, hr=-40, al=-35, ar=35, chest=8)), (0.25, dict(hl=-40, hr=40, al=35, ar=-35, chest=8, body_y=0.06)),
                      (0.5, dict(hl=40, hr=-40, al=-35, ar=35, chest=8))])
    idle = cycle(1.2, [(0, dict()), (0.6, dict(chest=3, body_y=-0.02)), (1.2, dict())])
    jump = cycle(JUMP_TIME + 0.05, [(0, dict(hl=-30, hr=-30, al=-150, ar=-150)), (0.3, dict(hl=-70, hr=-20, al=-160, ar=-160, body_y=0.9)),
                                    (JUMP_TIME + 0.05, dict(hl=20, hr=-20, al=-20, ar=20))])
    ladder = cycle(0.6, [(0, dict(hl=-60, hr=0, al=-170, ar=-120, chest=-5)), (0.3, dict(hl=0, hr=-60, al=-120, ar=-170, chest=-5)),
                         (0.6, dict(hl=-60, hr=0, al=-170, ar=-120, chest=-5))])
    balance = cycle(0.8, [(0, dict(hl=15, hr=-15, al=0, ar=0, side=10)), (0.4, dict(hl=-15, hr=15, side=-10)),
                          (0.8, dict(hl=15, hr=-15, side=10))])
    for c in balance:  # arms held out wide
        if c["path"].endswith("ArmL"):
            c["keys"] = [[0, [0, 0, -80]]]
        if c["path"].endswith("ArmR"):
            c["keys"] = [[0, [0, 0, 80]]]
    wall = cycle(0.5, [(0, dict(hl=40, hr=-40, al=-30, ar=30, side=-35)), (0.25, dict(hl=-40, hr=40, al=30, ar=-30, side=-35)),
                       (0.5, dict(hl=40, hr=-40, al=-30, ar=30, side=-35))])
    rope = cycle(1.0, [(0, dict(hl=-20, hr=-25, al=-175, ar=-175)), (0.5, dict(hl=-25, hr=-20, al=-175, ar=-175, body_y=0.03)),
                       (1.0, dict(hl=-20, hr=-25, al=-175, ar=-175))])
    dance = cycle(0.8, [(0, dict(al=-160, ar=-20, hl=10, body_y=0.0)), (0.4, dict(al=-20, ar=-160, hr=10, body_y=0.15)),
                        (0.8, dict(al=-160, ar=-20, hl=10))])
    step_events = [{"time": 0.0, "function": "StepSound"}, {"time": 0.25, "function": "StepSound"}]
    states = [
        {"name": "Idle", "clip": clip(1.2, True, idle)},
        {"name": "Run", "clip": clip(0.5, True, run, step_events)},
        {"name": "Jump", "clip": clip(JUMP_TIME + 0.05, False, jump, [{"time": JUMP_TIME, "function": "SwitchControll", "arg": 1},
                                                                        {"time": JUMP_TIME, "function": "CheckIfHadToStop"}])},
        {"name": "Ladder", "clip": clip(0.6, True, ladder)},
        {"name": "Balance", "clip": clip(0.8, True, balance)},
        {"name": "Wall", "clip": clip(0.5, True, wall)},
        {"name": "Rope", "clip": clip(1.0, True, rope)},
        {"name": "Dance", "clip": clip(0.8, True, dance)},
    ]
    cond = lambda p, m, th=None: {"parameter": p, "mode": m, **({"threshold": th} if th is not None else {})}  # noqa: E731
    tr = [
        {"from": "Any", "to": "Dance", "conditions": [cond("isDancing", "If")]},
        {"from": "Any", "to": "Jump", "conditions": [cond("Jump", "If")]},
        {"from": "Any", "to": "Ladder", "conditions": [cond("On Ladder", "If")]},
        {"from": "Any", "to": "Balance", "conditions": [cond("Balance", "If")]},
        {"from": "Any", "to": "Wall", "conditions": [cond("Wall", "If")]},
        {"from": "Any", "to": "Rope", "conditions": [cond("Rope", "If")]},
        {"from": "Jump", "to": "Run", "hasExitTime": True, "exitTime": 1},
        {"from": "Ladder", "to": "Run", "conditions": [cond("On Ladder", "IfNot")]},
        {"from": "Balance", "to": "Run", "conditions": [cond("Balance", "IfNot")]},
        {"from": "Wall", "to": "Run", "conditions": [cond("Wall", "IfNot")]},
        {"from": "Rope", "to": "Run", "conditions": [cond("Rope", "IfNot")]},
        {"from": "Idle", "to": "Run", "conditions": [cond("Speed", "Greater", 0.1)]},
        {"from": "Run", "to": "Idle", "conditions": [cond("Speed", "Less", 0.1)]},
    ]
    params = [{"name": "Speed", "type": "Float", "default": 0}, {"name": "isDancing", "type": "Bool"},
              {"name": "Jump ID", "type": "Int", "default": 0}, {"name": "Jump", "type": "Trigger"},
              {"name": "On Ladder", "type": "Bool"}, {"name": "Balance", "type": "Bool"}, {"name": "Wall", "type": "Bool"},
              {"name": "Rope", "type": "Bool"}]
    return {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": states, "transitions": tr}]}


def runner_prefab(kind):
    """kind: "Player", "Enemy" or "Bonus"."""
    small = kind == "Bonus"
    tag = "Enemy" if kind == "Enemy" else "Player"
    comps = [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
             {"type": "CapsuleCollider", "isTrigger": True, "radius": RUNNER_R, "height": RUNNER_H, "center": [0, RUNNER_H / 2, 0]},
             {"type": "Animator", "controller": "anim/dash/Runner" + ("Small" if small else "")},
             {"type": "AudioSource", "playOnAwake": False},
             {"type": "Dash.CharacterSkin", "randomSkin": kind != "Player", "skinnedMesh": ref("Body")},
             {"type": "Dash.mCharacterController", "hips": ref("Body"), "source": ref(""),
              "jumpClip": "sounds/dash/jump", "deathSounds": ["sounds/dash/fall1", "sounds/dash/fall2"],
              "stepsSounds": ["sounds/dash/step1", "sounds/dash/step2"]}]
    children = [figure("#E63946", small)]
    if kind == "Player":
        comps.append({"type": "Dash.PlayerInput", "characterController": ref("")})
        children.append(mesh("Ring", "Cylinder", (0, 0.02, 0), (0.9, 0.01, 0.9), "#FFD166", shader="Unlit"))
    elif kind == "Enemy":
        comps += [{"type": "Dash.AIInput", "characterController": ref(""), "sightDistance": 2.6,
                   "rayOrigins": [ref("EyeLow"), ref("EyeHigh")], "obstacleLayer": 1 << OBSTACLE_LAYER},
                  {"type": "Dash.RandomName"}]
        children += [obj("EyeLow", (0, 0.3, 0.36)), obj("EyeHigh", (0, 1.3, 0.36))]
    else:
        comps.append({"type": "Dash.BonusCharacter", "characterController": ref("")})
    root = obj(kind if kind != "Bonus" else "BonusRunner", None, comps, children, tag=tag, layer=RUNNER_LAYER,
               scale=(0.6, 0.6, 0.6) if small else None)
    return root


# ------------------------------------------------------------------------------------------------
# Courses.

class Course:
    """Lanes as polylines (x = 0 here; each lane adds its own x), and what stands along them."""

    def __init__(self, lanes, sections, width=None, crowd=0.0, prefix=""):
        self.prefix = prefix  # names this stage's own animation controllers
        self.lanes = lanes
        self.width = width or (lanes - 1) * LANE_GAP + 2.4
        self.crowd = crowd  # depth of a crowd running the lane (0: a single runner)
        self.floor = []  # unbroken stretches of ground: [z0, z1, y]
        self.blocks = []  # the ground's blocks: [object, z0, z1, y, colour]
        self.points = [(0.0, 0.0)]  # (z, y) of the centre lane polyline
        self.objects = []
        self.limits = []     # (d_from, d_to, factor)
        self.jumps = []      # d where the jump starts
        self.dangers = []    # callables (t_scene, z, x) -> bool, with the z band they cover
        self.features = set()
        self.camera_events = []
        self.build(sections)

    # geometry helpers
    def z(self):
        return self.points[-1][0]

    def y(self):
        return self.points[-1][1]

    def d(self):
        return sum(math.dist(a, b) for a, b in zip(self.points, self.points[1:]))

    def go(self, dz, dy=0.0):
        self.points.append((self.z() + dz, self.y() + dy))

    def ground(self, z0, z1, y=0.0, name="Ground", color="#8ECAE6"):
        # One block per unbroken stretch of one colour (a section that goes on from the last one
        # extends its block: fewer objects to load); the ragdolls land on one collider per unbroken
        # stretch (fewer static colliders for the physics to keep in step).
        last = self.blocks[-1] if self.blocks else None
        if last and abs(last[2] - z0) < 1e-6 and last[3] == y and last[4] == color:
            last[2] = z1
            last[0]["transform"] = mesh(name, "Cube", (0, y - 0.5, (last[1] + z1) / 2), (self.width, 1, z1 - last[1]), color)["transform"]
        else:
            block = mesh(name, "Cube", (0, y - 0.5, (z0 + z1) / 2), (self.width, 1, z1 - z0), color)
            self.objects.append(block)
            self.blocks.append([block, z0, z1, y, color])
        if self.floor and abs(self.floor[-1][1] - z0) < 1e-6 and self.floor[-1][2] == y:
            self.floor[-1][1] = z1
        else:
            self.floor.append([z0, z1, y])

    def floor_colliders(self):
        return [obj("Floor%d" % (i + 1), (0, y - 0.5, (z0 + z1) / 2), [{"type": "BoxCollider"}], scale=(self.width, 1, z1 - z0),
                    layer=FLOOR_LAYER)
                for i, (z0, z1, y) in enumerate(self.floor)]

    def add(self, o):
        self.objects.append(o)

    def trigger(self, name, z, y, kind, exit_):
        self.add(trigger_box(name, (0, y + 0.9, z), [self.width, 1.8, 0.3],
                             [{"type": "Dash.ActionTrigger", "triggerType": kind, **({"isExit": True} if exit_ else {})}]))

    def build(self, sections):
        # Ground under the start and behind it, so the camera behind the runners sees floor, not
        # the sky under the course's edge.
        self.ground(-START_PAD, 0.0, name="StartGround")
        n = 0
        for sec in sections:
            n += 1
            kind = sec[0]
            z0, d0 = self.z(), self.d()
            if kind == "run":
                self.go(sec[1])
                self.ground(z0, self.z(), name="Ground%d" % n)
            elif kind == "spikes":
                self.spikes(n, sec[1], sec[2])
            elif kind == "crusher":
                self.crusher(n, sec[1], sec[2])
            elif kind == "pusher":
                self.pusher(n, sec[1], sec[2])
            elif kind == "jump":
                self.features.add("Jump")
                self.go(1.0)
                self.ground(z0, self.z(), name="Ground%d" % n)
                self.trigger("Jump%d" % n, self.z() - 0.6, 0, "Jump", False)
                self.jumps.append(self.d() - 0.6 - 0.15 - RUNNER_R)
                self.go(2.6)  # the gap
                self.add(mesh("Gap%d" % n, "Cube", (0, -2.2, self.z() - 1.3), (self.width, 0.2, 2.6), "#1D3557"))
                z1 = self.z()
                self.go(1.0)
                self.ground(z1, self.z(), name="Landing%d" % n)
            elif kind == "ladder":
                self.ladder(n)
            elif kind == "balance":
                self.features.add("Balance")
                length = sec[1]
                self.trigger("BalanceIn%d" % n, z0 + 0.2, 0, "Balance", False)
                self.go(length)
                self.trigger("BalanceOut%d" % n, self.z() - 0.2, 0, "Balance", True)
                self.limits.append((d0 + 0.2 - 0.15 - RUNNER_R, self.d() - 0.2 - 0.15 - RUNNER_R, 0.5))
                for i in range(self.lanes):
                    x = (i - (self.lanes - 1) / 2) * LANE_GAP
                    self.add(box_solid("Beam%d_%d" % (n, i), (x, -0.15, (z0 + self.z()) / 2), (0.3, 0.3, length), "#B08968"))
                self.add(obj("Water%d" % n, (0, -1.2, (z0 + self.z()) / 2),
                             [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": {"color": "#48CAE4"}},
                              {"type": "Dash.WaterEffect", "fps": 4, "frames": ["#48CAE4", "#56CFE1", "#64DFDF", "#56CFE1"],
                               "projector": ref("Water%d" % n)}], scale=(self.width, 0.2, length)))
            elif kind == "wall":
                self.features.add("Wall")
                length = sec[1]
                self.trigger("WallIn%d" % n, z0 + 0.2, 0, "Wall", False)
                self.go(length)
                self.trigger("WallOut%d" % n, self.z() - 0.2, 0, "Wall", True)
                self.limits.append((d0 + 0.2 - 0.15 - RUNNER_R, self.d() - 0.2 - 0.15 - RUNNER_R, 0.4))
                self.add(box_solid("SideWall%d" % n, (-self.width / 2 - 0.3, 1.5, (z0 + self.z()) / 2), (0.4, 3, length), "#FFB703"))
                self.add(box_solid("Ledge%d" % n, (0, -0.1, (z0 + self.z()) / 2), (self.width, 0.2, length), "#FB8500"))
            else:
                raise ValueError(kind)
        self.finish_z = self.z()
        self.go(4)
        self.ground(self.finish_z, self.z(), name="FinishGround", color="#FFFFFF")
        self.length = self.d()

    def ladder(self, n):
        """A wall climbed at 0.4, a platform, then a rope slide back down at 1.3."""
        self.features.update(["Ladder", "Slide"])
        z0, d0 = self.z(), self.d()
        h = 2.0
        self.go(0.8)
        self.ground(z0, self.z(), name="Ground%d" % n)
        zw = self.z()
        self.trigger("LadderIn%d" % n, zw - 0.3, 0, "Ladder", False)
        self.limits.append((self.d() - 0.3 - 0.15 - RUNNER_R, None, 0.4))
        self.go(0.01, h)
        self.add(box_solid("ClimbWall%d" % n, (0, h / 2 - 0.5, zw + 0.5), (self.width, h + 1, 1.0), "#A8DADC"))
        for i in range(self.lanes):
            x = (i - (self.lanes - 1) / 2) * LANE_GAP
            self.add(obj("Rungs%d_%d" % (n, i), (x, 0, zw - 0.02), None,
                         [mesh("Rung%d" % k, "Cube", (0, 0.4 + k * 0.5, 0), (0.7, 0.06, 0.06), "#6D4C41") for k in range(4)]))
        self.go(1.0)
        self.trigger("LadderOut%d" % n, self.z() - 0.4, h, "Ladder", True)
        self.limits[-1] = (self.limits[-1][0], self.d() - 0.4 - 0.15 - RUNNER_R, 0.4)
        self.go(1.0)
        self.trigger("RopeIn%d" % n, self.z() - 0.3, h, "Slide", False)
        ds = self.d() - 0.3 - 0.15 - RUNNER_R
        self.go(5.0, -h)
        self.add(mesh("Rope%d" % n, "Cylinder", (0, h + 1.6, self.z() - 2.5), (0.06, 2.7, 0.06), "#6D4C41",
                      rot=(math.degrees(math.atan2(5.0, h)) + 90, 0, 0)))
        self.trigger("RopeOut%d" % n, self.z() + 0.2, 0, "Slide", True)
        self.limits.append((ds, self.d() + 0.2 - 0.15 - RUNNER_R, 1.3))
        z1 = self.z()
        self.go(1.0)
        self.ground(z1, self.z(), name="RopeLanding%d" % n)

    def spikes(self, n, attack, begin):
        z0 = self.z()
        self.go(2.0)
        self.ground(z0, self.z(), name="Ground%d" % n, color="#ADB5BD")
        zc = z0 + 1.0
        blades = [mesh("Spike%d" % k, "Cube", ((k - 4) * self.width / 9, 0.25, 0), (0.18, 0.5, 0.9), "#6C757D", rot=(0, 45, 0))
                  for k in range(9)]
        self.add(obj("Spikes%d" % n, (0, 0, zc), [
            {"type": "Animator", "controller": "anim/dash/Spikes"},
            {"type": "Dash.Spikes", "attackTime": attack, "beginAt": begin, "anim": ref("Spikes%d" % n)},
            {"type": "Dash.Obstacle", "monoBehaviours": [ref("Spikes%d" % n)]}],
            [obj("Blades", None, [{"type": "BoxCollider", "isTrigger": True, "size": [self.width, 0.6, 1.2], "center": [0, 0.3, 0]}],
                 blades, tag="Obstacle", layer=OBSTACLE_LAYER, active=False)]))

        def danger(t, z, x, zc=zc, attack=attack, begin=begin):
            if abs(z - zc) > 0.6 + RUNNER_R + SAFE_Z:
                return False
            k = (t - begin * attack) / attack
            # Up (Active) in the even periods after the first toggle; the margin widens each.
            for tt in (t - SAFE_T, t, t + SAFE_T):
                kk = (tt - begin * attack) / attack
                if kk >= 0 and int(math.floor(kk)) % 2 == 0:
                    return True
            return k >= 0 and int(math.floor(k)) % 2 == 0
        self.dangers.append(danger)

    def crusher(self, n, period, phase):
        z0 = self.z()
        self.go(2.0)
        self.ground(z0, self.z(), name="Ground%d" % n)
        zc = z0 + 1.0
        hi, lo = 3.2, 0.45
        keys = [(0, hi), (0.35, hi), (0.5, lo), (0.75, lo), (1.0, hi)]
        self.add(box_solid("CrusherFrameL%d" % n, (-self.width / 2 - 0.3, 1.9, zc), (0.3, 3.8, 0.4), "#495057"))
        self.add(box_solid("CrusherFrameR%d" % n, (self.width / 2 + 0.3, 1.9, zc), (0.3, 3.8, 0.4), "#495057"))
        self.add(obj("Crusher%d" % n, None, [
            {"type": "Animator", "controller": "anim/dash/%sCrusher%d" % (self.prefix, n)},
            {"type": "Dash.AnimationTime", "startTime": phase, "anim": ref("Crusher%d" % n)},
            {"type": "Dash.Obstacle", "monoBehaviours": [ref("Crusher%d" % n)]}],
            [obj("Bar", (0, hi, zc), [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": {"color": "#D62828"}},
                                       {"type": "BoxCollider", "isTrigger": True}], tag="Obstacle", layer=OBSTACLE_LAYER,
                 scale=(self.width, 0.6, 1.0))]))
        ANIMS["%sCrusher%d" % (self.prefix, n)] = simple_controller("Action", clip(period, True, [
            curve("Bar", "localPosition", [(k * period, [0, y, zc]) for k, y in keys])]))

        def y_at(t, period=period, phase=phase):
            u = ((t / period) + phase) % 1.0
            for (a, ya), (b, yb) in zip(keys, keys[1:]):
                if a <= u <= b:
                    return ya + (yb - ya) * (u - a) / (b - a)
            return hi

        def danger(t, z, x, zc=zc):
            if abs(z - zc) > 0.5 + RUNNER_R + SAFE_Z:
                return False
            return any(y_at(tt) - 0.3 < RUNNER_H + 0.2 for tt in (t - SAFE_T, t, t + SAFE_T))
        self.dangers.append(danger)

    def pusher(self, n, period, phase):
        z0 = self.z()
        self.go(2.4)
        self.ground(z0, self.z(), name="Ground%d" % n)
        zc = z0 + 1.2
        xa = self.width / 2 + 0.8
        # One sweep a period: across the lanes, then back under the floor out of sight, so a runner
        # lying on a lane is not hit again before it stands up.
        keys = [(0, -xa), (0.45, xa), (0.55, xa), (0.95, -xa), (1.0, -xa)]
        ykeys = [(0, 0.8), (0.45, 0.8), (0.5, -3.0), (0.95, -3.0), (1.0, 0.8)]
        self.add(obj("Pusher%d" % n, None, [
            {"type": "Animator", "controller": "anim/dash/%sPusher%d" % (self.prefix, n)},
            {"type": "Dash.AnimationTime", "startTime": phase, "anim": ref("Pusher%d" % n)},
            {"type": "Dash.Obstacle", "monoBehaviours": [ref("Pusher%d" % n)]}],
            [obj("Block", (-xa, 0.8, zc), [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": {"color": "#F77F00"}},
                                            {"type": "BoxCollider", "isTrigger": True}], tag="Obstacle", layer=OBSTACLE_LAYER,
                 scale=(1.2, 1.6, 1.2))]))
        ANIMS["%sPusher%d" % (self.prefix, n)] = simple_controller("Action", clip(period, True, [
            curve("Block", "localPosition", [(k * period, [x, y, zc]) for (k, x), (_, y) in zip(keys, ykeys)])]))

        def x_at(t, period=period, phase=phase):
            u = ((t / period) + phase) % 1.0
            if u > 0.47:
                return 99.0  # under the floor
            for (a, xa_), (b, xb) in zip(keys, keys[1:]):
                if a <= u <= b:
                    return xa_ + (xb - xa_) * (u - a) / (b - a)
            return -xa

        def danger(t, z, x, zc=zc):
            if abs(z - zc) > 0.6 + RUNNER_R + SAFE_Z:
                return False
            return any(abs(x_at(tt) - x) < 0.6 + RUNNER_R + SAFE_X for tt in (t - SAFE_T, t, t + SAFE_T))
        self.dangers.append(danger)

    # lane geometry
    def lane_xs(self):
        return [(i - (self.lanes - 1) / 2) * LANE_GAP for i in range(self.lanes)]

    def z_at(self, d):
        for a, b in zip(self.points, self.points[1:]):
            s = math.dist(a, b)
            if d <= s:
                return a[0] + (b[0] - a[0]) * (d / s if s else 0)
            d -= s
        return self.points[-1][0]

    def finish_d(self):
        acc = 0
        for a, b in zip(self.points, self.points[1:]):
            if b[0] >= self.finish_z - 1e-6 and a[0] <= self.finish_z:
                return acc + (self.finish_z - a[0])
            acc += math.dist(a, b)
        return acc


ANIMS = {}


def simple_controller(state, c):
    return {"parameters": [], "layers": [{"name": "Base Layer", "defaultState": state, "states": [{"name": state, "clip": c}],
                                          "transitions": []}]}


# ------------------------------------------------------------------------------------------------
# The solver.

def factor_at(course, d):
    for a, b, f in course.limits:
        if a <= d < b:
            return f
    return 1.0


def simulate(course, start, holds, steps, xs):
    """Advances (t, d, v, forced_until, jumped) by `steps` physics steps with the finger held
    (holds True) or not, on the lanes at `xs`; returns the new state and whether it met danger."""
    t, d, v, forced, jumped = start
    for _ in range(steps):
        target = MAX_SPEED if (holds or t < forced) else 0.0
        v = v + (target - v) * ACCEL
        d += v * factor_at(course, d) * DT
        t += DT
        for j in course.jumps:
            if j not in jumped and d >= j:
                jumped = jumped | {j}
                forced = t + JUMP_TIME
        ts = t + COUNT_IN
        zs = [course.z_at(d)] if not course.crowd else [course.z_at(d + k * 0.4) for k in range(int(course.crowd / 0.4) + 2)]
        for dang in course.dangers:
            for x in xs:
                for z in zs:
                    if dang(ts, z, x):
                        return (t, d, v, forced, jumped), True
    return (t, d, v, forced, jumped), False


def safe(course, state, plan, xs):
    s = state
    for holds, steps in plan:
        s, hit = simulate(course, s, holds, steps, xs)
        if hit:
            return False
    return True


def solve_stage(course, xs, step=5, limit=90.0):
    """On the lanes at `xs`: holds while it can still stop short of danger, or while holding straight on is safe for the
    next stretch; lets go otherwise. Returns the hold flags per decision (each `step` physics steps)."""
    state = (0.0, 0.0, 0.0, -1.0, frozenset())
    flags = []
    goal = course.finish_d() + 0.5
    while state[1] < goal:
        if state[0] > limit:
            raise RuntimeError("no solution within %.0f s" % limit)
        # Holding is right when some stretch of holding followed by letting go stays clear: the
        # shortest is braking in time, the longer ones carry the runner past what is ahead.
        hold = any(safe(course, state, [(True, n), (False, 150)], xs) for n in (step, 15, 30, 60, 100, 150))
        if not hold and not safe(course, state, [(False, step), (False, 150)], xs):
            hold = True  # stopping is no safer: carry on
        flags.append(hold)
        state, _ = simulate(course, state, hold, step, xs)
    return flags, state[0]


def events_from(flags, step=5, start=0.1):
    """Press and release times (seconds after the start) of a hold plan."""
    ev = []
    held = False
    for i, h in enumerate(flags):
        t = round(start + i * step * DT, 3)
        if h and not held:
            ev.append([t, "down"])
        elif not h and held:
            ev.append([t, "up"])
        held = h
    if held:
        ev.append([round(start + len(flags) * step * DT + 0.5, 3), "up"])
    return ev


# ------------------------------------------------------------------------------------------------
# Scenes.

HOLD_XY = [540, 700]
# How far before the finish line the win view is switched to: more than the camera's blend (0.8 s)
# at a runner's full speed.
WIN_VIEW_LEAD = 6.0


def camera_rig(course, bonus):
    back = obj("Back", (0, 4, -7), [{"type": "VirtualCamera", "followOffset": [0, 4.2, -7], "damping": 0.25, "fieldOfView": 55}])
    side = obj("Side", (8, 3, 0), [{"type": "VirtualCamera", "followOffset": [7.5, 3.2, -2], "damping": 0.25, "fieldOfView": 55}])
    top = obj("Top", (0, 12, -3), [{"type": "VirtualCamera", "followOffset": [0, 11, -4.5], "damping": 0.25, "fieldOfView": 55}])
    fz = course.finish_z
    # Far enough out to hold the whole arch and the confetti thrown up from its posts.
    win = obj("Win", (1.5, 5.2, fz + 16), [{"type": "VirtualCamera", "lookAt": ref("FinishLine"), "fieldOfView": 55}])
    rig = obj("CameraRig", None, [{"type": "Dash.CameraController",
                                   "cameras": [ref("CameraRig/Back"), ref("CameraRig/Side"), ref("CameraRig/Top"), ref("CameraRig/Win")]}],
              [back, side, top, win])
    cam = obj("Main Camera", (0, 4, -7), [{"type": "Camera", "orthographic": False, "fieldOfView": 55, "nearClipPlane": 0.1,
                                           "farClipPlane": 300, "backgroundColor": "#BDE0FE"},
                                          {"type": "CameraBrain", "blendTime": 0.8}, common.fit_width()], tag="MainCamera")
    out = [cam, rig]
    if bonus:
        out.append(obj("CrowdGroup", None, [{"type": "CameraTargetGroup"}]))
    return out


def camera_events(course, angles):
    """Triggers that switch the angle when the player passes: at the given fractions of the way,
    the last one the win view just before the finish, so that the camera has blended to it when the
    player goes through and the confetti is thrown. The event path runs beside the lanes."""
    path = obj("Event Path", (-course.width / 2 - 2, 0, 0), [{"type": "BezierPath", "anchors": [[0, 0, 0], [0, 0, round(course.z(), 2)]]}])
    events, trig = [], []
    for i, (frac, angle) in enumerate(angles):
        z = round(course.finish_z * frac, 2) if frac < 1 else round(course.finish_z - WIN_VIEW_LEAD, 2)
        name = "CameraEvent%d" % (i + 1)
        trig.append(trigger_box(name, (0, 0.9, z), [course.width + 4, 2.4, 0.4], [{"type": "Dash.mEventTrigger", "cameraAngle": angle}]))
        events.append({"distance": z, "eventTrigger": ref("PathEvents/" + name), "cameraAngle": angle})
    pe = obj("PathEvents", None, [{"type": "Dash.PathEvents", "path": ref("Event Path"), "evenTriggerPrefab": pf("Dash/CameraEvent"),
                                   "pathEvents": events}], trig)
    return [path, pe]


def lane_points(points):
    """The lane's corners and the points next to them: a point on the straight line between its
    neighbours, away from a corner, changes nothing of the path (its handles lie along that line)
    and only makes the path longer to work out; the points next to a corner stay, so that the
    corner's handles (a share of the distance to its neighbours) keep their length."""
    def corner(i):
        if i == 0 or i == len(points) - 1:
            return True
        a, p, q = points[i - 1], points[i], points[i + 1]
        return abs((p[0] - a[0]) * (q[1] - a[1]) - (p[1] - a[1]) * (q[0] - a[0])) > 1e-9
    corners = [corner(i) for i in range(len(points))]
    keep = [c or (i > 0 and corners[i - 1]) or (i + 1 < len(points) and corners[i + 1]) for i, c in enumerate(corners)]
    return [p for p, k in zip(points, keep) if k]


def lanes(course):
    out = []
    for i, x in enumerate(course.lane_xs()):
        anchors = [[round(x, 3), round(y, 3), round(z, 3)] for z, y in lane_points(course.points)]
        out.append(obj("Lane%d" % (i + 1), None, [{"type": "BezierPath", "anchors": anchors, "autoControlLength": 0.02, "spacing": 0.05}]))
    return out


def confetti(name, pos):
    """A burst of confetti over the finish arch, thrown when the player goes through."""
    return obj(name, pos, [{"type": "Engine.ParticleBurst", "preset": "Confetti", "threeD": True, "playOnEnable": False,
                            "count": 60, "speed": 7, "size": 0.3}])


def finish_line(course):
    fz = course.finish_z
    half = round(course.width / 2 + 0.2, 3)
    bursts = [confetti("ConfettiL", (-half, 2.6, 0)), confetti("ConfettiR", (half, 2.6, 0))]
    return [trigger_box("FinishLine", (0, 0.9, fz + 0.4), [course.width, 1.8, 0.4],
                        [{"type": "Dash.Finish", "confetti": [ref("FinishLine/ConfettiL"), ref("FinishLine/ConfettiR")]}], tag="Finish",
                        children=[mesh("Stripe", "Cube", (0, -0.88, 0), (course.width, 0.05, 0.5), "#1D1D1D")] + bursts),
            mesh("ArchL", "Cube", (-course.width / 2 - 0.2, 1.6, fz + 0.4), (0.3, 3.2, 0.3), "#E63946"),
            mesh("ArchR", "Cube", (course.width / 2 + 0.2, 1.6, fz + 0.4), (0.3, 3.2, 0.3), "#E63946"),
            mesh("ArchTop", "Cube", (0, 3.3, fz + 0.4), (course.width + 0.7, 0.4, 0.3), "#E63946")]


def loader(name="LevelLoader"):
    return obj(name, None, [{"type": "Dash.LevelLoader", "raceScenes": {"first": FIRST_RACE, "last": FIRST_RACE + len(RACES) - 1},
                             "bonusScenes": {"first": FIRST_BONUS, "last": FIRST_BONUS + max(len(BONUS), 1) - 1},
                             "anim": ref("LoaderCanvas/Fade")}])


def loader_canvas():
    """The fade over a scene change (the loader's transition)."""
    return canvas("LoaderCanvas", [ui("Fade", stretch(), [img("#000000", raycast=False), {"type": "Animator", "controller": "anim/dash/Fade"}])],
                  order=50)


# The end panel, in the canvas's units (1080 x 1920 at 9:16; about 1660 tall on a 3:4 tablet and
# 2150 on a 9:20 phone): the title and the home button along the top, the card of the finishing
# order (or of the bonus payout) under them, the buttons along the bottom clear of the banner, and
# the patch ad's place between the card and the buttons, where it covers neither.
CARD_TOP, CARD_H = 290, 580
BUTTONS_TOP = 480  # the top edge of the highest button above the panel's bottom


def hud(bonus):
    """The stage's canvas (the template "Dash/RaceHud" or "Dash/BonusHud"): the hold area, the
    progress strip, the count-in, the tip and the end panel. Its references and bindings are
    paths from the canvas itself."""
    # Hung from its top edge: the leaderboard ends its card under the last row it shows.
    card_rect = rect((0.5, 1), (0, -CARD_TOP), (800, CARD_H), pivot=(0.5, 1))
    card_look = img("#FFFFFF1F", 40, raycast=False, w=800, h=CARD_H)
    places = [ui("Place%d" % (i + 1), rect((0.5, 1), (0, -(20 + 50 + i * 110)), (760, 96))) for i in range(5)]
    board = ui("LeaderBoard", card_rect, [card_look, {"type": "Dash.UILeaderBoard", "leaderInfoPrefab": pf("Dash/LeaderInfo"),
                                                      "infoPlaces": [ref("EndPanel/Panel/LeaderBoard/Place%d" % (i + 1)) for i in range(5)]}],
               places)
    row = lambda name, y, value, size, color: label(name, rect((0.5, 1), (190, y), (300, 100)), value, size, color, True)  # noqa: E731
    caption = lambda name, y, value, size, color: label(name, rect((0.5, 1), (-170, y), (400, 100)), value, size, color, True)  # noqa: E731
    payout = ui("Payout", card_rect, [card_look], [
        label("BonusTitle", rect((0.5, 1), (0, -90), (700, 120)), "奖励关", 80, "#FFD166", True, outline="#1D3557"),
        caption("FinishedLabel", -230, "幸存人数", 52, "#FFFFFF"), row("Finished", -230, "0", 64, "#FFFFFF"),
        caption("LevelLabel", -340, "玩家等级", 52, "#FFFFFF"), row("PlayerLevel", -340, "0", 64, "#FFFFFF"),
        caption("CoinsLabel", -470, "🪙 金币", 60, "#FFD166"),
        label("BonusCoins", rect((0.5, 1), (190, -470), (300, 120)), "0", 80, "#FFD166", True, outline="#1D3557")])
    # Midway between the card's lower edge (H - CARD_TOP - CARD_H above the bottom) and the buttons.
    slot_y = (BUTTONS_TOP - CARD_TOP - CARD_H) / 2
    slot = common.patch_slot(0, (900, 270))
    slot["rect"] = rect((0.5, 0.5), (0, slot_y), (900, 270))
    # Shown behind the patch ad while it is up (UIManager.GameOver), hidden when it is closed.
    ad_bg = ui("AdBg", rect((0.5, 0.5), (0, slot_y), (940, 310)), [img("#0B132BB0", 44, raycast=False, w=940, h=310)], active=False)
    panel_children = [ui("Shade", stretch(), [img("#1D3557E0")]),
                      label("Title", rect((0.5, 1), (0, -190), (440, 130)), "比赛结束", 84, "#FFFFFF", True, outline="#1D3557"),
                      button("Home", rect((0, 1), (150, -190), (220, 110)), "🏠 主页", "#073B4C",
                             [call("EndPanel", "Dash.UILoaderButton", "LoadLevel", 1)], 42, extra=[common.back_key()]),
                      payout if bonus else board, ad_bg, slot]
    # The bonus run has no heat to run again: only the next stage.
    panel_children += [
        button("NextLevel", rect((0.5, 0), (0, 270), (600, 150)), "下一关 ▶", "#06D6A0", [call("EndPanel", "Dash.UILoaderButton", "LoadGame")], 56),
        button("Restart", rect((0.5, 0), (0, 270), (600, 150)), "重新开始 ⟳", "#EF476F", [call("EndPanel", "Dash.UILoaderButton", "Restart")], 56,
               active=not bonus),
        button("RestartForAds", rect((0.5, 0), (0, BUTTONS_TOP - 55), (520, 110)), "▶ 看视频重赛", "#118AB2",
               [call("EndPanel", "Dash.UILoaderButton", "RestartForAds")], 46, active=not bonus),
    ]
    end_panel = ui("EndPanel", stretch(), [{"type": "Animator", "controller": "anim/dash/EndPanel"}, {"type": "Dash.UILoaderButton"}],
                   [ui("Panel", stretch(), [common.banner_strip()], panel_children, active=False)])
    count = ui("CountIn", rect((0.5, 0.5), (0, 560), (600, 300)),
               [txt("", 220, "#FFFFFF", True, outline="#1D3557"), {"type": "Animator", "controller": "anim/dash/CountIn"},
                {"type": "Dash.CountDown", "clips": ["sounds/dash/three", "sounds/dash/two", "sounds/dash/one", "sounds/dash/go"]}])
    hold = ui("HoldArea", stretch(), [img("#FFFFFF00"), {"type": "EventTrigger",
                                                         "onPointerDown": [call("HoldArea", "Dash.PlayerInputUI", "Move", True)],
                                                         "onPointerUp": [call("HoldArea", "Dash.PlayerInputUI", "Move", False)]},
                                      {"type": "Dash.PlayerInputUI"}])
    crowd_tip = label("CrowdTip", rect((0.5, 0.5), (0, 0), (900, 80)), "带领小人们冲过终点", 48, "#1D3557", True)
    crowd_tip["components"].append({"type": "Animator", "controller": "anim/dash/TipFade"})  # gone before the crowd arrives
    strip = ui("HUDPanel", rect((0.5, 1), (0, -150), (860, 24)), [img("#FFFFFFAA", 12, raycast=False, w=860, h=24)],
               [label("Flag", rect((1, 0.5), (30, 0), (60, 60)), "🏁", 48)]) if not bonus else \
        ui("HUDPanel", rect((0.5, 1), (0, -150), (860, 24)), None, [crowd_tip])
    tip = label("Tip", rect((0.5, 0), (0, 260), (900, 90)), "按住屏幕奔跑，松开停下", 50, "#FFFFFF", True, outline="#1D3557")
    tip["components"].append({"type": "Animator", "controller": "anim/dash/TipFade"})  # gone a few seconds into the race
    ui_mgr = {"type": "Dash.UIManager", "restartButton": ref("EndPanel/Panel/Restart"),
              "nextLevelButton": ref("EndPanel/Panel/NextLevel"),
              "restartForAdsButton": ref("EndPanel/Panel/RestartForAds"), "HUDPanel": ref("HUDPanel"),
              "AdBg": ref("EndPanel/Panel/AdBg"), "gameOverAnim": ref("EndPanel"), "trackerPrefab": pf("Dash/Tracker")}
    if bonus:
        ui_mgr.update({"bonusCoins": ref("EndPanel/Panel/Payout/BonusCoins"), "finished": ref("EndPanel/Panel/Payout/Finished"),
                       "playerLevel": ref("EndPanel/Panel/Payout/PlayerLevel")})
    c = canvas("GameCanvas", [hold, strip, tip, count, end_panel])
    c["components"].append(ui_mgr)
    return c


def stage_scene(course, kind, index):
    bonus = kind == "Bonus"
    gm = {"type": "Dash.GameManager", "playerPrefab": pf("Dash/Player"), "enemyPrefab": pf("Dash/Enemy"), "playerBonusPrefab": pf("Dash/BonusCrowd"),
          "soundManager": pf("Dash/SoundManager")}
    if bonus:
        gm["levelType"] = "Bonus"
    objects = [obj("GameManager", None, [gm]), loader()]
    objects += camera_rig(course, bonus)
    objects.append(obj("Light", None, [{"type": "Light", "intensity": 1.0}], rot=(50, -30, 0)))
    objects += lanes(course) + course.objects + course.floor_colliders() + finish_line(course)
    angles = [(0.3, "Side"), (0.55, "Top"), (0.75, "Back"), (1.0, "Win")]
    objects += camera_events(course, angles)
    objects += [obj("EventSystem", None, [{"type": "EventSystem"}]), pf(HUDS[kind]), loader_canvas()]
    return {"objects": objects}


# ------------------------------------------------------------------------------------------------
# Pieces the scenes share. A piece that stands in more than one scene (a row of spike blades, a
# ladder's rungs, the loader's fade) is written once as a template under
# prefabs/Dash/Parts/ and placed by instances that give only its name and its transform: a stage
# file is then a fraction of its size, and loading a stage parses only what is its own (a template
# is parsed once per run). A piece with a reference or a binding stays in its scene, since those
# are paths from the file's own root.

HUDS = {"Race": "Dash/RaceHud", "Bonus": "Dash/BonusHud"}
PARTS_DIR = "content/prefabs/Dash/Parts"
# Placing an instance costs about what parsing a few hundred bytes does (finding the template,
# building from it): smaller pieces (a block of ground, a trigger) stay in the stage file.
MIN_PIECE = 300


def _body(o):
    return {k: v for k, v in o.items() if k not in ("name", "transform")}


def _key(o):
    return json.dumps(_body(o), sort_keys=True, ensure_ascii=False)


def _anchored(o):
    text = json.dumps(o)
    return '"ref"' in text or '"target"' in text


def scene_pieces(objects, keys):
    """Adds the key of every piece in `objects` (and under them) to the set `keys`."""
    for o in objects:
        if "prefab" in o:
            continue
        keys.add(_key(o))
        scene_pieces(o.get("children", []), keys)


def share_pieces(objects, counts, parts):
    out = []
    for o in objects:
        if "prefab" not in o and counts.get(_key(o), 0) > 1 and len(_key(o)) >= MIN_PIECE and not _anchored(o):
            key = _key(o)
            if key not in parts:
                stem = re.sub(r"[0-9_]+$", "", o["name"]).replace(" ", "") or "Piece"
                parts[key] = ("Dash/Parts/%s_%s" % (stem, hashlib.sha1(key.encode("utf-8")).hexdigest()[:8]), dict(_body(o), name=stem))
            inst = {"prefab": parts[key][0], "name": o["name"]}
            if "transform" in o:
                inst["transform"] = o["transform"]
            out.append(inst)
            continue
        if o.get("children"):
            o = dict(o, children=share_pieces(o["children"], counts, parts))
        out.append(o)
    return out


def write_scenes(scenes):
    """Writes the scenes ({file name: scene}) with their shared pieces as template instances."""
    counts, parts = {}, {}  # in how many scenes each piece stands
    for scene in scenes.values():
        keys = set()
        scene_pieces(scene["objects"], keys)
        for k in keys:
            counts[k] = counts.get(k, 0) + 1
    shared = {name: {"objects": share_pieces(scene["objects"], counts, parts)} for name, scene in scenes.items()}
    shutil.rmtree(os.path.join(ROOT, PARTS_DIR), ignore_errors=True)
    for path, piece in sorted(parts.values(), key=lambda p: p[0]):
        write_json("content/prefabs/%s.json" % path, piece)
    for name, scene in shared.items():
        write_json("content/scenes/%s.json" % name, scene)


# ------------------------------------------------------------------------------------------------
# Controllers of the scene pieces.

def fixed_anims():
    ANIMS["Runner"] = runner_controller(False)
    ANIMS["RunnerSmall"] = runner_controller(True)
    ANIMS["Spikes"] = {"parameters": [{"name": "Active", "type": "Bool"}], "layers": [{
        "name": "Base Layer", "defaultState": "Down",
        "states": [{"name": "Down", "clip": clip(0.1, False, [curve("Blades", "active", [(0, False)])])},
                   {"name": "Up", "clip": clip(0.15, False, [curve("Blades", "active", [(0, True)]),
                                                             curve("Blades", "localPosition", [(0, [0, -0.4, 0]), (0.1, [0, 0, 0])])])}],
        "transitions": [{"from": "Down", "to": "Up", "conditions": [{"parameter": "Active", "mode": "If"}]},
                        {"from": "Up", "to": "Down", "conditions": [{"parameter": "Active", "mode": "IfNot"}]}]}]}
    ANIMS["EndPanel"] = {"parameters": [{"name": "Open", "type": "Trigger"}], "layers": [{
        "name": "Base Layer", "defaultState": "Closed",
        "states": [{"name": "Closed", "clip": clip(0.1, False, [curve("Panel", "active", [(0, False)])])},
                   {"name": "Open", "clip": clip(0.3, False, [curve("Panel", "active", [(0, True)]),
                                                              curve("Panel", "localScale", [(0, [0.6, 0.6, 1]), (0.2, [1.05, 1.05, 1]), (0.3, [1, 1, 1])])])}],
        "transitions": [{"from": "Any", "to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}]}]}]}
    ANIMS["Fade"] = {"parameters": [{"name": "Load", "type": "Trigger"}], "layers": [{
        "name": "Base Layer", "defaultState": "In",
        "states": [{"name": "In", "clip": clip(0.4, False, [curve("", "Image.color", [(0, [0, 0, 0, 1]), (0.4, [0, 0, 0, 0])])])},
                   {"name": "Out", "clip": clip(0.45, False, [curve("", "Image.color", [(0, [0, 0, 0, 0]), (0.45, [0, 0, 0, 1])])])}],
        "transitions": [{"from": "Any", "to": "Out", "conditions": [{"parameter": "Load", "mode": "If"}]}]}]}
    count = [(0, "3"), (1, "2"), (2, "1"), (3, "GO!"), (3.8, "")]
    ANIMS["CountIn"] = simple_controller("Count", clip(4.0, False, [
        curve("", "Text.text", count), curve("", "localScale", [(0, [1.4, 1.4, 1]), (0.3, [1, 1, 1]), (1, [1.4, 1.4, 1]), (1.3, [1, 1, 1]),
                                                                   (2, [1.4, 1.4, 1]), (2.3, [1, 1, 1]), (3, [1.6, 1.6, 1]), (3.5, [1, 1, 1])])],
        [{"time": 0.0, "function": "Three"}, {"time": 1.0, "function": "Two"}, {"time": 2.0, "function": "One"}, {"time": 3.0, "function": "Go"}]))
    ANIMS["Shop"] = {"parameters": [{"name": "Swipe", "type": "Trigger"}], "layers": [{
        "name": "Base Layer", "defaultState": "Still",
        "states": [{"name": "Still", "clip": clip(0.1, False, [])},
                   {"name": "Swipe", "clip": clip(0.25, False, [curve("Card", "localScale", [(0, [0.85, 0.85, 1]), (0.25, [1, 1, 1])])])}],
        "transitions": [{"from": "Any", "to": "Swipe", "conditions": [{"parameter": "Swipe", "mode": "If"}]},
                        {"from": "Swipe", "to": "Still", "hasExitTime": True, "exitTime": 1}]}]}
    ANIMS["TipFade"] = simple_controller("Show", clip(9.0, False, [curve("", "active", [(0, True), (9.0, False)])]))
    ANIMS["StrikeThrough"] = simple_controller("Strike", clip(0.4, False, [curve("", "localScale", [(0, [0, 1, 1]), (0.4, [1, 1, 1])])]))
    ANIMS["PreviewSpin"] = simple_controller("Action", clip(6.0, True, [curve("", "localRotation", [(0, [0, 160, 0]), (3, [0, 200, 0]), (6, [0, 160, 0])])]))


# ------------------------------------------------------------------------------------------------
# Templates, data and the home scene.

def prefabs():
    write_json("content/prefabs/Dash/Player.json", runner_prefab("Player"))
    write_json("content/prefabs/Dash/Enemy.json", runner_prefab("Enemy"))
    write_json("content/prefabs/Dash/BonusRunner.json", runner_prefab("Bonus"))
    spawn = [obj("Spawn%d" % (i + 1), (round(((i % 5) - 2) * 0.5, 2), 0, round(CROWD_DEPTH - (i // 5) * 0.8 - (i % 2) * 0.2, 2)))
             for i in range(20)]
    write_json("content/prefabs/Dash/BonusCrowd.json", obj("BonusCrowd", None, [
        {"type": "Dash.BonusCharacterController", "characters": 20, "bonusCharacterPrefab": pf("Dash/BonusRunner"),
         "spawnPoints": [ref("SpawnPoints/Spawn%d" % (i + 1)) for i in range(20)]}], [obj("SpawnPoints", None, None, spawn)]))
    write_json("content/prefabs/Dash/SoundManager.json", obj("DashSoundManager", None, [
        {"type": "Dash.SoundManager", "SFX": ref("SFX"), "Music": ref("Music"), "win": "sounds/ui/win", "lost": "sounds/ui/lose"}], [
        obj("SFX", None, [{"type": "AudioSource", "playOnAwake": False}]),
        obj("Music", None, [{"type": "AudioSource", "playOnAwake": False, "loop": True, "clip": "sounds/music/loop", "volume": 0.5}])]))
    write_json("content/prefabs/Dash/Tracker.json", ui("Tracker", rect((0, 0.3), (0, 0), (44, 44)), [
        {"type": "Image", "color": "#FFFFFF", "raycastTarget": False, "sprite": {"shape": "circle", "size": [64, 64], "fill": "#FFFFFF",
                                                                                  "outline": "#1D3557", "outlineWidth": 6}},
        {"type": "Dash.Tracker"}]))
    write_json("content/prefabs/Dash/Splitter.json", ui("Splitter", rect((1, 0), (0, 0), (8, 0)), [img("#1D3557", raycast=False, w=8, h=40)]))
    write_json("content/prefabs/Dash/CameraEvent.json", trigger_box("CameraEvent", None, [8, 2.4, 0.4], [{"type": "Dash.mEventTrigger"}]))
    row = ui("LeaderInfo", stretch(), [img("#F1FAEE", 30), {"type": "Dash.UILeaderInfo", "mainPanel": ref(""), "placeText": ref("Place"),
                                                         "nameText": ref("Name"), "firstImage": ref("First"), "deadImage": ref("Dead"),
                                                         "lineAnim": ref("Line"),
                                                         "colorSets": {"player": {"panelColor": "#FFD166", "textColor": "#1D3557"},
                                                                       "place": {"panelColor": "#F1FAEE", "textColor": "#1D3557"},
                                                                       "dead": {"panelColor": "#6C757D", "textColor": "#E9ECEF"}}}], [
        label("Place", rect((0, 0.5), (70, 0), (100, 96)), "2", 60, "#1D3557", True),
        ui("First", rect((0, 0.5), (70, 0), (88, 88)), [{"type": "Image", "color": "#FFFFFF", "raycastTarget": False,
                                                        "sprite": {"glyph": "🏆", "font": "emoji", "size": 110}}]),
        ui("Dead", rect((0, 0.5), (70, 0), (88, 88)), [{"type": "Image", "color": "#FFFFFF", "raycastTarget": False,
                                                       "sprite": {"glyph": "💀", "font": "emoji", "size": 110}}], active=False),
        label("Name", rect((0, 0.5), (400, 0), (480, 90)), "", 52, "#1D3557", True, "MiddleLeft"),
        # The strike-through of the eliminated runner's name, clear of the skull.
        ui("Line", rect((0.5, 0.5), (80, 0), (560, 10)), [img("#E63946", raycast=False, w=560, h=10),
                                                         {"type": "Animator", "controller": "anim/dash/StrikeThrough"}], active=False)])
    write_json("content/prefabs/Dash/LeaderInfo.json", row)


def skins():
    for name, cost, pre, body, marker, icon in SKINS:
        rec = {"icon": {"glyph": icon, "font": "emoji", "size": 220}, "cost": cost, "skinMaterial": {"color": body}, "skinColor": marker}
        if pre:
            rec["isPreUnlocked"] = True
        write_json("content/data/dash/Skins/%s.json" % name, rec)
    with open(os.path.join(ROOT, "content/data/dash/Names.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(NAMES))


def home_scene():
    preview = runner_prefab("Player")
    preview["name"] = "Preview"
    preview["components"] = [c for c in preview["components"] if c["type"] in ("Animator", "Dash.CharacterSkin")]
    preview["components"][0]["controller"] = "anim/dash/PreviewSpin"
    preview["children"] = [c for c in preview["children"] if c["name"] == "Body"]
    for c in preview["components"]:
        if c["type"] == "Dash.CharacterSkin":
            c["skinnedMesh"] = ref("Preview/Body")
    preview["transform"] = {"position": [0, -0.8, 0], "rotation": [0, 180, 0]}
    preview.pop("tag", None)
    cam = obj("Main Camera", (0, 0.05, -10.5), [{"type": "Camera", "orthographic": False, "fieldOfView": 50, "backgroundColor": "#BDE0FE"}],
              tag="MainCamera")
    floor = mesh("Podium", "Cylinder", (0, -0.88, 0), (1.9, 0.08, 1.9), "#FFD166")
    shop = ui("Shop", rect((0.5, 0), (0, 540), (1000, 280)), [{"type": "Animator", "controller": "anim/dash/Shop"},
                                                             {"type": "AudioSource", "playOnAwake": False},
                                                             {"type": "Dash.SkinShopManager", "skinHolder": ref("MenuCanvas/Shop/Card"),
                                                              "leftArrow": ref("MenuCanvas/Shop/Left"), "rightArrow": ref("MenuCanvas/Shop/Right"),
                                                              "swipe": "sounds/dash/swipe", "character": ref("Preview")}], [
        ui("Card", rect((0.5, 0.5), (0, 0), (380, 250)), [img("#FFFFFFDD", 40, w=380, h=250),
                                                          {"type": "Button", "onClick": [call("MenuCanvas/Shop/Card", "Dash.UISkinHolder", "Buy")]},
                                                          {"type": "Dash.UISkinHolder", "buy": "sounds/dash/buy", "skinCost": ref("MenuCanvas/Shop/Card/Cost"),
                                                           "skinIcon": ref("MenuCanvas/Shop/Card/Icon"), "skinLock": ref("MenuCanvas/Shop/Card/Lock")}], [
            ui("Icon", rect((0.5, 0.5), (0, 10), (170, 170)), [{"type": "Image", "color": "#FFFFFF", "raycastTarget": False, "preserveAspect": True}]),
            label("Lock", rect((0.5, 0.5), (0, 40), (200, 160)), "🔒", 120),
            label("Cost", rect((0.5, 0), (0, 50), (380, 80)), "0", 56, "#1D3557", True)]),
        button("Left", rect((0.5, 0.5), (-360, 0), (160, 160)), "◀", "#118AB2", [call("MenuCanvas/Shop", "Dash.SkinShopManager", "ChangeSkin", -1)], 70),
        button("Right", rect((0.5, 0.5), (360, 0), (160, 160)), "▶", "#118AB2", [call("MenuCanvas/Shop", "Dash.SkinShopManager", "ChangeSkin", 1)], 70),
        label("ShopTip", rect((0.5, 1), (0, 22), (900, 60)), "点击卡片购买皮肤", 38, "#1D3557", True)])
    coins = ui("Coins", rect((0, 1), (200, -100), (320, 110)), [img("#1D3557CC", 50, raycast=False, w=320, h=110),
                                                               {"type": "Dash.UICoinsDisplay", "coinsText": ref("MenuCanvas/Coins/Value")}], [
        label("Icon", rect((0, 0.5), (60, 0), (90, 90)), "🪙", 64),
        label("Value", rect((0, 0.5), (200, 0), (200, 90)), "0", 56, "#FFD166", True, "MiddleLeft")])
    bar = ui("LevelBar", rect((0.5, 1), (0, -445), (760, 150)), [{"type": "Dash.UIProgressBar", "fillImage": ref("MenuCanvas/LevelBar/Back/Fill"),
                                                                 "currentLevelText": ref("MenuCanvas/LevelBar/Current/Text"),
                                                                 "nextLevelText": ref("MenuCanvas/LevelBar/Next/Text"),
                                                                 "spliterPrefab": pf("Dash/Splitter")}], [
        ui("Back", rect((0.5, 0.5), (0, 0), (520, 44)), [img("#FFFFFF", 22, raycast=False, w=520, h=44)], [
            ui("Fill", stretch(), [{"type": "Image", "color": "#FFFFFF", "raycastTarget": False, "imageType": "Filled", "fillMethod": "Horizontal",
                                    "sprite": {"shape": "roundrect", "size": [520, 44], "radius": 22, "fill": "#06D6A0"}}])]),
        ui("Current", rect((0.5, 0.5), (-330, 0), (120, 120)), [img("#118AB2", 60, raycast=False, w=120, h=120)],
           [label("Text", stretch(), "1", 60, "#FFFFFF", True)]),
        ui("Next", rect((0.5, 0.5), (330, 0), (120, 120)), [img("#ADB5BD", 60, raycast=False, w=120, h=120)],
           [label("Text", stretch(), "2", 60, "#FFFFFF", True)]),
        label("Caption", rect((0.5, 0), (0, -40), (700, 60)), "赢下对决提升等级", 38, "#1D3557", True)])
    name = ui("Name", rect((0.5, 1), (0, -650), (640, 110)), [img("#FFFFFF", 30, w=640, h=110),
                                                             {"type": "InputField", "textComponent": ref("MenuCanvas/Name/Text"),
                                                              "placeholder": ref("MenuCanvas/Name/Placeholder"), "characterLimit": 8,
                                                              "onEndEdit": [call("MenuCanvas/Name", "Dash.PlayerName", "SaveName")]},
                                                             {"type": "Dash.PlayerName", "field": ref("MenuCanvas/Name")}], [
        label("Text", rect((0.5, 0.5), (30, 0), (520, 90)), "", 52, "#1D3557", True),
        label("Placeholder", rect((0.5, 0.5), (30, 0), (520, 90)), "输入你的名字", 46, "#ADB5BD"),
        label("Pen", rect((0, 0.5), (60, 0), (80, 80)), "✏️", 50)])
    title = common.breathing(label("Title", rect((0.5, 1), (70, -275), (600, 140)), "淘汰赛跑", 110, "#FFFFFF", True, outline="#1D3557"))
    picture = common.home_picture("淘汰赛跑", rect((0.5, 1), (-300, -275), (150, 150)), amount=10)
    play = button("Play", rect((0.5, 0), (0, 305), (560, 170)), "开始比赛", "#06D6A0", [call("MenuCanvas/Play", "Dash.UILoaderButton", "LoadGame")], 70,
                  extra=[{"type": "Dash.UILoaderButton"}])
    back = button("ExitToMain", rect((1, 1), (-130, -100), (220, 110)), "返回", "#EF476F", [], 42, extra=[{"type": "ExitToMain"}])
    pri = button("Privacy", rect((0, 0), (130, 240), (220, 90)), "隐私政策", "#073B4C", [], 34)
    age = button("Age", rect((1, 0), (-130, 240), (220, 90)), "适龄提示", "#073B4C", [], 34)
    menu = canvas("MenuCanvas", [title, picture, coins, back, bar, name, shop, play, pri, age])
    common.keep_banner_clear(menu)
    menu["components"].append({"type": "Dash.Menu", "priBtn": ref("MenuCanvas/Privacy"), "ageBtn": ref("MenuCanvas/Age")})
    return {"objects": [cam, obj("Light", None, [{"type": "Light"}], rot=(40, -20, 0)), floor, preview, loader(),
                        obj("EventSystem", None, [{"type": "EventSystem"}]), menu, loader_canvas()]}


def main():
    fixed_anims()
    prefabs()
    skins()
    for kind, path in HUDS.items():
        write_json("content/prefabs/%s.json" % path, hud(kind == "Bonus"))
    scenes = {"DashMainMenu": home_scene()}
    for i, stage in enumerate(RACES):
        course = Course(stage["lanes"], stage["course"], prefix="Race%d_" % (i + 1))
        missing = {"Jump", "Ladder", "Balance", "Wall", "Slide"} - course.features
        if missing:
            raise SystemExit("DashRace%d lacks %s" % (i + 1, sorted(missing)))
        name = "DashRace%d" % (i + 1)
        per_lane, times = {}, []
        for k, x in enumerate(course.lane_xs()):
            flags, t = solve_stage(course, [x])
            per_lane["Lane%d" % (k + 1)] = events_from(flags)
            times.append(t)
        scenes[name] = stage_scene(course, "Race", i)
        write_json("content/data/dash/%s.solution.json" % name, {
            "scene": name, "number": FIRST_RACE + i, "lanes": stage["lanes"], "finishDistance": round(course.finish_d(), 2),
            "plannedTime": [round(t, 2) for t in times], "hold": per_lane})
        print("%s: %d lanes, %.1f m, solved in %s s" % (name, stage["lanes"], course.finish_d(), [round(t, 1) for t in times]))
    for i, stage in enumerate(BONUS):
        course = Course(1, stage["course"], width=3.4, crowd=CROWD_DEPTH, prefix="Bonus%d_" % (i + 1))
        flags, t = solve_stage(course, [-1.0, 0.0, 1.0])
        name = "DashBonus%d" % (i + 1)
        scenes[name] = stage_scene(course, "Bonus", i)
        write_json("content/data/dash/%s.solution.json" % name, {
            "scene": name, "number": FIRST_BONUS + i, "finishDistance": round(course.finish_d(), 2), "plannedTime": round(t, 2),
            "hold": events_from(flags)})
        print("%s: %.1f m, solved in %.1f s" % (name, course.finish_d(), t))
    write_scenes(scenes)
    for name, c in ANIMS.items():
        write_json("content/anim/dash/%s.json" % name, c)
    with open(os.path.join(ROOT, "games/dash/DashStages.h"), "w") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_dash.py with the stage scenes: their numbers and counts.\nnamespace Dash {\n"
                "constexpr int kFirstRaceScene = %d;\nconstexpr int kRaceStages = %d;\nconstexpr int kFirstBonusScene = %d;\n"
                "constexpr int kBonusStages = %d;\n}  // namespace Dash\n" % (FIRST_RACE, len(RACES), FIRST_BONUS, len(BONUS)))


if __name__ == "__main__":
    main()
