#!/usr/bin/env python3
"""Writes Volley's content: the templates (figures, bullet, grenade, explosions, HUD), the home
scene with its chapter menus, and every level scene from the level table in volley_levels.py.

  python3 tools/levels/gen_volley.py            # everything
  python3 tools/levels/gen_volley.py --only Grenade3 VolleyLevel7

World units: the level camera is orthographic with size 9.6 at z = -10, so one world unit is 100
pixels of the 1080 x 1920 virtual screen and the origin is the screen centre. The arena's inner box
is x -4.5..4.5, y -5.5..5.8 (floor top at -5.5), clear of the HUD above and inside the narrowest
screen (1080 x 2340 shows x -4.43..4.43 fully only above... the walls sit at the arena's edge).
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from common import back_key, banner_strip, breathing, call, canvas, home_picture, obj, rect, text, ui, write_json  # noqa: E402
import volley_levels  # noqa: E402

NORMAL_BASE = 401
HOME_SCENE = "VolleyMainMenu"
HOME_NUMBER = 4
MODES = ["GoodPeople", "Grenade", "AvoidPlayer", "Task"]  # unlock order
MODE_TITLES = {"Normal": "普通模式", "GoodPeople": "人质模式", "Grenade": "手雷模式", "AvoidPlayer": "躲避模式", "Task": "任务模式"}
MODE_ICONS = {"Normal": "🎯", "GoodPeople": "🧑", "Grenade": "💣", "AvoidPlayer": "🛡️", "Task": "📋"}
TASK_STAGES = 5
BG = "#1D2B3A"
WALL = "#8D99AE"
WALL_DARK = "#5C677D"
PAD = "#F4A261"

BULLET_MAT = {"friction": 0, "bounciness": 1}
WALL_MAT = {"friction": 0, "bounciness": 1}

# Figure rig, relative to the feet (metres).
LEG_W, LEG_H = 0.13, 0.8
TORSO_W, TORSO_H = 0.36, 0.7
HEAD_R = 0.22
ARM_W, ARM_H = 0.1, 0.58
SHOULDER_Y = LEG_H + TORSO_H - 0.08  # the gun arm's pivot height
ARM_PIVOT_X = 0.2
AIM_RADIUS = 1.2  # how far from the arm the solver and the replays press
# A bullet lives long enough for two or three ricochets across the arena: a planned bank shot
# reaches its target, a shot sprayed anywhere mostly dies out (or comes back at the shooter).
BULLET_LIFE = 1.6


def r3(v):
    return round(v, 4)


def snd(path, volume=None):
    c = {"clip": path}
    return c


def sprite_renderer(spr, order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": spr, "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def rect_sprite(w, h, fill, radius=None, outline=None, outline_width=0):
    s = {"shape": "roundrect" if radius else "rect", "size": [max(2, round(w * 100)), max(2, round(h * 100))], "fill": fill}
    if radius:
        s["radius"] = radius
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = outline_width
    return s


def circle_sprite(r, fill, outline=None, width=0):
    s = {"shape": "circle", "size": [round(2 * r * 100), round(2 * r * 100)], "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    return s


def glyph_sprite(ch, size_units):
    return {"glyph": ch, "font": "emoji", "size": round(size_units * 100)}


# ------------------------------------------------------------------------------------------------
# Templates.

def limb(name, pos, size, colour, tag, joint_anchor=None, circle=False, blood=False, order=2):
    comps = [
        {"type": "Rigidbody2D", "mass": 1, "angularDrag": 0.5},
        ({"type": "CircleCollider2D", "radius": size[0]} if circle else {"type": "BoxCollider2D", "size": [size[0], size[1]]}),
        sprite_renderer(circle_sprite(size[0], colour, "#1B1B1B", 4) if circle else rect_sprite(size[0], size[1], colour, 12, "#1B1B1B", 4),
                        order),
        {"type": "GameVolley.BodyPart"},
    ]
    if joint_anchor is not None:
        comps.append({"type": "HingeJoint2D", "connectedBody": {"ref": "Torso"}, "anchor": list(joint_anchor), "useLimits": True,
                      "limits": {"min": 0, "max": 0}})
    children = []
    if blood:
        children.append(obj("Blood", position=[0, 0, -0.1], active=False,
                            components=[sprite_renderer(glyph_sprite("💥", 0.6), order + 3)]))
        comps[3]["blood"] = {"ref": name + "/Blood"}
    return obj(name, position=[r3(pos[0]), r3(pos[1]), 0], tag=tag, components=comps, children=children or None)


def figure_limbs(tag, body, skin, face):
    """The six limbs of a standing figure (feet at the origin)."""
    legs_y = LEG_H / 2
    torso_y = LEG_H + TORSO_H / 2
    head_y = LEG_H + TORSO_H + HEAD_R - 0.02
    arm_y = LEG_H + TORSO_H - 0.06 - ARM_H / 2
    arm_x = TORSO_W / 2 + ARM_W / 2 + 0.025
    limbs = [
        limb("Torso", (0, torso_y), (TORSO_W, TORSO_H), body, tag, blood=True),
        limb("Head", (0, head_y), (HEAD_R, HEAD_R), skin, tag, joint_anchor=(0, -HEAD_R + 0.02), circle=True, blood=True),
        limb("LegL", (-0.09, legs_y), (LEG_W, LEG_H), body, tag, joint_anchor=(0, LEG_H / 2 - 0.03)),
        limb("LegR", (0.09, legs_y), (LEG_W, LEG_H), body, tag, joint_anchor=(0, LEG_H / 2 - 0.03)),
        limb("ArmL", (-arm_x, arm_y), (ARM_W, ARM_H), skin, tag, joint_anchor=(0, ARM_H / 2 - 0.03)),
    ]
    limbs[1]["children"] = (limbs[1].get("children") or []) + [
        obj("Face", position=[0, 0, -0.05], components=[sprite_renderer(glyph_sprite(face, 0.4), 4)])]
    return limbs


def ragdoll_fields(names, screams):
    return {"hingeJoints2D": [{"ref": n} for n in names if n != "Torso"],
            "bodyParts": [{"ref": n} for n in names],
            "deathScream": [snd(s) for s in screams]}


def enemy_template(tag, handler, body, skin, face, extra_arm=True):
    limbs = figure_limbs(tag, body, skin, face)
    arm_y = LEG_H + TORSO_H - 0.06 - ARM_H / 2
    arm_x = TORSO_W / 2 + ARM_W / 2 + 0.025
    limbs.append(limb("ArmR", (arm_x, arm_y), (ARM_W, ARM_H), skin, tag, joint_anchor=(0, ARM_H / 2 - 0.03)))
    names = [l["name"] for l in limbs]
    comps = [dict({"type": handler}, **ragdoll_fields(names, ["sounds/volley/scream1", "sounds/volley/scream2"])),
             {"type": "AudioSource", "playOnAwake": False, "outputAudioMixerGroup": {"mixer": "Volley", "group": "SFX"}}]
    return {"name": tag, "components": comps, "children": limbs}


def player_template(grenade=False):
    tag = "Player"
    limbs = figure_limbs(tag, "#2A9D8F", "#F1C27D", "😎")
    names = [l["name"] for l in limbs]
    # The gun arm: a plain transform on the torso (no collider), turned towards the pointer.
    torso_y = LEG_H + TORSO_H / 2
    arm = obj("RightArm", position=[ARM_PIVOT_X, r3(SHOULDER_Y - torso_y), 0], children=[
        obj("Sleeve", position=[0.3, 0, 0], components=[sprite_renderer(rect_sprite(0.6, ARM_W, "#F1C27D", 10, "#1B1B1B", 4), 5)]),
        obj("Gun", position=[0.68, 0.03, 0], components=[sprite_renderer(
            glyph_sprite("💣", 0.34) if grenade else rect_sprite(0.34, 0.14, "#343A40", 6, "#111111", 3), 6)]),
        obj("FirePoint", position=[1.0, 0, 0]),
        obj("Aiming Line", active=False, components=[{
            "type": "LineRenderer", "useWorldSpace": False,
            "positions": [[0.95, 0, 0], [0.1 if grenade else 6.0, 0, 1]],
            "startWidth": 0.06, "endWidth": 0.02 if not grenade else 0.12,
            "startColor": "#FFFFFFCC", "endColor": "#FFFFFF22", "sortingOrder": 8}]),
    ])
    for l in limbs:
        if l["name"] == "Torso":
            l["children"] = (l.get("children") or []) + [arm]
    aim = {"type": "GameVolley.PlayerAim", "rightArm": {"ref": "Torso/RightArm"}, "firePoint": {"ref": "Torso/RightArm/FirePoint"},
           "lineRenederer": {"ref": "Torso/RightArm/Aiming Line"},
           "bulletPrefab": {"prefab": "Volley/Grenade" if grenade else "Volley/Bullet"}}
    comps = [aim, dict({"type": "GameVolley.PlayerByHit"}, **ragdoll_fields(names, ["sounds/volley/scream1"])),
             {"type": "AudioSource", "playOnAwake": False, "outputAudioMixerGroup": {"mixer": "Volley", "group": "SFX"}}]
    player = {"name": "Player", "components": comps, "children": limbs}
    if grenade:
        # The thrower is known by its parent's name; references inside start from the new root.
        prefix_all_refs(player, "Player/")
        return {"name": "EsentialsGrenade", "children": [player]}
    return player


def prefix_all_refs(o, prefix):
    def fix(v):
        if isinstance(v, dict):
            if set(v) == {"ref"}:
                return {"ref": prefix + v["ref"]}
            return {k: fix(x) for k, x in v.items()}
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v
    for c in o.get("components", []):
        for k in list(c):
            c[k] = fix(c[k])
    for ch in o.get("children", []) or []:
        prefix_all_refs(ch, prefix)


def bullet_template():
    return {"name": "Bullet", "tag": "Bullet", "components": [
        {"type": "Rigidbody2D", "mass": 0.2, "gravityScale": 0, "collisionDetectionMode": "Continuous", "angularDrag": 0,
         "constraints": "FreezeRotation"},
        {"type": "CircleCollider2D", "radius": 0.12, "sharedMaterial": BULLET_MAT},
        {"type": "GameVolley.Bullet", "speed": 15, "impactForce": 15, "shootSound": snd("sounds/volley/shoot"),
         "reflectSound": [snd("sounds/volley/ricochet1"), snd("sounds/volley/ricochet2")]},
        {"type": "AudioSource", "playOnAwake": False, "outputAudioMixerGroup": {"mixer": "Volley", "group": "SFX"}},
        {"type": "GameVolley.DestroyOverTime", "lifeTime": BULLET_LIFE},
        sprite_renderer(circle_sprite(0.13, "#FFD166", "#E76F51", 4), 9),
    ], "children": [
        obj("Hit", components=[{"type": "CircleCollider2D", "radius": 0.2, "isTrigger": True}]),
    ]}


def grenade_template():
    return {"name": "Grenade", "tag": "Bullet", "components": [
        {"type": "Rigidbody2D", "mass": 0.5, "gravityScale": 1, "collisionDetectionMode": "Continuous", "angularDrag": 0.5},
        {"type": "CircleCollider2D", "radius": 0.17, "sharedMaterial": {"friction": 0.6, "bounciness": 0.3}},
        {"type": "GameVolley.Grenade", "destroyEffect": {"prefab": "Volley/ExplosionGrenade"}},
        sprite_renderer(glyph_sprite("💣", 0.42), 9),
    ]}


def explosion_template(grenade):
    kind = "GameVolley.ExplosionGrenade" if grenade else "GameVolley.Explosion"
    return {"name": "Explosion", "components": [
        {"type": kind, "power": 100, "radius": 1.8 if grenade else 2.4},
        {"type": "GameVolley.DestroyOverTime", "lifeTime": 0.8},
        {"type": "AudioSource", "clip": snd("sounds/volley/boom"), "playOnAwake": True,
         "outputAudioMixerGroup": {"mixer": "Volley", "group": "SFX"}},
        sprite_renderer(glyph_sprite("💥", 2.4), 12),
    ]}


def shards_template():
    return {"name": "Shards", "components": [
        {"type": "GameVolley.DestroyOverTime", "lifeTime": 0.6},
        {"type": "AudioSource", "clip": snd("sounds/volley/glass"), "playOnAwake": True,
         "outputAudioMixerGroup": {"mixer": "Volley", "group": "SFX"}},
        sprite_renderer(glyph_sprite("✨", 1.0), 12),
    ]}


def link_template():
    return {"name": "Link", "components": [
        {"type": "Rigidbody2D", "mass": 0.15, "angularDrag": 0.5},
        {"type": "BoxCollider2D", "size": [0.12, 0.3]},
        {"type": "HingeJoint2D", "anchor": [0, 0.17]},
        {"type": "GameVolley.DestroyByImpact", "impactRezistence": 3},
        sprite_renderer(rect_sprite(0.12, 0.3, "#B08968", 6), 3),
    ]}


def icon_template(golden):
    name = "goldBullet" if golden else "Bullet"
    glyph = "🟡" if golden else "⚪"
    return {"name": name, "rect": {"sizeDelta": [70, 70]}, "components": [
        {"type": "Image", "sprite": glyph_sprite(glyph, 0.7), "raycastTarget": False}]}


# UI pieces ------------------------------------------------------------------------------------

def img(fill, radius=0, raycast=True, outline=None):
    spr = {"shape": "roundrect" if radius else "rect", "size": [200, 200], "fill": fill}
    if radius:
        spr["radius"] = radius
    if outline:
        spr["outline"] = outline
        spr["outlineWidth"] = 6
    c = {"type": "Image", "sprite": spr}
    if not raycast:
        c["raycastTarget"] = False
    return c


def glyph_image(ch, size_px, raycast=False):
    c = {"type": "Image", "sprite": {"glyph": ch, "font": "emoji", "size": size_px}, "preserveAspect": True}
    if not raycast:
        c["raycastTarget"] = False
    return c


def btn(name, r, label, colour, calls, size=48, extra=None, children=None, active=None, click=True):
    comps = [img(colour, 40), {"type": "Button", "onClick": calls}]
    if click:
        comps.append({"type": "AudioSource", "clip": snd("sounds/ui/click"), "playOnAwake": False})
    if extra:
        comps += extra
    kids = [text("Text", rect(size=r["sizeDelta"]), label, size, "#FFFFFF", bold=True)]
    if children:
        kids += children
    o = ui(name, r, comps, kids, active=active)
    return o


def dim(name, children, active=False, alpha="CC"):
    return ui(name, rect(stretch=True), [img("#000000" + alpha)], children, active=active)


def card(children, size=(860, 1000), pos=(0, 0), colour="#FFF8E7"):
    return ui("Card", rect(pos=pos, size=size), [img(colour, 60, outline="#264653")], children)


def star_row(name, y, lit, size=130):
    kids = []
    for i in range(3):
        x = (i - 1) * 170
        kids.append(ui("Slot%d" % (i + 1), rect(pos=(x, 0), size=(size, size)), [dict(glyph_image("⭐", size), color="#26465340")]))
        kids.append(ui("Star%d" % (i + 1), rect(pos=(x, 0), size=(size, size)), [glyph_image("⭐", size)], active=False if not lit else None))
    return ui(name, rect(pos=(0, y), size=(600, size)), None, kids)


def hud_template():
    results = ["😵", "🙂", "😀", "🤩"]
    mode_pics = [MODE_ICONS[m] for m in MODES]
    # Across the whole width on any screen, so its corner buttons stay on a narrow one.
    top_rect = {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -95], "sizeDelta": [0, 190]}
    top = ui("TopBar", top_rect, [img("#0D1B2A", raycast=True)], [
        text("LevelText", rect(pos=(0, 20), size=(600, 90)), "关卡 1", 60, "#FFD166", bold=True),
        btn("HomeButton", rect(anchor=(0, 0.5), pos=(110, 0), size=(160, 120)), "🏠", "#3A86FF",
            [call("HUD", "GameVolley.LevelLoader", "LoadScene", HOME_NUMBER)], size=56),
        btn("RestartButton", rect(anchor=(1, 0.5), pos=(-110, 0), size=(160, 120)), "🔄", "#FB8500",
            [call("HUD", "GameVolley.LevelLoader", "Reload")], size=56),
    ])
    bar = ui("BulletBar", rect(anchor=(0.5, 1), pos=(0, -245), size=(900, 80)), [
        {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter"},
        {"type": "GameVolley.UIBulletBar", "bulletUIPrefab": {"prefab": "Volley/BulletIcon"},
         "goldenBulletUIPrefab": {"prefab": "Volley/GoldBulletIcon"}}])
    # What the level asks, in the free band under the arena's floor (clear of the play on every screen).
    task = text("TaskText", rect(anchor=(0.5, 0), pos=(0, 230), size=(1000, 120)), "", 50, "#E0E1DD", bold=True)
    hud = ui("HUDPanel", rect(stretch=True), None, [top, bar, task])

    win = dim("WinPanel", [card([
        text("Title", rect(pos=(0, 380), size=(760, 130)), "过关！", 96, "#E76F51", bold=True),
        ui("WinImage", rect(pos=(0, 170), size=(260, 260)), [glyph_image(results[3], 240)]),
        star_row("Stars", -40, False),
        btn("NextButton", rect(pos=(0, -210), size=(520, 130)), "下一关", "#2A9D8F", [call("HUD", "GameVolley.LevelLoader", "LoadeNext")]),
        btn("ReplayButton", rect(pos=(-135, -370), size=(250, 120)), "重玩", "#F4A261",
            [call("HUD", "GameVolley.LevelLoader", "FinishReload")], size=44),
        btn("HomeButton", rect(pos=(135, -370), size=(250, 120)), "主页", "#3A86FF",
            [call("HUD", "GameVolley.LevelLoader", "LoadScene", HOME_NUMBER)], size=44, extra=[back_key()]),
    ])], alpha="B0")
    win["components"].append({"type": "AudioSource", "clip": snd("sounds/ui/win"), "playOnAwake": True})
    lost = dim("LostPanel", [card([
        text("Title", rect(pos=(0, 300), size=(760, 130)), "失败了", 96, "#E63946", bold=True),
        ui("Face", rect(pos=(0, 90), size=(240, 240)), [glyph_image("😵", 220)]),
        btn("RetryButton", rect(pos=(0, -130), size=(520, 130)), "再试一次", "#2A9D8F", [call("HUD", "GameVolley.LevelLoader", "Reload")]),
        btn("HomeButton", rect(pos=(0, -290), size=(520, 120)), "主页", "#3A86FF",
            [call("HUD", "GameVolley.LevelLoader", "LoadScene", HOME_NUMBER)], size=44, extra=[back_key()]),
    ], size=(860, 860))], alpha="B0")
    lost["components"].append({"type": "AudioSource", "clip": snd("sounds/ui/lose"), "playOnAwake": True})
    task_next = dim("TaskNextPanel", [card([
        text("Title", rect(pos=(0, 230), size=(760, 120)), "阶段完成", 84, "#2A9D8F", bold=True),
        text("StageText", rect(pos=(0, 60), size=(600, 160)), "1/5", 120, "#264653", bold=True),
        btn("NextStageButton", rect(pos=(0, -170), size=(520, 130)), "下一阶段", "#2A9D8F", [call("HUD", "GameVolley.VolleyHud", "TaskNext")]),
    ], size=(860, 700))], alpha="A0")
    new_mode = dim("NewModeLock", [card([
        text("Title", rect(pos=(0, 330), size=(780, 120)), "新模式抢先玩", 80, "#E76F51", bold=True),
        ui("NewModeImg", rect(pos=(0, 110), size=(280, 280)), [glyph_image(mode_pics[0], 260)]),
        text("Hint", rect(pos=(0, -80), size=(780, 90)), "看完视频立即解锁，再送 5 点体力", 40, "#264653"),
        btn("FreeButton", rect(pos=(0, -220), size=(560, 130)), "▶ 看视频解锁", "#E76F51",
            [call("HUD", "GameVolley.UIManager", "OnFreeModeButtonClick")]),
        btn("CloseButton", rect(pos=(0, -370), size=(400, 110)), "以后再说", "#8D99AE", [call("HUD/NewModeLock/Card/CloseButton", "PanelClose", "Close")],
            size=40, extra=[{"type": "PanelClose", "target": {"ref": "NewModeLock"}}]),
    ])], alpha="B0")
    add = add_strength_panel("HUD")
    root = {"name": "HUD", "rect": {}, "components": [
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "GameVolley.UIManager",
         "stars": [{"ref": "WinPanel/Card/Stars/Star%d" % i} for i in (1, 2, 3)],
         "winPanel": {"ref": "WinPanel"}, "lostPanel": {"ref": "LostPanel"}, "HUDPanel": {"ref": "HUDPanel"},
         "TaskNextPanel": {"ref": "TaskNextPanel"}, "taskNextLevelText": {"ref": "TaskNextPanel/Card/StageText"},
         "newModelCloseButton": {"ref": "NewModeLock/Card/CloseButton"}, "winImage": {"ref": "WinPanel/Card/WinImage"},
         "resluteSpr": [glyph_sprite_px(r, 240) for r in results], "NewModeLock": {"ref": "NewModeLock"},
         "NewModeImg": {"ref": "NewModeLock/Card/NewModeImg"}, "NewModeBgs": [glyph_sprite_px(m, 260) for m in mode_pics],
         "AddStrengthPanel": {"ref": "AddStrengthPanel"}},
        dict({"type": "GameVolley.LevelLoader"}, **volley_levels.level_counts()),
        {"type": "GameVolley.VolleyHud", "levelText": {"ref": "HUDPanel/TopBar/LevelText"}, "taskText": {"ref": "HUDPanel/TaskText"}},
    ], "children": [hud, win, lost, task_next, new_mode, add]}
    return fix_template_refs(root)


def glyph_sprite_px(ch, px):
    return {"glyph": ch, "font": "emoji", "size": px}


def add_strength_panel(root_path):
    close_path = root_path + "/AddStrengthPanel/Card/CloseButton" if root_path else "AddStrengthPanel/Card/CloseButton"
    return dim("AddStrengthPanel", [card([
        text("Title", rect(pos=(0, 260), size=(760, 120)), "体力不足", 84, "#E63946", bold=True),
        ui("Bolt", rect(pos=(0, 80), size=(200, 200)), [glyph_image("⚡", 190)]),
        text("Hint", rect(pos=(0, -60), size=(760, 80)), "每 15 分钟恢复 1 点，看视频立得 5 点", 40, "#264653"),
        btn("VideoButton", rect(pos=(0, -190), size=(560, 130)), "▶ 看视频 +5", "#2A9D8F",
            [call(root_path + "/AddStrengthPanel" if root_path else "AddStrengthPanel", "GameVolley.AddStrength", "OnVideoButtonClick")]),
        btn("CloseButton", rect(pos=(0, -340), size=(400, 110)), "关闭", "#8D99AE", [call(close_path, "PanelClose", "Close")], size=40,
            extra=[{"type": "PanelClose", "target": {"ref": "AddStrengthPanel" if not root_path else "AddStrengthPanel"}}]),
    ], size=(860, 860))], alpha="B0") | {"components": [img("#000000B0"), {"type": "GameVolley.AddStrength"}]}


def fix_template_refs(root):
    """Bindings inside a template are written with the template root's name first ("HUD/...");
    inside the template they resolve from its root, so the first part is dropped."""
    name = root["name"]

    def walk(o):
        for c in o.get("components", []):
            for k, v in list(c.items()):
                if k == "onClick":
                    for b in v:
                        t = b["target"]
                        b["target"] = "." if t == name else (t[len(name) + 1:] if t.startswith(name + "/") else t)
        for ch in o.get("children", []) or []:
            walk(ch)
    walk(root)
    return root


# ------------------------------------------------------------------------------------------------
# Level scenes.

def wall(name, x, y, w, h, rot=0, colour=WALL, material=WALL_MAT):
    o = obj(name, position=[r3(x), r3(y), 0], rotation=[0, 0, rot] if rot else None, scale=[r3(w), r3(h), 1],
            components=[sprite_renderer(rect_sprite(1, 1, colour), 0), {"type": "BoxCollider2D", "size": [1, 1], "sharedMaterial": material}])
    return o


def arena():
    return [
        wall("Floor", 0, -5.7, 9.8, 0.4, colour=WALL_DARK),
        wall("Ceiling", 0, 6.0, 9.8, 0.4, colour=WALL_DARK),
        wall("WallL", -4.7, 0.15, 0.4, 12.1, colour=WALL_DARK),
        wall("WallR", 4.7, 0.15, 0.4, 12.1, colour=WALL_DARK),
    ]


def element(e, i):
    """One entry of a level's layout table -> scene objects."""
    kind = e[0]
    n = "%s%d" % (kind.capitalize(), i)
    if kind == "wall":
        _, x, y, w, h, *rest = e
        return [wall(n, x, y, w, h, rest[0] if rest else 0)]
    if kind == "pad":  # a platform figures stand on
        _, x, y, w = e
        return [wall(n, x, y - 0.15, w, 0.3, colour=PAD)]
    if kind in ("enemy", "hostage"):
        _, x, y = e
        return [{"prefab": "Volley/Enemy" if kind == "enemy" else "Volley/Hostage", "name": n, "transform": {"position": [x, y, 0]}}]
    if kind == "crate":  # a loose heavy box
        _, x, y, s = e
        return [obj(n, position=[x, y + s / 2, 0], components=[
            {"type": "Rigidbody2D", "mass": 4}, {"type": "BoxCollider2D", "size": [s, s]},
            sprite_renderer(rect_sprite(s, s, "#B08968", 10, "#6F4E37", 6), 1),
            {"type": "GameVolley.SoundInImpact", "sounds": snd("sounds/volley/thud")},
            {"type": "AudioSource", "playOnAwake": False, "outputAudioMixerGroup": {"mixer": "Volley", "group": "SFX"}}])]
    if kind == "barrel":  # explodes when hit hard
        _, x, y = e
        return [obj(n, position=[x, y + 0.4, 0], components=[
            {"type": "BoxCollider2D", "size": [0.6, 0.8]},
            sprite_renderer(rect_sprite(0.6, 0.8, "#D62828", 14, "#6A040F", 6), 1),
            {"type": "GameVolley.DestroyByImpact", "impactRezistence": 3, "destroyEffect": {"prefab": "Volley/Explosion"}}],
            children=[obj("Sign", position=[0, 0, -0.05], components=[sprite_renderer(glyph_sprite("☢️", 0.4), 2)])])]
    if kind == "glass":  # breaks when hit hard
        _, x, y, w, h = e
        return [obj(n, position=[x, y, 0], scale=[w, h, 1], components=[
            {"type": "BoxCollider2D", "size": [1, 1], "sharedMaterial": WALL_MAT},
            sprite_renderer(rect_sprite(1, 1, "#A8DADCAA"), 1),
            {"type": "GameVolley.DestroyByImpact", "impactRezistence": 3, "destroyEffect": {"prefab": "Volley/Shards"}}])]
    if kind == "switch":  # a button that removes the named objects
        _, x, y, rot, targets = e
        comp = {"type": "GameVolley.ButtonSwith", "isActive": True, "switcher": {"ref": targets[0]}}
        if len(targets) > 1:
            comp["switcher2"] = {"ref": targets[1]}
        return [obj(n, position=[x, y, 0], rotation=[0, 0, rot], components=[
            {"type": "BoxCollider2D", "size": [0.7, 0.25], "sharedMaterial": WALL_MAT},
            sprite_renderer(rect_sprite(0.7, 0.25, "#FFB703", 8, "#FB8500", 5), 2), comp])]
    if kind in ("switch2", "switch3"):  # a button that shows a hidden box / sets off a barrel
        _, x, y, rot, target = e
        comp = {"type": "GameVolley.ButtonSwith2" if kind == "switch2" else "GameVolley.ButtonSwith3", "isActive": True,
                "switcher": {"ref": target}}
        colour, rim = ("#8AC926", "#4F772D") if kind == "switch2" else ("#FF595E", "#9D0208")
        return [obj(n, position=[x, y, 0], rotation=[0, 0, rot], components=[
            {"type": "BoxCollider2D", "size": [0.7, 0.25], "sharedMaterial": WALL_MAT},
            sprite_renderer(rect_sprite(0.7, 0.25, colour, 8, rim, 5), 2), comp])]
    if kind == "hidden":  # a heavy box that appears (and falls) when its switch is hit
        _, x, y, s = e
        return [obj(n, position=[x, y + s / 2, 0], active=False, components=[
            {"type": "Rigidbody2D", "mass": 4}, {"type": "BoxCollider2D", "size": [s, s]},
            sprite_renderer(rect_sprite(s, s, "#B08968", 10, "#6F4E37", 6), 1)],
            children=[obj("Sign", position=[0, 0, -0.05], components=[sprite_renderer(glyph_sprite("🪨", 0.45), 2)])])]
    if kind == "rope":  # a crate hanging from the ceiling by a chain of links
        _, x, top, length, s = e
        crate_y = top - length - s / 2
        return [
            obj(n + "Anchor", position=[x, top, 0], components=[
                {"type": "Rigidbody2D", "bodyType": "Static"},
                sprite_renderer(circle_sprite(0.12, "#495057"), 3)]),
            obj(n + "Crate", position=[x, crate_y, 0], components=[
                {"type": "Rigidbody2D", "mass": 4},
                {"type": "BoxCollider2D", "size": [s, s]},
                {"type": "HingeJoint2D", "anchor": [0, s / 2]},
                sprite_renderer(rect_sprite(s, s, "#B08968", 10, "#6F4E37", 6), 1)]),
            obj(n, position=[x, top, 0], components=[
                {"type": "GameVolley.Rope", "chainPrefab": {"prefab": "Volley/Link"}, "firstChain": {"ref": n + "Anchor"},
                 "connectedBody": {"ref": n + "Crate"}, "chainCount": max(2, int(round(length / 0.32))), "line": {"ref": n}},
                {"type": "LineRenderer", "startWidth": 0.06, "endWidth": 0.06, "startColor": "#6F4E37", "endColor": "#6F4E37",
                 "sortingOrder": 2}]),
        ]
    if kind == "block":  # a body the finger drags away
        _, x, y, w, h = e
        return [obj(n, position=[x, y, 0], components=[
            {"type": "Rigidbody2D", "mass": 3, "gravityScale": 0, "constraints": "FreezeRotation", "drag": 8},
            {"type": "BoxCollider2D", "size": [w, h], "sharedMaterial": WALL_MAT},
            sprite_renderer(rect_sprite(w, h, "#6D597A", 12, "#355070", 6), 1),
            {"type": "GameVolley.MoveBody"}],
            children=[obj("Hand", position=[0, 0, -0.05], components=[sprite_renderer(glyph_sprite("✋", 0.5), 2)])])]
    raise ValueError("unknown element " + repr(e))


