"""Fairness of the line games' levels (Sketch and Ink), checked before a level is written.

A level is fair when the strokes a person draws from the picture win and scribbles do not. Both
are made here from the level's solution stroke, in virtual-screen pixels (1080 x 1920; on a phone
about 16 pixels a millimetre), and judged by a model of the engine: the stroke keeps each pointer
position more than `spacing` pixels from its last point, its segments touch a circle trigger that
they pass closer than the radius and a box trigger that they reach.

Natural strokes (a finger is not exact):
  jitter    the whole stroke off by up to FINGER pixels, with a slow waver along it
  scaled    drawn up to 12 % larger or smaller about its centre
  wobbly    a hand's wobble across the stroke
  fast      three times the usual speed (fewer, longer segments)
  slow      a third of the usual speed
  reversed  drawn from the other end (the triggers do not care about direction)
Every one starts and stops up to END_SLIP pixels short of or past the ends.

Scribbles: a zigzag hatching the answer's area, a zigzag along the answer (at each quarter of its
period), a hatching of the whole picture, and the solution drawn in two pieces (each piece is its own stroke).

The tests (tests/games/support/StrokeFamilies.h) draw the same kinds of strokes through the real
engine; the parameters below and there must agree.
"""
import math
import random

FINGER = 40.0        # px: how far the whole stroke may land from where it is meant
WAVER = 12.0         # px: the slow waver of a jittered stroke
END_SLIP = 20.0      # px: starting or stopping short of or past an end
SCALE = 0.12         # largest relative change of size
SCALE_SHIFT = 40.0   # px: largest displacement that scaling may cause
WOBBLE = (12.0, 24.0)      # px: amplitude of a wobble
WOBBLE_WAVE = (120.0, 240.0)  # px: its wavelength
FRAME_STEP = {"normal": 12.0, "fast": 36.0, "slow": 4.0}  # px the finger moves in one frame
FAMILY = ["jitter"] * 4 + ["scaled"] * 4 + ["wobbly"] * 4 + ["fast"] * 2 + ["slow"] * 2 + ["reversed"] * 4

# Scribbles.
AREA_MARGIN = 110.0  # px around the answer's bounding box that the local zigzag covers
AREA_STEP = 45.0     # px between the zigzag's turns
ALONG_AMP = 110.0    # px: the zigzag along the answer swings this far to each side (about 7 mm)
ALONG_PERIOD = 80.0
WHOLE_STEP = 120.0   # px between the rows of the whole-picture hatching
PIECE_OVERLAP = 10.0  # px the two pieces of a broken stroke overlap at the break

# Triggers are sized and placed from these.
CHECKPOINT_RADIUS = 64.0  # px: a checkpoint reached by any natural stroke
GUARD_GAP = 74.0          # px: no guard comes nearer the answer than this
GUARD_RADIUS = 22.0
GUARD_STEP = 24.0         # px between guards along the answer: no gap a zigzag slips through
SCRIBBLE_MARGIN = 8.0     # px by which a scribble must miss what would make it win


# ------------------------------------------------------------------------------------------------
# Polylines.

def resample(points, step):
    """Points about `step` apart along a polyline, keeping its ends."""
    out = [tuple(points[0])]
    for a, b in zip(points, points[1:]):
        d = math.dist(a, b)
        n = max(1, int(math.ceil(d / step)))
        for i in range(1, n + 1):
            t = i / n
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def cut(points, s0, s1):
    """The part of a dense polyline between arc lengths s0 and s1."""
    out, s = [], 0.0
    for i, p in enumerate(points):
        if i:
            s += math.dist(points[i - 1], p)
        if s0 <= s <= s1:
            out.append(p)
    return out if len(out) >= 2 else points[:2]


def slip_ends(points, a, b):
    """Shortens (negative) or lengthens (positive) each end of a dense polyline by a and b px."""
    pts = list(points)

    def extend(pts, d):
        if d >= 0:
            (x0, y0), (x1, y1) = pts[1], pts[0]
            n = math.dist(pts[0], pts[1]) or 1.0
            return [(x1 + (x1 - x0) / n * d, y1 + (y1 - y0) / n * d)] + pts
        total = length(pts)
        return cut(pts, -d, total)
    pts = extend(pts, a)
    pts = extend(pts[::-1], b)[::-1]
    return pts


