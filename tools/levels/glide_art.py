"""Glide's 3D art from primitives: the characters (the default one and the eleven skins), the
runner, the pickup effects and the board pieces, as content objects."""
from common import obj


def mesh(name, prim, pos, scale, color, rotation=None, children=None, active=None, extra=None, tag=None, layer=None):
    comps = [{"type": "MeshFilter", "mesh": prim}, {"type": "MeshRenderer", "material": {"color": color}}]
    if extra:
        comps += extra
    o = obj(name, position=list(pos), scale=list(scale), rotation=rotation, components=comps, children=children, active=active,
            tag=tag, layer=layer)
    return o


def empty(name, pos=(0, 0, 0), children=None, components=None, rotation=None, tag=None, layer=None, active=None):
    return obj(name, position=list(pos), children=children, components=components, rotation=rotation, tag=tag, layer=layer,
               active=active)


# ------------------------------------------------------------------------------------------------
# Characters. Every character stands on its origin (its feet), about 2 units tall, facing +z, and
# has a "Body" child that the animator moves (bob, lean, spin).

def _eyes(y, z, spread=0.18, size=0.14, color="#1B1B1B"):
    return [mesh("EyeL", "Sphere", (-spread, y, z), (size, size, size), color),
            mesh("EyeR", "Sphere", (spread, y, z), (size, size, size), color)]


def _base(body_color, head_color, parts, head_prim="Sphere", head_scale=(0.8, 0.8, 0.8), body_prim="Capsule",
          body_scale=(0.8, 0.55, 0.7), eye_color="#1B1B1B", eyes=True):
    head = [mesh("Head", head_prim, (0, 1.55, 0), head_scale, head_color)]
    if eyes:
        head += _eyes(1.6, 0.36, color=eye_color)
    body = [mesh("Torso", body_prim, (0, 0.65, 0), body_scale, body_color)] + head + parts
    return body


