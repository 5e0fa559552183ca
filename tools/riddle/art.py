"""Content builders of Riddle's level templates: objects drawn with emoji glyphs and shapes, their
colliders and answer behaviours. World units: one unit is 100 sprite pixels; the gameplay
camera shows 192 screen pixels per unit.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "levels"))
from common import obj, shape_sprite  # noqa: E402,F401

INK = "#2B2D42"


def glyph_sprite(char, size_units):
    return {"glyph": char, "font": "emoji", "size": round(size_units * 100)}


def answer(**kw):
    """An AnswerManagers component: drag=, right=, scale=, check=, limit=, save=, min=, max=, target=."""
    c = {"type": "AnswerManagers"}
    names = {"drag": "_canDrag", "right": "_isRight", "scale": "_canScale", "check": "_canCheck", "limit": "_limitDrag",
             "save": "_isSavePos", "min": "_minScale", "max": "_maxScale", "toTarget": "_isDragToTarget", "target": "_posTarget"}
    for k, v in kw.items():
        c[names[k]] = list(v) if isinstance(v, tuple) else v
    return c


def tap_answer(right):
    """A thing that is only tapped: right or wrong."""
    return answer(check=True, right=right)


def collider(kind, size):
    if kind == "circle":
        return {"type": "CircleCollider2D", "radius": round(size, 3)}
    w, h = size if isinstance(size, (list, tuple)) else (size, size)
    return {"type": "BoxCollider2D", "size": [round(w, 3), round(h, 3)]}


def thing(name, pos, char, size, order=1, ans=None, hit="box", hit_size=None, children=None, color=None, rotation=None,
          active=None, extra=None, scale=None, layer=None, flip=False):
    """An emoji picture; with `hit` not None it can be picked (collider about its size)."""
    sr = {"type": "SpriteRenderer", "sprite": glyph_sprite(char, size), "sortingOrder": order}
    if color:
        sr["color"] = color
    if flip:
        sr["flipX"] = True
    comps = [sr]
    if hit:
        comps.append(collider(hit, hit_size if hit_size is not None else (size * 0.42 if hit == "circle" else size * 0.85)))
    if ans:
        comps.append(ans)
    comps += extra or []
    return obj(name, position=[pos[0], pos[1], 0], components=comps, children=children, rotation=rotation, active=active,
               scale=scale, layer=layer)


def block(name, pos, w, h, fill, order=0, outline=INK, width=6, kind="roundrect", radius=24, hit=False, ans=None,
          children=None, extra=None, rotation=None, active=None, color=None):
    """A shape; `hit` gives it a box collider of its size."""
    spr = shape_sprite(kind, w, h, fill, outline if width else None, width, radius=radius if kind == "roundrect" else None)
    sr = {"type": "SpriteRenderer", "sprite": spr, "sortingOrder": order}
    if color:
        sr["color"] = color
    comps = [sr]
    if hit:
        comps.append(collider("box", (w, h)))
    if ans:
        comps.append(ans)
    comps += extra or []
    return obj(name, position=[pos[0], pos[1], 0], components=comps, children=children, rotation=rotation, active=active)


def label(name, pos, text, size=0.6, color="#2B2D42", order=3):
    """A word drawn in the world with the text font (a glyph sprite of the text font)."""
    sr = {"type": "SpriteRenderer", "sprite": {"glyph": text, "font": "text", "size": round(size * 100), "fill": color},
          "sortingOrder": order}
    return obj(name, position=[pos[0], pos[1], 0], components=[sr])


def group(name, children, pos=(0, 0), components=None):
    return obj(name, position=[pos[0], pos[1], 0], children=children, components=components)


def ref(path):
    return {"ref": path}


def obj_sprite(name, pos, spr, order=1, hit=False, hit_size=None, ans=None, scale=None, children=None, color=None, active=None):
    """Any sprite (an image, a shape, a glyph); `hit` gives it a box collider of `hit_size`
    (default: a shape's own size)."""
    sr = {"type": "SpriteRenderer", "sprite": spr, "sortingOrder": order}
    if color:
        sr["color"] = color
    comps = [sr]
    if hit:
        if hit_size is None:
            w, h = spr.get("size", [100, 100])
            hit_size = (w / 100, h / 100)
        comps.append(collider("box", hit_size))
    if ans:
        comps.append(ans)
    s = [scale, scale, 1] if isinstance(scale, (int, float)) else scale
    return obj(name, position=[pos[0], pos[1], 0], components=comps, children=children, scale=s, active=active)