def normals(points):
    out = []
    for i in range(len(points)):
        a = points[max(0, i - 1)]
        b = points[min(len(points) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy) or 1.0
        out.append((-dy / n, dx / n))
    return out


def bbox(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def hatch(x0, y0, x1, y1, step, across_x):
    """A zigzag over a box: lines across the box, `step` apart."""
    pts = []
    if across_x:
        n = max(1, int(math.ceil((x1 - x0) / step)))
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            pts += [(x, y0), (x, y1)] if i % 2 == 0 else [(x, y1), (x, y0)]
    else:
        n = max(1, int(math.ceil((y1 - y0) / step)))
        for i in range(n + 1):
            y = y0 + (y1 - y0) * i / n
            pts += [(x0, y), (x1, y)] if i % 2 == 0 else [(x1, y), (x0, y)]
    return pts


# ------------------------------------------------------------------------------------------------
# Strokes. Each is a list of pieces; a piece is the list of pointer positions, one a frame.

def natural(stroke, kind, rng):
    dense = resample(stroke, 4.0)
    if kind == "reversed":
        dense = dense[::-1]
    dense = slip_ends(dense, rng.uniform(-END_SLIP, END_SLIP), rng.uniform(-END_SLIP, END_SLIP))
    cx = sum(p[0] for p in dense) / len(dense)
    cy = sum(p[1] for p in dense) / len(dense)
    radius = max(math.dist(p, (cx, cy)) for p in dense) or 1.0
    reach = {"jitter": FINGER, "reversed": FINGER * 0.6}.get(kind, FINGER * 0.4)
    a, r = rng.uniform(0, 2 * math.pi), reach * math.sqrt(rng.random())
    ox, oy = r * math.cos(a), r * math.sin(a)
    waver = WAVER if kind == "jitter" else WAVER / 2
    waves = [(rng.uniform(150, 400), rng.uniform(0, 2 * math.pi)) for _ in range(4)]
    scale = 1.0
    if kind == "scaled":
        d = min(SCALE, SCALE_SHIFT / radius)
        scale = rng.uniform(1 - d, 1 + d)
    amp = rng.uniform(*WOBBLE) if kind == "wobbly" else 0.0
    wave = rng.uniform(*WOBBLE_WAVE)
    phase = rng.uniform(0, 2 * math.pi)
    out, s = [], 0.0
    ns = normals(dense)
    for i, (x, y) in enumerate(dense):
        if i:
            s += math.dist(dense[i - 1], (x, y))
        wx = waver * 0.5 * (math.sin(2 * math.pi * s / waves[0][0] + waves[0][1]) + math.sin(2 * math.pi * s / waves[1][0] + waves[1][1]))
        wy = waver * 0.5 * (math.sin(2 * math.pi * s / waves[2][0] + waves[2][1]) + math.sin(2 * math.pi * s / waves[3][0] + waves[3][1]))
        w = amp * math.sin(2 * math.pi * s / wave + phase)
        out.append((cx + (x - cx) * scale + ox + wx + ns[i][0] * w, cy + (y - cy) * scale + oy + wy + ns[i][1] * w))
    step = FRAME_STEP.get(kind, FRAME_STEP["normal"])
    return [resample(out, step)]


def family(stroke, seed, rounds=1):
    """`rounds` times the twenty natural strokes of the tests' family, from one seed."""
    rng = random.Random(seed)
    return [(kind, natural(stroke, kind, rng)) for _ in range(rounds) for kind in FAMILY]


def scribbles(stroke, picture):
    """The strokes that must lose: name -> list of pieces."""
    x0, y0, x1, y1 = bbox(stroke)
    m = AREA_MARGIN
    area = hatch(x0 - m, y0 - m, x1 + m, y1 + m, AREA_STEP, (x1 - x0) >= (y1 - y0))
    dense = resample(stroke, 4.0)
    ns = normals(dense)

    def along(shift):
        out, s = [], 0.0
        for i, p in enumerate(dense):
            if i:
                s += math.dist(dense[i - 1], p)
            ph = (s / ALONG_PERIOD + shift) % 1.0
            tri = 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
            out.append((p[0] + ns[i][0] * ALONG_AMP * tri, p[1] + ns[i][1] * ALONG_AMP * tri))
        return out
    px0, py0, px1, py1 = picture
    whole = hatch(px0, py0, px1, py1, WHOLE_STEP, False)
    total = length(dense)
    half = total / 2
    return {
        "zigzagArea": [resample(area, 24.0)],
        # The zigzag along the answer at every quarter of its period: the tests' one starts at the
        # first, and a level must not depend on where the swings fall.
        **{"zigzagAlong+%d/4" % q: [resample(along(q / 4), 12.0)] for q in range(4)},
        "wholePicture": [resample(whole, 30.0)],
        "twoPieces": [resample(cut(dense, 0, half + PIECE_OVERLAP), 12.0), resample(cut(dense, half - PIECE_OVERLAP, total), 12.0)],
    }


# ------------------------------------------------------------------------------------------------
# The engine's side: what a stroke touches.

def seg_point(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def seg_box(a, b, box):
    """Distance from a segment to an axis-aligned box (x0, y0, x1, y1); 0 when they meet."""
    x0, y0, x1, y1 = box
    # Liang-Barsky clip: the segment meets the box when some part of it lies inside.
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    inside = True
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if p == 0:
            if q < 0:
                inside = False
                break
        else:
            t = q / p
            if p < 0:
                t0 = max(t0, t)
            else:
                t1 = min(t1, t)
    if inside and t0 <= t1:
        return 0.0

    def pt_box(p):
        return math.hypot(max(x0 - p[0], 0, p[0] - x1), max(y0 - p[1], 0, p[1] - y1))
    corners = [(x0, y0), (x0, y1), (x1, y0), (x1, y1)]
    return min([pt_box(a), pt_box(b)] + [seg_point(c, a, b) for c in corners])


def kept_points(frames, spacing):
    pts = [frames[0], frames[0]]
    for p in frames[1:]:
        if math.dist(p, pts[-1]) > spacing:
            pts.append(p)
    return pts


def touched(frames, triggers, spacing, skin):
    """Indices of the triggers a stroke through these pointer positions touches. A trigger is
    ("circle", (x, y), r) or ("box", (x0, y0, x1, y1))."""
    pts = kept_points(frames, spacing)
    segs = list(zip(pts, pts[1:]))
    hit = []
    for i, t in enumerate(triggers):
        if t[0] == "circle":
            c, r = t[1], t[2] + skin
            bx = (c[0] - r, c[1] - r, c[0] + r, c[1] + r)
            for a, b in segs:
                if max(a[0], b[0]) < bx[0] or min(a[0], b[0]) > bx[2] or max(a[1], b[1]) < bx[1] or min(a[1], b[1]) > bx[3]:
                    continue
                if seg_point(c, a, b) < r:
                    hit.append(i)
                    break
        else:
            x0, y0, x1, y1 = t[1]
            for a, b in segs:
                if max(a[0], b[0]) < x0 - skin or min(a[0], b[0]) > x1 + skin or max(a[1], b[1]) < y0 - skin or min(a[1], b[1]) > y1 + skin:
                    continue
                if seg_box(a, b, t[1]) < skin:
                    hit.append(i)
                    break
    return hit


# ------------------------------------------------------------------------------------------------
# Placing triggers.

def guards(answer, avoid=(), bounds=None, open_ends=(), gap=GUARD_GAP, radius=GUARD_RADIUS, step=GUARD_STEP):
    """Guard centres around an answer (px): on both sides and round its ends ("start", "end" not
    in `open_ends`, where a stroke may stop anywhere further on), at gap + radius from every part
    of it, `step` apart; none outside `bounds` (x0, y0, x1, y1), and none nearer than gap + radius
    to a point of `avoid` (the other answers a person may draw)."""
    dense = resample(answer, 4.0)
    d = gap + radius
    ns = normals(dense)
    cands = []
    s, last = 0.0, -step
    for i, p in enumerate(dense):
        if i:
            s += math.dist(dense[i - 1], p)
        if s - last >= step:
            last = s
            for sign in (1, -1):
                cands.append((p[0] + ns[i][0] * d * sign, p[1] + ns[i][1] * d * sign))
    for which, end, nxt in (("start", dense[0], dense[min(3, len(dense) - 1)]), ("end", dense[-1], dense[max(-4, -len(dense))])):
        if which in open_ends:
            continue
        base = math.atan2(end[1] - nxt[1], end[0] - nxt[0])
        for k in range(-3, 4):
            a = base + k * math.pi / 6
            cands.append((end[0] + d * math.cos(a), end[1] + d * math.sin(a)))
    # Round every sharp corner as round an end: a zigzag along the answer swings widest there.
    for prev, v, nxt in zip(answer, answer[1:], answer[2:]):
        a_in = math.atan2(v[1] - prev[1], v[0] - prev[0])
        a_out = math.atan2(nxt[1] - v[1], nxt[0] - v[0])
        turn = (a_out - a_in + math.pi) % (2 * math.pi) - math.pi
        if abs(turn) < math.pi / 4:
            continue
        for k in range(12):
            a = k * math.pi / 6
            cands.append((v[0] + d * math.cos(a), v[1] + d * math.sin(a)))
    others = [resample(o, 4.0) for o in avoid]
    out = []
    for c in cands:
        if min(seg_point(c, a, b) for a, b in zip(dense, dense[1:])) < d - 1:
            continue
        if any(min(math.dist(c, q) for q in o) < d - 1 for o in others):
            continue
        if bounds and not (bounds[0] <= c[0] <= bounds[2] and bounds[1] <= c[1] <= bounds[3]):
            continue
        if any(math.dist(c, g) < step * 0.8 for g in out):
            continue
        out.append(c)
    return out


# ------------------------------------------------------------------------------------------------
# The check.

def prove(name, answers, triggers, wins, picture, spacing, skin, seed, rounds=3, need=0.95, pieces=True, checkpoints=0):
    """Asserts that the level is fair: for each answer a person may draw (the solution first), of
    `rounds` x 20 natural strokes at least `need` win, and every scribble of the solution loses
    (the two pieces only with `pieces`: where a part of the answer is an answer too, as a shorter
    tail is, its first piece may win). `wins(touched_indices)` is the level's rule. Returns the
    lowest win rate."""
    worst = 1.0
    for n, stroke in enumerate(answers):
        what = name if n == 0 else "%s (answer %d)" % (name, n + 1)
        assert wins(touched(resample(stroke, FRAME_STEP["normal"]), triggers, spacing, skin)), "%s: the answer loses" % what
        fam = family(stroke, seed + 7919 * n, rounds)
        lost = [kind for kind, pieces in fam if not all(wins(touched(p, triggers, spacing, skin)) for p in pieces)]
        rate = 1 - len(lost) / len(fam)
        assert rate >= need, "%s: natural strokes win %.0f%% (lost: %s)" % (what, rate * 100, ", ".join(sorted(set(lost))))
        worst = min(worst, rate)
    # A scribble must lose by a margin: with every circle SCRIBBLE_MARGIN px larger for the
    # checkpoints (the first `checkpoints` triggers) and smaller for the guards, so that a stroke
    # the engine draws a pixel or two apart from this model loses too.
    def shifted(t, i):
        if t[0] != "circle":
            return t
        return ("circle", t[1], t[2] + (SCRIBBLE_MARGIN if i < checkpoints else -SCRIBBLE_MARGIN))
    strict = [shifted(t, i) for i, t in enumerate(triggers)]
    for sname, strokes in scribbles(answers[0], picture).items():
        if sname == "twoPieces" and not pieces:
            continue
        for p in strokes:
            assert not wins(touched(p, strict, spacing, skin)), "%s: the scribble %s wins" % (name, sname)
    return worst