def level_scene(lv):
    """lv: a dict from volley_levels: mode, level, stage, dificulty, player (x, y), elements, task."""
    grenade = lv["mode"] == "Grenade"
    px, py = lv["player"]
    player = {"prefab": "Volley/PlayerGrenade" if grenade else "Volley/Player", "transform": {"position": [px, py, 0]}}
    aim = "EsentialsGrenade/Player" if grenade else "Player"
    objects = [
        common.camera(BG),
        common.event_system(),
        obj("GameManager", components=[
            {"type": "GameVolley.GameManager", "dificulty": lv["dificulty"], "levelID": lv["level"]},
            dict({"type": "GameVolley.LevelInfo", "task": lv["task"]}, **({"mode": lv["mode"]} if lv["mode"] != "Normal" else {}))]),
        {"prefab": "Volley/HUD"},
        obj("TouchArea", components=[{"type": "GameVolley.ShootInput",
                                      "onPress": [call(aim, "GameVolley.PlayerAim", "HandleAimingInput", True),
                                                  call(aim, "GameVolley.PlayerAim", "DrawAimingLine", True)],
                                      "onRelease": [call(aim, "GameVolley.PlayerAim", "Shoot"),
                                                    call(aim, "GameVolley.PlayerAim", "HandleAimingInput", False),
                                                    call(aim, "GameVolley.PlayerAim", "DrawAimingLine", False)]}]),
        player,
    ] + arena()
    for i, e in enumerate(lv["elements"], 1):
        objects += element(e, i)
    return {"objects": objects}