CHARACTERS = [
    # 0: the default runner, a blue parka with a white face.
    dict(name="Parka", icon="🧑", parts=lambda: _base("#2F80ED", "#FFE0BD", [
        mesh("Hood", "Sphere", (0, 1.62, -0.08), (0.92, 0.9, 0.86), "#2F80ED"),
        mesh("Face", "Sphere", (0, 1.55, 0.12), (0.72, 0.72, 0.6), "#FFE0BD"),
        mesh("Scarf", "Cylinder", (0, 1.12, 0), (0.78, 0.06, 0.7), "#F2C94C")])),
    # 1: a ninja in red with a black band.
    dict(name="Ninja", icon="🥷", parts=lambda: _base("#C0392B", "#C0392B", [
        mesh("Band", "Cylinder", (0, 1.62, 0), (0.84, 0.07, 0.84), "#111111"),
        mesh("Tail", "Cube", (0, 1.62, -0.5), (0.1, 0.08, 0.4), "#111111"),
        mesh("Mask", "Cube", (0, 1.6, 0.33), (0.5, 0.14, 0.1), "#FFE0BD")])),
    # 2: a frog with eyes on top.
    dict(name="Frog", icon="🐸", parts=lambda: _base("#27AE60", "#2ECC71", [
        mesh("EyeBallL", "Sphere", (-0.25, 1.95, 0.15), (0.3, 0.3, 0.3), "#FFFFFF"),
        mesh("EyeBallR", "Sphere", (0.25, 1.95, 0.15), (0.3, 0.3, 0.3), "#FFFFFF"),
        mesh("PupilL", "Sphere", (-0.25, 1.97, 0.28), (0.12, 0.12, 0.12), "#111111"),
        mesh("PupilR", "Sphere", (0.25, 1.97, 0.28), (0.12, 0.12, 0.12), "#111111"),
        mesh("Belly", "Sphere", (0, 0.6, 0.2), (0.6, 0.6, 0.4), "#F1F8B5")],
        head_scale=(0.9, 0.65, 0.8), eyes=False)),
    # 3: a yellow chick with an orange beak.
    dict(name="Chick", icon="🐥", parts=lambda: _base("#F2C94C", "#F2C94C", [
        mesh("Beak", "Cube", (0, 1.48, 0.42), (0.22, 0.12, 0.2), "#F2994A", rotation=[0, 45, 0]),
        mesh("Tuft", "Sphere", (0, 2.0, 0), (0.2, 0.3, 0.2), "#F2C94C"),
        mesh("WingL", "Sphere", (-0.45, 0.75, 0), (0.2, 0.5, 0.4), "#E2B93B"),
        mesh("WingR", "Sphere", (0.45, 0.75, 0), (0.2, 0.5, 0.4), "#E2B93B")])),
    # 4: a pink bunny with long ears.
    dict(name="Bunny", icon="🐰", parts=lambda: _base("#F7A1C4", "#FBD3E3", [
        mesh("EarL", "Capsule", (-0.2, 2.25, 0), (0.2, 0.45, 0.12), "#FBD3E3", rotation=[0, 0, 10]),
        mesh("EarR", "Capsule", (0.2, 2.25, 0), (0.2, 0.45, 0.12), "#FBD3E3", rotation=[0, 0, -10]),
        mesh("Nose", "Sphere", (0, 1.5, 0.4), (0.1, 0.08, 0.08), "#E0527A"),
        mesh("Tail", "Sphere", (0, 0.5, -0.4), (0.28, 0.28, 0.28), "#FFFFFF")])),
    # 5: a wizard with a tall purple hat.
    dict(name="Wizard", icon="🧙", parts=lambda: _base("#6C3FB5", "#FFE0BD", [
        mesh("Brim", "Cylinder", (0, 1.9, 0), (1.1, 0.03, 1.1), "#4B2A85"),
        mesh("Hat", "Cylinder", (0, 2.25, 0), (0.55, 0.35, 0.55), "#4B2A85"),
        mesh("HatTop", "Cylinder", (0, 2.7, 0), (0.3, 0.15, 0.3), "#4B2A85"),
        mesh("Star", "Sphere", (0, 2.3, 0.28), (0.14, 0.14, 0.05), "#F2C94C"),
        mesh("Beard", "Sphere", (0, 1.3, 0.28), (0.5, 0.5, 0.3), "#EEEEEE")])),
    # 6: a grey robot with a box head and an antenna.
    dict(name="Robot", icon="🤖", parts=lambda: _base("#95A5A6", "#BDC3C7", [
        mesh("Antenna", "Cylinder", (0, 2.1, 0), (0.05, 0.2, 0.05), "#7F8C8D"),
        mesh("Bulb", "Sphere", (0, 2.35, 0), (0.16, 0.16, 0.16), "#EB5757"),
        mesh("Panel", "Cube", (0, 0.7, 0.36), (0.4, 0.3, 0.05), "#56CCF2")],
        head_prim="Cube", head_scale=(0.75, 0.6, 0.65), body_prim="Cube", body_scale=(0.8, 0.9, 0.6), eye_color="#56CCF2")),
    # 7: a panda.
    dict(name="Panda", icon="🐼", parts=lambda: _base("#222222", "#FFFFFF", [
        mesh("EarL", "Sphere", (-0.3, 1.95, 0), (0.25, 0.25, 0.15), "#222222"),
        mesh("EarR", "Sphere", (0.3, 1.95, 0), (0.25, 0.25, 0.15), "#222222"),
        mesh("PatchL", "Sphere", (-0.18, 1.6, 0.3), (0.22, 0.26, 0.1), "#222222"),
        mesh("PatchR", "Sphere", (0.18, 1.6, 0.3), (0.22, 0.26, 0.1), "#222222"),
        mesh("Belly", "Sphere", (0, 0.65, 0.15), (0.65, 0.75, 0.5), "#FFFFFF")], eye_color="#FFFFFF")),
    # 8: a pumpkin head.
    dict(name="Pumpkin", icon="🎃", parts=lambda: _base("#2D3436", "#F2994A", [
        mesh("Stem", "Cylinder", (0, 2.05, 0), (0.1, 0.12, 0.1), "#27AE60"),
        mesh("Mouth", "Cube", (0, 1.4, 0.45), (0.4, 0.08, 0.05), "#3D1F00")],
        head_scale=(1.05, 0.85, 1.0), eye_color="#3D1F00")),
    # 9: a snowman with a top hat and a carrot nose.
    dict(name="Snowman", icon="⛄", parts=lambda: _base("#FFFFFF", "#FFFFFF", [
        mesh("Hat", "Cylinder", (0, 2.15, 0), (0.45, 0.25, 0.45), "#111111"),
        mesh("Brim", "Cylinder", (0, 1.92, 0), (0.7, 0.03, 0.7), "#111111"),
        mesh("Carrot", "Cylinder", (0, 1.5, 0.45), (0.08, 0.15, 0.08), "#F2994A", rotation=[90, 0, 0]),
        mesh("Button", "Sphere", (0, 0.8, 0.45), (0.1, 0.1, 0.1), "#111111")],
        body_prim="Sphere", body_scale=(1.1, 1.1, 1.1))),
    # 10: a king in a red cape with a golden crown.
    dict(name="King", icon="👑", parts=lambda: _base("#B71C1C", "#FFE0BD", [
        mesh("Crown", "Cylinder", (0, 2.0, 0), (0.55, 0.15, 0.55), "#F2C94C"),
        mesh("Jewel", "Sphere", (0, 2.02, 0.28), (0.12, 0.12, 0.06), "#2F80ED"),
        mesh("Cape", "Cube", (0, 0.8, -0.38), (0.9, 1.2, 0.08), "#7B1010"),
        mesh("Collar", "Cylinder", (0, 1.12, 0), (0.85, 0.08, 0.75), "#FFFFFF")])),
    # 11: a lime alien with three eyes and antennae.
    dict(name="Alien", icon="👽", parts=lambda: _base("#A3E048", "#A3E048", [
        mesh("Eye3", "Sphere", (0, 1.85, 0.3), (0.16, 0.16, 0.16), "#1B1B1B"),
        mesh("AntL", "Cylinder", (-0.25, 2.1, 0), (0.04, 0.22, 0.04), "#6AA121", rotation=[0, 0, 20]),
        mesh("AntR", "Cylinder", (0.25, 2.1, 0), (0.04, 0.22, 0.04), "#6AA121", rotation=[0, 0, -20]),
        mesh("BallL", "Sphere", (-0.33, 2.32, 0), (0.12, 0.12, 0.12), "#F2C94C"),
        mesh("BallR", "Sphere", (0.33, 2.32, 0), (0.12, 0.12, 0.12), "#F2C94C")],
        head_scale=(0.95, 0.75, 0.85))),
]


