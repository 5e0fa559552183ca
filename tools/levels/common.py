"""Shared pieces of the level generators: geometry of strokes, content objects (sprites, lines,
UI widgets, triggers) and writing JSON files in a stable form.

World units: the level camera is orthographic with size 9.6 at z = -10, so on the 1080 x 1920
virtual screen one world unit is 100 pixels and the world origin is the screen centre.
"""
import atexit
import json
import math
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

SCREEN_W, SCREEN_H = 1080, 1920
PX_PER_UNIT = 100.0
INK = "#2B2D42"


def to_screen(p, px_per_unit=PX_PER_UNIT):
    """World point -> virtual-screen pixel (origin bottom-left, y up) for a camera at the origin
    showing `px_per_unit` screen pixels per world unit (1920 / (2 x orthographic size))."""
    return [round(SCREEN_W / 2 + p[0] * px_per_unit, 1), round(SCREEN_H / 2 + p[1] * px_per_unit, 1)]


# Files written since the last format_written(); the content checker rewrites them in the
# canonical content form (defaults left out, enums by name, keys in a fixed order).
_written = []


def write_json(rel_path, data):
    path = os.path.join(ROOT, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    _written.append(path)


def content_check_binary():
    """The content checker of the build: $GAMEBOX_CONTENT_CHECK, or build/tools/content_check."""
    env = os.environ.get("GAMEBOX_CONTENT_CHECK")
    if env:
        return env
    return os.path.join(ROOT, "build", "tools", "content_check", "content_check")


def format_written():
    """Rewrites every file written so far in the canonical content form through
    `content_check --format`; exits with its message when the checker is missing or refuses a file."""
    global _written
    if not _written:
        return
    exe = content_check_binary()
    if not os.path.exists(exe):
        sys.exit("cannot put the generated content in canonical form: no %s (build it first: "
                 "cmake --build build --target content_check, or set GAMEBOX_CONTENT_CHECK)" % exe)
    files, _written = _written, []
    # The checker takes many files at once; keep each command line well within the system's limit.
    for i in range(0, len(files), 500):
        r = subprocess.run([exe, "--format", "--content", CONTENT] + files[i:i + 500], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("content_check --format failed:\n" + r.stdout + r.stderr)


def _format_at_exit():
    # A generator that does not call format_written() still leaves canonical files behind, and
    # still fails when they cannot be made so.
    try:
        format_written()
    except SystemExit as e:
        sys.stderr.write("%s\n" % e.code)
        sys.stderr.flush()
        os._exit(1)


atexit.register(_format_at_exit)


# ------------------------------------------------------------------------------------------------
# Geometry.

def arc(cx, cy, r, a0, a1, steps=None, ry=None):
    """Points of an arc from angle a0 to a1 (degrees), optionally elliptic (ry)."""
    ry = r if ry is None else ry
    n = steps or max(6, int(abs(a1 - a0) / 8))
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + r * math.cos(a), cy + ry * math.sin(a)))
    return out


def lerp_path(points, step=0.12):
    """Resamples a polyline with points about `step` apart (the stroke a finger leaves)."""
    out = [tuple(points[0])]
    for a, b in zip(points, points[1:]):
        d = math.dist(a, b)
        n = max(1, int(math.ceil(d / step)))
        for i in range(1, n + 1):
            t = i / n
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def path_length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def point_at(points, s):
    """The point at arc length s along a polyline."""
    for a, b in zip(points, points[1:]):
        d = math.dist(a, b)
        if s <= d or (a, b) == (points[-2], points[-1]):
            t = 0 if d == 0 else min(1.0, s / d)
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        s -= d
    return tuple(points[-1])


def sample_checkpoints(points, count):
    """`count` points spread evenly along the path, half a spacing in from each end."""
    total = path_length(points)
    return [point_at(points, total * (i + 0.5) / count) for i in range(count)]


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2))
    return math.dist(p, (ax + t * dx, ay + t * dy))


def rect_dist(points, rect):
    """Smallest distance from a polyline to an axis-aligned rectangle (cx, cy, w, h)."""
    cx, cy, w, h = rect
    best = 1e9
    dense = lerp_path(points, 0.03)
    for p in dense:
        dx = max(abs(p[0] - cx) - w / 2, 0)
        dy = max(abs(p[1] - cy) - h / 2, 0)
        best = min(best, math.hypot(dx, dy))
    return best


def circle_hits(points, c, r):
    """Whether a polyline passes within r of c."""
    return any(seg_dist(c, a, b) <= r for a, b in zip(points, points[1:]))


# ------------------------------------------------------------------------------------------------
# Content objects.