def scene_name(lv):
    if lv["mode"] == "Normal":
        return "VolleyLevel%d" % lv["level"]
    if lv["mode"] == "Task" and lv["stage"] > 1:
        return "Task%d-%d" % (lv["level"], lv["stage"])
    return "%s%d" % (lv["mode"], lv["level"])


# ------------------------------------------------------------------------------------------------
# The home scene.

def level_button(i, mode):
    stars = [ui("Star%d" % k, rect(pos=((k - 2) * 52, -58), size=(50, 50)), [glyph_image("⭐", 48)]) for k in (1, 2, 3)]
    unlocked = ui("Unlocked", rect(size=(170, 170)), [img("#FFD166", 36, outline="#E76F51"), {"type": "Button", "onClick": [
        {"target": "LevelButton%d" % i, "component": "GameVolley.LevelButton", "method": "PlayLevel"}]}], [
        text("Number", rect(pos=(0, 16), size=(170, 100)), "1", 60, "#264653", bold=True)] + stars)
    locked = ui("Locked", rect(size=(170, 170)), [img("#5C677D", 36)], [
        ui("Lock", rect(size=(90, 90)), [glyph_image("🔒", 80)])], active=False)
    return ui("LevelButton%d" % i, rect(size=(170, 170)), [{"type": "GameVolley.LevelButton", "unlocked": {"ref": "Unlocked"},
                                                            "locked": {"ref": "Locked"}, "stars": [{"ref": "Unlocked/Star%d" % k} for k in (1, 2, 3)],
                                                            "levelText": {"ref": "Unlocked/Number"}}], [unlocked, locked])