def character(k):
    c = CHARACTERS[k]
    return empty("Character%d" % k, components=[{"type": "Animator", "controller": "anim/glide/Character"}],
                 children=[empty("Body", children=c["parts"]())])


# The animator controller: idle bobs, surfing leans forward, dance spins and hops.
def controller():
    def clip(length, curves):
        return {"length": length, "loop": True, "curves": curves}

    def curve(prop, keys):
        return {"path": "Body", "property": prop, "keys": keys}

    states = [
        {"name": "Idle", "clip": clip(1.2, [curve("localPosition", [[0, [0, 0, 0]], [0.6, [0, 0.06, 0]], [1.2, [0, 0, 0]]]),
                                            curve("localRotation", [[0, [0, 0, 0]]])])},
        {"name": "Surfing", "clip": clip(0.6, [curve("localRotation", [[0, [12, 0, -4]], [0.3, [12, 0, 4]], [0.6, [12, 0, -4]]]),
                                               curve("localPosition", [[0, [0, 0, 0]]])])},
        {"name": "Dance", "clip": clip(0.8, [curve("localRotation", [[0, [0, 0, 0]], [0.4, [0, 180, 0]], [0.8, [0, 360, 0]]]),
                                             curve("localPosition", [[0, [0, 0, 0]], [0.2, [0, 0.35, 0]], [0.4, [0, 0, 0]],
                                                                     [0.6, [0, 0.35, 0]], [0.8, [0, 0, 0]]])])},
    ]
    trans = [{"from": "Any", "to": s, "conditions": [{"parameter": p, "mode": "If"}]}
             for s, p in [("Idle", "idle"), ("Surfing", "surfing"), ("Dance", "dance")]]
    return {"parameters": [{"name": n, "type": "Trigger"} for n in ("surfing", "idle", "dance")],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": states, "transitions": trans}]}