def obj(name, position=None, components=None, children=None, tag=None, active=None, scale=None, rotation=None, layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is False:
        o["active"] = False
    t = {}
    if position is not None:
        t["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def shape_sprite(kind, w, h, fill, outline=None, outline_width=0, radius=None, points=None):
    s = {"shape": kind, "size": [round(w * PX_PER_UNIT), round(h * PX_PER_UNIT)], "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = outline_width
    if radius is not None:
        s["radius"] = radius
    if points is not None:
        s["points"] = points
    return s


def sprite(name, pos, spr, order=0, color=None, rotation=None, z=0.0):
    c = {"type": "SpriteRenderer", "sprite": spr, "sortingOrder": order}
    if color:
        c["color"] = color
    return obj(name, position=[pos[0], pos[1], z], components=[c], rotation=rotation)


def shape(name, kind, pos, w, h, fill, outline=INK, width=8, order=0, radius=None, rotation=None):
    return sprite(name, pos, shape_sprite(kind, w, h, fill, outline, width, radius), order, rotation=rotation)


def polygon(name, world_points, fill, outline=INK, width=8, order=0):
    """A filled polygon given in world points; the sprite sits at the points' bounding box."""
    xs = [p[0] for p in world_points]
    ys = [p[1] for p in world_points]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    w, h = max(x1 - x0, 0.05), max(y1 - y0, 0.05)
    pts = [[round((p[0] - x0) * PX_PER_UNIT, 1), round((p[1] - y0) * PX_PER_UNIT, 1)] for p in world_points]
    spr = shape_sprite("polygon", w, h, fill, outline, width, points=pts)
    return sprite(name, ((x0 + x1) / 2, (y0 + y1) / 2), spr, order)


def glyph(name, pos, char, size_units, order=0, rotation=None):
    spr = {"glyph": char, "font": "emoji", "size": round(size_units * PX_PER_UNIT)}
    return sprite(name, pos, spr, order, rotation=rotation)


def line(name, points, width=0.2, color=INK, order=5, loop=False):
    # Local points, so that a line moves with the picture it belongs to.
    c = {"type": "LineRenderer", "positions": [[round(p[0], 3), round(p[1], 3), 0] for p in points], "useWorldSpace": False,
         "startWidth": width, "endWidth": width, "startColor": color, "endColor": color, "sortingOrder": order}
    if loop:
        c["loop"] = True
    return obj(name, components=[c])


# UI ---------------------------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui(name, r, components=None, children=None, active=None):
    o = {"name": name, "rect": r}
    if active is False:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def text(name, r, value, size=48, color="#FFFFFF", bold=False, align="MiddleCenter"):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["fontStyle"] = "Bold"
    return ui(name, r, [c])


def image(color, radius=0, raycast=True):
    c = {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect" if radius else "rect", "size": [200, 200],
                                                         "radius": radius, "fill": color}}
    if not raycast:
        c["raycastTarget"] = False
    return c


def button(name, r, label, color, calls, label_size=44, label_color="#FFFFFF", extra=None, active=None):
    comps = [image(color, 36), {"type": "Button", "onClick": calls}]
    if extra:
        comps += extra
    return ui(name, r, comps, [text("Text", rect(size=r["sizeDelta"]), label, label_size, label_color, bold=True)], active=active)


def home_picture(game_name, r, amount=24, period=3.0):
    """A game's picture on its home screen: the image its hub button shows (looked up by the same
    name, the game's Chinese title), floating gently up and down."""
    return ui("Picture", r, [{"type": "Image", "sprite": "Images/ButtonBg/" + game_name, "preserveAspect": True, "raycastTarget": False},
                             {"type": "IdleMotion", "mode": "Float", "amount": amount, "period": period}])


def breathing(o, amount=0.04, period=2.4):
    """Makes a home screen's title breathe (a slow swell of its size)."""
    o.setdefault("components", []).append({"type": "IdleMotion", "amount": amount, "period": period})
    return o


def patch_slot(y, size=(900, 260), color="#F1F5F9"):
    """The room a result panel keeps for the patch ad, `y` above the panel's bottom edge, between
    its title and its buttons: the host shows the ad in the element tagged "PatchAdSlot", so it
    covers neither the picture above the panel nor the buttons below. Without an ad it is a quiet
    light card."""
    slot = ui("PatchAdSlot", rect((0.5, 0), (0, y), size), [{"type": "Image", "sprite": shape_sprite(
        "roundrect", size[0] / PX_PER_UNIT, size[1] / PX_PER_UNIT, "#FFFFFF", radius=28), "color": color, "raycastTarget": False}])
    slot["tag"] = "PatchAdSlot"
    return slot


def banner_strip():
    """Keeps the ad banner's strip at the bottom edge free: placed on a canvas or a panel, it
    raises every control anchored to its bottom edge above the banner on any screen shape."""
    return {"type": "BannerStrip"}


def back_key(order=10):
    """Placed on a panel's close (or home) button: the back key presses it while the panel is
    shown, before it would leave the scene."""
    return {"type": "BackKey", "order": order}


def fit_width():
    """On a world camera: tall, narrow phones see as much across as a 9:16 one."""
    return {"type": "CameraFitWidth"}


def keep_banner_clear(o):
    """Places the banner strip's piece on a canvas or panel made by another helper."""
    o.setdefault("components", []).append(banner_strip())
    return o


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def canvas(name, children, order=0):
    return ui(name, {}, [{"type": "Canvas", "sortingOrder": order},
                         {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}], children)


def backdrop(background):
    """A camera that draws nothing and only fills the whole screen with the level's background, under
    the main camera: where the main camera's view is made smaller (a result panel showing), the
    rest of the screen keeps the level's colour."""
    return obj("Backdrop", components=[{"type": "Camera", "depth": -1, "cullingMask": 0, "backgroundColor": background}])


def camera(background, size=9.6):
    return obj("Main Camera", position=[0, 0, -10], tag="MainCamera",
               components=[{"type": "Camera", "orthographic": True, "orthographicSize": size, "backgroundColor": background}])


def event_system():
    return obj("EventSystem", components=[{"type": "EventSystem"}])