def chapters_panel(mode, count, panel_path):
    per_page = 20
    pages = []
    first = NORMAL_BASE if mode == "Normal" else 1
    n_pages = max(1, math.ceil(count / per_page))
    for p in range(n_pages):
        n = min(per_page, count - p * per_page)
        buttons = [level_button(i + 1, mode) for i in range(n)]
        pages.append(ui("Page%d" % (p + 1), rect(size=(960, 1100)), [
            {"type": "GameVolley.Chapter", "beginWithLevel": first + p * per_page},
            {"type": "GridLayoutGroup", "cellSize": [170, 170], "spacing": [46, 48], "constraint": "FixedColumnCount", "constraintCount": 4,
             "childAlignment": "UpperCenter"}], buttons))
    # Level buttons refer to their own children; made relative after the tree is placed.
    prefix_refs(pages, panel_path + "/Viewport/ChapterList")
    name = {"Normal": "NormalChapters", "GoodPeople": "GoodPeopleChapters", "Grenade": "GrenadeChapters",
            "AvoidPlayer": "AvoidPlayerChapters", "Task": "TaskChapters"}[mode]
    # The pages sit 1400 apart; the viewport shows one and clips its neighbours.
    view = ui("Viewport", rect(pos=(0, -60), size=(1000, 1160)), [{"type": "RectMask2D"}], [
        ui("ChapterList", rect(size=(960, 1100)), None, pages)])
    return ui(name, rect(stretch=True), [img(BG), banner_strip(), {"type": "GameVolley.UIChapters",
                                                   "chapters": [{"ref": panel_path + "/Viewport/ChapterList/Page%d" % (p + 1)} for p in range(n_pages)],
                                                   "chapterList": {"ref": panel_path + "/Viewport/ChapterList"}}], [
        text("Title", rect(anchor=(0.5, 1), pos=(0, -240), size=(900, 110)), MODE_ICONS[mode] + " " + MODE_TITLES[mode], 72, "#FFD166", bold=True),
        view,
        btn("UpButton", rect(anchor=(0.5, 0), pos=(-200, 260), size=(180, 120)), "▲", "#3A86FF",
            [call(panel_path, "GameVolley.UIChapters", "MoveUp")], size=56),
        btn("DownButton", rect(anchor=(0.5, 0), pos=(200, 260), size=(180, 120)), "▼", "#3A86FF",
            [call(panel_path, "GameVolley.UIChapters", "MoveDown")], size=56),
        btn("BackButton", rect(anchor=(0, 1), pos=(130, -240), size=(200, 110)), "◀ 返回", "#8D99AE",
            [call("Canvas", "GameVolley.UIMenuManager", "OpenMenu", panel_path)], size=40, extra=[back_key()]),
    ], active=False)


def prefix_refs(objs, prefix):
    def walk(o, path):
        me = path + "/" + o["name"]
        for c in o.get("components", []):
            if c["type"] == "GameVolley.LevelButton":
                for k in ("unlocked", "locked", "levelText"):
                    c[k] = {"ref": me + "/" + c[k]["ref"]}
                c["stars"] = [{"ref": me + "/" + s["ref"]} for s in c["stars"]]
            if c["type"] == "Button":
                for b in c.get("onClick", []):
                    if b["target"].startswith("LevelButton"):
                        b["target"] = path  # the Unlocked face's button calls its LevelButton
        for ch in o.get("children", []) or []:
            walk(ch, me)
    for o in objs:
        walk(o, prefix)


def home_scene():
    counts = volley_levels.shipped_counts()
    mode_buttons = []
    # Laid out to fit the shortest canvas the scaler makes (a 4:3 tablet leaves ±830 units).
    ys = [215, 50, -115, -280, -445]
    calls = {"Normal": "OpenChapters", "GoodPeople": "OpenGoodPeopleChapters", "Grenade": "OpenGrenadeChapters",
             "AvoidPlayer": "OpenAvoidPlayerChapters", "Task": "OpenTaskChapters"}
    colours = {"Normal": "#2A9D8F", "GoodPeople": "#E9C46A", "Grenade": "#E76F51", "AvoidPlayer": "#457B9D", "Task": "#8338EC"}
    for m, y in zip(["Normal"] + MODES, ys):
        kids = None
        if m != "Normal":
            unlock_at = {"GoodPeople": 30, "Grenade": 60, "AvoidPlayer": 90, "Task": 120}[m]
            # The cover takes the press itself, so a locked mode's button underneath does not open.
            kids = [ui("Block", rect(stretch=True), [img("#1B263B", 40, outline="#415A77"), {"type": "Button"}], [
                text("Text", rect(pos=(0, 24), size=(640, 70)), "🔒 " + MODE_TITLES[m], 46, "#E0E1DD", bold=True),
                text("Hint", rect(pos=(0, -34), size=(640, 50)), "通关普通模式第 %d 关解锁" % unlock_at, 32, "#8D99AE")])]
        mode_buttons.append(btn(m + "Button", rect(pos=(0, y), size=(640, 150)), MODE_ICONS[m] + " " + MODE_TITLES[m], colours[m],
                                [call("Canvas", "GameVolley.UIMenuManager", calls[m])], size=52, children=kids))
    # The stamina row keeps clear of the hub's exit overlay, which sits at the top right.
    strength = ui("Strength", rect(anchor=(0, 1), pos=(385, -120), size=(420, 110)), [img("#0D1B2A", 50)], [
        ui("Bolt", rect(anchor=(0, 0.5), pos=(55, 0), size=(80, 80)), [glyph_image("⚡", 76)]),
        ui("StrengthBG", rect(pos=(-15, 0), size=(200, 44)), [img("#415A77", 22)], [
            ui("StrengthFG", rect(size=(200, 44)), [dict(img("#FFD166", 22), imageType="Filled", fillMethod="Horizontal", fillOrigin=0)])]),
        text("StrengthNum", rect(pos=(-15, 0), size=(200, 44)), "20/10", 34, "#0D1B2A", bold=True),
        text("StrengthTime", rect(anchor=(1, 0.5), pos=(-52, 0), size=(100, 60)), "14:59", 32, "#E0E1DD"),
    ])
    plus = btn("AddButton", rect(anchor=(0, 1), pos=(655, -120), size=(100, 100)), "+", "#2A9D8F",
               [call("Canvas", "GameVolley.UIMenuManager", "ShowUI")], size=64)
    menu = ui("MenuPanel", rect(stretch=True), None, [
        home_picture("弹射射手", rect(pos=(0, 560), size=(240, 240)), amount=16),
        breathing(text("Title", rect(pos=(0, 375), size=(900, 130)), "弹射射手", 100, "#FFD166", bold=True)),
        btn("ContinueButton", rect(pos=(0, -630), size=(560, 150)), "▶ 继续游戏", "#E76F51", [call("Canvas", "GameVolley.LevelLoader", "OpenLast")],
            size=56),
    ] + mode_buttons)
    settings_btn = btn("SettingButton", rect(anchor=(0, 1), pos=(100, -120), size=(120, 110)), "⚙️", "#3A86FF",
                       [call("Canvas/SettingsPanel", "PanelOpen", "Open")] if False else [], size=52)
    settings_btn["components"][1]["onClick"] = []
    settings_panel = dim("SettingsPanel", [card([
        text("Title", rect(pos=(0, 250), size=(700, 120)), "设置", 84, "#264653", bold=True),
        setting_toggle("Music", "🎵 音乐", 80),
        setting_toggle("SFX", "🔊 音效", -80),
        btn("CloseButton", rect(pos=(0, -260), size=(400, 110)), "关闭", "#8D99AE",
            [call("Canvas/SettingsPanel/Card/CloseButton", "PanelClose", "Close")], size=40,
            extra=[{"type": "PanelClose", "target": {"ref": "Canvas/SettingsPanel"}}]),
    ], size=(800, 760))], alpha="B0")
    # The settings button opens its panel: a toggle of the panel's active state through a binding.
    settings_btn["components"][1]["onClick"] = [call("Canvas/SettingsPanel", "GameVolley.PanelShow", "Show")]
    settings_panel["components"].append({"type": "GameVolley.PanelShow"})
    panels = [chapters_panel(m, counts[m], "Canvas/" + {"Normal": "NormalChapters", "GoodPeople": "GoodPeopleChapters",
                                                         "Grenade": "GrenadeChapters", "AvoidPlayer": "AvoidPlayerChapters",
                                                         "Task": "TaskChapters"}[m]) for m in ["Normal"] + MODES]
    add = add_strength_panel("")
    add["components"] = [img("#000000B0"), {"type": "GameVolley.AddStrength"}]
    for b in find_all(add, "VideoButton"):
        b["components"][1]["onClick"] = [call("Canvas/AddStrengthPanel", "GameVolley.AddStrength", "OnVideoButtonClick")]
    for b in find_all(add, "CloseButton"):
        b["components"][1]["onClick"] = [call("Canvas/AddStrengthPanel/Card/CloseButton", "PanelClose", "Close")]
        b["components"][-1]["target"] = {"ref": "Canvas/AddStrengthPanel"}
    canvas_obj = ui("Canvas", {}, [
        {"type": "Canvas", "sortingOrder": 0},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "GameVolley.UIMenuManager", "SettingBtn": {"ref": "Canvas/SettingButton"}, "menuPanel": {"ref": "Canvas/MenuPanel"},
         "normalChaptersPanel": {"ref": "Canvas/NormalChapters"}, "goodPeopleChaptersPanel": {"ref": "Canvas/GoodPeopleChapters"},
         "grenadeChaptersPanel": {"ref": "Canvas/GrenadeChapters"}, "avoidPlayerChaptersPanel": {"ref": "Canvas/AvoidPlayerChapters"},
         "taskChaptersPanel": {"ref": "Canvas/TaskChapters"}, "AddStrengthPanel": {"ref": "Canvas/AddStrengthPanel"},
         "modeBlocks": [{"ref": "Canvas/MenuPanel/%sButton/Block" % m} for m in MODES]},
        dict({"type": "GameVolley.LevelLoader"}, **volley_levels.level_counts()),
    ], [menu] + panels + [strength, plus, settings_btn, settings_panel, add])
    objects = [
        common.camera(BG),
        common.event_system(),
        canvas_obj,
        obj("StrengthManager", components=[{"type": "GameVolley.StrengthManager"}]),
        obj("Settings", components=[{"type": "GameVolley.Settings", "audioMixer": {"mixer": "Volley"}}]),
        obj("Soundtrack", components=[{"type": "GameVolley.Soundtrack"},
                                      {"type": "AudioSource", "clip": snd("sounds/music/loop"), "loop": True, "playOnAwake": True,
                                       "volume": 0.5, "outputAudioMixerGroup": {"mixer": "Volley", "group": "Music"}}]),
    ]
    return {"objects": objects}


def setting_toggle(key, label, y):
    return btn(key + "Button", rect(pos=(0, y), size=(560, 130)), label, "#2A9D8F",
               [call("Canvas/SettingsPanel/Card/%sButton" % key, "GameVolley.UISettingButton", "ChangeState")], size=48,
               extra=[{"type": "GameVolley.UISettingButton", "settingName": key, "on": {"ref": "Canvas/SettingsPanel/Card/%sButton/On" % key},
                       "off": {"ref": "Canvas/SettingsPanel/Card/%sButton/Off" % key}}],
               children=[text("On", rect(anchor=(1, 0.5), pos=(-70, 0), size=(120, 80)), "开", 44, "#FFFFFF", bold=True),
                         text("Off", rect(anchor=(1, 0.5), pos=(-70, 0), size=(120, 80)), "关", 44, "#264653", bold=True)])


def find_all(o, name):
    out = []
    if o.get("name") == name:
        out.append(o)
    for ch in o.get("children", []) or []:
        out += find_all(ch, name)
    return out


# ------------------------------------------------------------------------------------------------

def write_templates():
    write_json("content/prefabs/Volley/Enemy.json", enemy_template("Enemy", "GameVolley.EnableRagdollByHit", "#C1121F", "#F1C27D", "😠"))
    write_json("content/prefabs/Volley/Hostage.json", enemy_template("GoodPeople", "GameVolley.GoodPeopleByHit", "#FFB703", "#F1C27D", "😨")
               | {"name": "Hostage"})
    write_json("content/prefabs/Volley/Player.json", player_template(False))
    write_json("content/prefabs/Volley/PlayerGrenade.json", player_template(True))
    write_json("content/prefabs/Volley/Bullet.json", bullet_template())
    write_json("content/prefabs/Volley/Grenade.json", grenade_template())
    write_json("content/prefabs/Volley/Explosion.json", explosion_template(False))
    write_json("content/prefabs/Volley/ExplosionGrenade.json", explosion_template(True))
    write_json("content/prefabs/Volley/Shards.json", shards_template())
    write_json("content/prefabs/Volley/Link.json", link_template())
    write_json("content/prefabs/Volley/BulletIcon.json", icon_template(False))
    write_json("content/prefabs/Volley/GoldBulletIcon.json", icon_template(True))
    write_json("content/prefabs/Volley/HUD.json", hud_template())
    write_json("content/sounds/mixers/Volley.json", {"groups": {"Master": {}, "Music": {"parent": "Master"}, "SFX": {"parent": "Master"}},
                                                     "exposed": {"Music Volume": "Music", "SFX Volume": "SFX"}})


def write_counts():
    c = volley_levels.shipped_counts()
    path = os.path.join(common.ROOT, "games/volley/VolleyLevelCount.h")
    with open(path, "w", encoding="utf-8") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_volley.py with the level scenes; do not edit by hand.\nnamespace GameVolley {\n")
        for m in ["Normal"] + MODES:
            f.write("constexpr int kShipped%s = %d;\n" % (m, c[m]))
        f.write("}  // namespace GameVolley\n")


def level_info(lv):
    name = scene_name(lv)
    return {"scene": name, "mode": lv["mode"], "level": lv["level"], "stage": lv["stage"], "dificulty": lv["dificulty"],
            "player": lv["player"], "aimRadius": AIM_RADIUS, "armPivot": [ARM_PIVOT_X, SHOULDER_Y], "grenade": lv["mode"] == "Grenade",
            "drags": lv.get("drags", []), "guards": lv.get("guards", []), "tutorial": lv.get("tutorial", False),
            "enemies": [[e[1], e[2]] for e in lv["elements"] if e[0] == "enemy"]}


def write_level(lv):
    """Writes one level scene and its data record (what the solver reads); returns the record."""
    info = level_info(lv)
    write_json("content/scenes/volley/%s.json" % info["scene"], level_scene(lv))
    write_json("content/data/volley/%s.level.json" % info["scene"], info)
    return info


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", nargs="*", help="scene names to write (default: all)")
    a = ap.parse_args()
    levels = volley_levels.all_levels()
    if not a.only:
        write_templates()
        write_json("content/scenes/VolleyMainMenu.json", home_scene())
        write_counts()
    for lv in levels:
        if a.only and scene_name(lv) not in a.only:
            continue
        write_level(lv)


if __name__ == "__main__":
    main()
