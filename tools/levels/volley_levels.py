"""Volley's level table: every level of every mode as a layout of elements, in the order the
player meets them. Each level is an instance of a family (a kind of shot puzzle: bank shots over
walls, barrels, ropes, switches, glass, blocks to drag away, hostages, grenades), its geometry
drawn from the family's ranges by a seeded generator; the variant that seeds a level is chosen by
tools/volley/solve.py --design (the first variant the solver proves fair) and kept in
volley_variants.json. Difficulty rises through each mode: later levels draw from more families,
with more enemies, fewer spare bullets and harder angles.

Elements (world metres; the arena's inner box is x -4.5..4.5, floor top y -5.5, ceiling y 5.8):
  ("wall", x, y, w, h[, rot])     solid, bullets ricochet off it
  ("pad", x, y, w)                a platform whose top is at y
  ("enemy", x, y) / ("hostage", x, y)   a figure standing with its feet at (x, y)
  ("crate", x, y, size)           a loose heavy box resting at y
  ("barrel", x, y)                explodes when hit hard, killing figures near it
  ("glass", x, y, w, h)           breaks when hit hard
  ("switch", x, y, rot, [names])  a button: its first hit removes the named objects
  ("switch2", x, y, rot, name)    a button: its first hit shows the named (hidden) object
  ("switch3", x, y, rot, name)    a button: its first hit sets off the named barrel
  ("hidden", x, y, size)          a heavy box that appears when its switch is hit, and falls
  ("rope", x, top, length, size)  a crate hanging on a chain of links that a bullet breaks
  ("block", x, y, w, h)           a body the finger drags out of the way

A level's "guards" are wrong plays the solver checks lose: "direct" (every bullet straight at the
nearest enemy, for levels whose puzzle is that the direct line is closed), "up" and "down" (every
bullet fired at the ceiling or the floor).
"""
import json
import math
import os
import random

FLOOR = -5.5
CEIL = 5.8
X_MIN, X_MAX = -4.5, 4.5
PLAYER_LEFT = (-3.6, FLOOR)
T = 0.3            # wall thickness
FIG_H = 2.0        # a figure's height, feet to the top of its head
CAGE_W = 1.3       # inner width of a cage around a figure
CAGE_H = 2.35      # inner height

VARIANTS_FILE = os.path.join(os.path.dirname(__file__), "volley_variants.json")


def load_variants():
    try:
        with open(VARIANTS_FILE, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


def key_of(mode, level, stage=1):
    if mode == "Normal":
        return "VolleyLevel%d" % level
    if mode == "Task" and stage > 1:
        return "Task%d-%d" % (level, stage)
    return "%s%d" % (mode, level)


# ------------------------------------------------------------------------------------------------
# Building blocks.

def rr(r, a, b, step=0.1):
    """A value in [a, b] on a grid of `step` (layouts stay readable)."""
    n = int(round((b - a) / step))
    return round(a + step * r.randint(0, n), 3)


def cage(x, y, open_side=None, roof=True, floor_pad=None, inner_h=CAGE_H):
    """Walls around a figure standing at (x, y): left and right walls and a roof, one side left
    open. The figure stands on the arena floor or on a pad of the cage's width."""
    els = []
    top = y + inner_h
    xl, xr = x - CAGE_W / 2 - T / 2, x + CAGE_W / 2 + T / 2
    h = inner_h + (T if roof else 0)
    if open_side != "left" and xl - T / 2 > X_MIN + 0.05:
        els.append(("wall", round(xl, 3), round(y + h / 2, 3), T, round(h, 3)))
    if open_side != "right" and xr + T / 2 < X_MAX - 0.05:
        els.append(("wall", round(xr, 3), round(y + h / 2, 3), T, round(h, 3)))
    if roof and open_side != "top":
        els.append(("wall", round(x, 3), round(top + T / 2, 3), round(CAGE_W + 2 * T, 3), T))
    if floor_pad or (floor_pad is None and y > FLOOR + 0.01):
        els.append(("pad", round(x, 3), round(y, 3), round(CAGE_W + 2 * T, 3)))
    return els


def spots(r, n, x0=0.0, x1=4.0, min_gap=1.4):
    """n x positions for figures on the floor, at least min_gap apart."""
    for _ in range(200):
        xs = sorted(rr(r, x0, x1) for _ in range(n))
        if all(b - a >= min_gap for a, b in zip(xs, xs[1:])):
            return xs
    return [x0 + i * min_gap for i in range(n)]


def player_spot(r, tier):
    """The shooter stands at the left, on the floor or (in later levels) on a ledge."""
    if tier >= 2 and r.random() < 0.35:
        y = rr(r, -2.5, 1.5)
        return (-3.6, y), [("pad", -3.6, y, 1.4)]
    return PLAYER_LEFT, []


# ------------------------------------------------------------------------------------------------
# Families. Each takes a seeded generator and a tier (0 easiest) and returns a dict with the
# elements, the task text and the level's settings.

def F(elements, task, dificulty=1, player=PLAYER_LEFT, guards=("up", "down"), drags=None, tutorial=False):
    return {"elements": elements, "task": task, "dificulty": dificulty, "player": list(player), "guards": list(guards),
            "drags": drags or [], "tutorial": tutorial}


def straight(r, tier):
    x = rr(r, 1.0, 4.0)
    if r.random() < 0.5:
        y = rr(r, -3.5, 2.5)
        els = [("pad", x, y, 1.6), ("enemy", x, y)]
        task = "敌人站在高台上，瞄准它"
    else:
        els = [("enemy", x, FLOOR)]
        task = "瞄准敌人，松手开枪"
    return F(els, task, guards=(), tutorial=True)


def over_wall(r, tier):
    """A tall wall between: the bullet goes over it off the ceiling."""
    xw = rr(r, -1.2, 1.2)
    top = rr(r, 0.3, 2.8 - 0.4 * tier)
    n = 1 if tier < 2 else r.choice([1, 2])
    xs = spots(r, n, xw + 1.3, 4.0, 1.3)
    els = [("wall", xw, round((FLOOR + top) / 2, 3), T + 0.1, round(top - FLOOR, 3))] + [("enemy", x, FLOOR) for x in xs]
    if tier >= 1 and r.random() < 0.5:
        els.append(("wall", rr(r, -2.0, xw - 0.8), rr(r, 2.5, 4.5), rr(r, 1.0, 2.0), T))  # a beam in the way
    return F(els, "高墙挡住了去路，试试天花板反弹", dificulty=n, guards=("direct", "up", "down"))


def under_shelf(r, tier):
    """The enemy stands under a low roof that closes it from above and from the shooter's side,
    open only at the back: the bullet banks off the right wall into the nook."""
    x = rr(r, 2.2, 2.9)
    gap = rr(r, 0.8, 1.1)
    roof_y = FLOOR + CAGE_H + 0.1
    left_x = x - 1.0
    roof_end = X_MAX - gap
    els = [("wall", round((left_x - T / 2 + roof_end) / 2, 3), round(roof_y + T / 2, 3), round(roof_end - left_x + T / 2, 3), T),
           ("wall", left_x, round((FLOOR + roof_y) / 2, 3), T, round(roof_y - FLOOR, 3)),
           ("enemy", x, FLOOR)]
    if tier >= 2:
        els.append(("wall", rr(r, -1.5, 0.5), rr(r, -2.0, 1.5), rr(r, 1.2, 2.2), T, rr(r, -25, 25, 5)))
    return F(els, "敌人躲在屋檐下，借墙反弹打进去", guards=("direct", "up", "down"))


def corner(r, tier):
    """Two walls make a zigzag: one from the floor, one from the ceiling."""
    x1 = rr(r, -1.6, -0.4)
    x2 = rr(r, 1.0, 2.0)
    top1 = rr(r, -0.5, 1.5)
    bot2 = rr(r, -3.0, -1.0)
    ex = rr(r, x2 + 1.0, 4.0)
    els = [("wall", x1, round((FLOOR + top1) / 2, 3), T, round(top1 - FLOOR, 3)),
           ("wall", x2, round((bot2 + CEIL) / 2, 3), T, round(CEIL - bot2, 3)),
           ("enemy", ex, FLOOR)]
    return F(els, "两堵墙拦路，多弹几次才能打到", dificulty=2 if tier < 2 else 1, guards=("direct", "up", "down"))


def high_nest(r, tier):
    """Enemies on ledges at different heights, a roof over the top one."""
    n = 2 if tier < 2 else 3
    ys = sorted(r.sample([-3.2, -1.0, 1.2, 3.2], n))
    els = []
    for i, y in enumerate(ys):
        x = rr(r, 2.2, 3.8)
        els += [("pad", x, y, 1.5), ("enemy", x, y)]
    els.append(("wall", rr(r, -0.5, 1.0), rr(r, -1.0, 2.0), T, rr(r, 2.0, 3.5)))
    return F(els, "几个敌人分散在高台上，逐个击破", dificulty=n - 1)


def barrel(r, tier):
    """Enemies packed around a barrel behind a wall; the barrel takes them all."""
    bx = rr(r, 2.0, 3.2)
    n = 2 if tier < 2 else 3
    xs = [round(bx - 1.0, 3), round(bx + 1.0, 3), round(bx + 0.5, 3)][:n]
    xs = [min(x, 4.1) for x in xs]
    wall_x = rr(r, -0.6, 0.6)
    els = [("wall", wall_x, round(FLOOR + 1.4, 3), T, 2.8), ("barrel", bx, FLOOR)]
    for i, x in enumerate(xs):
        if i == 2:
            els += [("pad", x, round(FLOOR + 2.3, 3), 1.0), ("enemy", x, round(FLOOR + 2.3, 3))]
        else:
            els.append(("enemy", x, FLOOR))
    return F(els, "打爆油桶，一网打尽", dificulty=0 if tier >= 1 else 1)


def rope(r, tier):
    """The enemy sits in a cage open at the top; a crate hangs over the opening on a rope."""
    x = rr(r, 1.6, 3.4)
    els = cage(x, FLOOR, open_side="top")
    # The crate hangs just above the cage's opening, from an anchor 1 to 2.4 m higher.
    length = rr(r, 1.0, 2.4)
    crate_bottom = FLOOR + CAGE_H + 0.25
    els.append(("rope", x, round(crate_bottom + 1.0 + length, 3), length, 1.0))
    els.append(("enemy", x, FLOOR))
    if tier >= 1:
        els.append(("wall", rr(r, -1.5, 0.0), rr(r, 1.0, 3.5), rr(r, 1.0, 2.0), T))
    return F(els, "射断绳子，让箱子砸下去", guards=("direct", "up", "down"))


def switch_drop(r, tier):
    """The enemy stands on a pad inside a closed cage: a switch takes the pad away."""
    x = rr(r, 2.0, 3.4)
    y = rr(r, -1.5, 1.5)
    els = [e for e in cage(x, y, floor_pad=False)]
    els.append(("pad", x, y, CAGE_W + 0.1))
    els.append(("enemy", x, y))
    pad_index = len(els) - 1  # the pad's element number (1-based naming below)
    sx, sy, rot = r.choice([(rr(r, -2.0, 0.5), CEIL - 0.15, 180), (rr(r, -1.0, 1.0), FLOOR + 0.12, 0),
                            (X_MAX - 0.12, rr(r, -4.5, -2.5), 90)])
    els.append(("switch", sx, sy, rot, ["Pad%d" % pad_index]))
    return F(els, "打中开关，让敌人摔下去", guards=("direct", "up", "down"))


def switch_crate(r, tier):
    """A closed cage with a hidden crate inside over the enemy's head: the switch drops it."""
    x = rr(r, 1.8, 3.4)
    els = cage(x, FLOOR, inner_h=FIG_H + 1.0 + 0.8 + 0.1)  # room for the box to fall a metre
    els.append(("enemy", x, FLOOR))
    els.append(("hidden", x, round(FLOOR + FIG_H + 1.0, 3), 0.8))
    hid = len(els)
    sx, sy, rot = r.choice([(rr(r, -2.0, 0.0), CEIL - 0.15, 180), (rr(r, -0.5, 0.8), FLOOR + 0.12, 0)])
    els.append(("switch2", sx, sy, rot, "Hidden%d" % hid))
    if tier >= 1:
        els.append(("wall", rr(r, -1.0, 0.8), rr(r, 0.0, 3.0), T, rr(r, 1.5, 3.0)))
    return F(els, "打中开关，箱子就会落下", guards=("direct", "up", "down"))


def switch_bomb(r, tier):
    """Enemies shut in a closed room with a barrel; a switch outside sets the barrel off."""
    x = rr(r, 2.2, 3.2)
    els = [("wall", round(x - 1.55, 3), round(FLOOR + 1.35, 3), T, 2.7),
           ("wall", round((x - 1.55 + X_MAX) / 2, 3), round(FLOOR + 2.85, 3), round(X_MAX - x + 1.85, 3), T),
           ("barrel", x, FLOOR), ("enemy", round(x - 0.9, 3), FLOOR), ("enemy", round(min(x + 0.9, 4.1), 3), FLOOR)]
    bar = 3
    sx, sy, rot = r.choice([(rr(r, -2.5, 0.0), CEIL - 0.15, 180), (rr(r, -2.0, -0.5), FLOOR + 0.12, 0),
                            (X_MAX - 0.12, rr(r, 0.5, 4.5), 90)])
    els.append(("switch3", sx, sy, rot, "Barrel%d" % bar))
    return F(els, "敌人关在屋里，打开关引爆油桶", dificulty=0, guards=("direct", "up", "down"))


def glass(r, tier):
    """The enemy sits in a cage whose side towards the shooter is glass: break it, then shoot."""
    x = rr(r, 1.5, 3.4)
    y = FLOOR if r.random() < 0.6 else rr(r, -3.0, 0.5)
    els = cage(x, y, open_side="left")
    gx = round(x - CAGE_W / 2 - T / 2, 3)
    els.append(("glass", gx, round(y + (CAGE_H + T) / 2, 3), T, round(CAGE_H + T, 3)))
    els.append(("enemy", x, y))
    return F(els, "先打碎玻璃，再消灭敌人", dificulty=2 if tier < 2 else 1, guards=("up", "down"))


def drag_block(r, tier):
    """The cage's open side is closed by a block the finger drags away; then shoot."""
    x = rr(r, 1.8, 3.4)
    y = FLOOR if r.random() < 0.5 else rr(r, -3.0, 0.5)
    els = cage(x, y, open_side="left")
    bx = round(x - CAGE_W / 2 - T / 2, 3)
    by = round(y + (CAGE_H + T) / 2, 3)
    els.append(("block", bx, by, 0.5, round(CAGE_H + T + 0.2, 3)))
    els.append(("enemy", x, y))
    # The finger drags the block up and away, clear of the opening (screen pixels).
    to_x, to_y = rr(r, -1.5, 0.0), 4.0
    drags = [[[540 + 100 * bx, 960 + 100 * by], [540 + 100 * to_x, 960 + 100 * to_y]]]
    return F(els, "先把挡板拖开，再开枪", drags=drags, guards=("direct", "up", "down"))


def two_rooms(r, tier):
    """Two enemies in two places: one over a wall, one on a high ledge."""
    xw = rr(r, -0.5, 1.0)
    top = rr(r, -0.5, 1.5)
    ex = rr(r, xw + 1.3, 4.0)
    py = rr(r, 2.0, 3.8)
    px = rr(r, 1.8, 3.6)
    els = [("wall", xw, round((FLOOR + top) / 2, 3), T, round(top - FLOOR, 3)), ("enemy", ex, FLOOR),
           ("pad", px, py, 1.4), ("enemy", px, py), ("wall", round(px - 0.9, 3), round(py + 1.0, 3), T, 2.0)]
    return F(els, "两个敌人藏在两处，各个击破", dificulty=1 if tier < 2 else 0, guards=("up", "down"))


NORMAL_FAMILIES = [over_wall, barrel, rope, switch_drop, glass, drag_block, corner, high_nest, switch_crate, under_shelf,
                   switch_bomb, two_rooms]


# Extra modes ----------------------------------------------------------------------------------

def hostage_between(r, tier):
    """A hostage stands between the shooter and the enemy: go over them off the ceiling."""
    hx = rr(r, -1.5, 1.0)
    ex = rr(r, hx + 1.6, 4.0)
    els = [("hostage", hx, FLOOR), ("enemy", ex, FLOOR)]
    if tier >= 1:
        els.append(("wall", rr(r, -1.0, 1.5), rr(r, 2.0, 4.0), rr(r, 1.2, 2.4), T))
    return F(els, "别打到人质！绕过他击中敌人", guards=("direct", "up", "down"))


def hostage_side(r, tier):
    """Hostage and enemy side by side on one ledge: a clean shot at the enemy only."""
    y = rr(r, -2.5, 2.0)
    x = rr(r, 2.0, 3.2)
    order = r.random() < 0.5
    hx, ex = (x + 0.7, x - 0.7) if order else (x - 0.7, x + 0.7)
    els = [("pad", x, y, 2.6), ("hostage", round(hx, 3), y), ("enemy", round(ex, 3), y)]
    if tier >= 1:
        els.append(("wall", rr(r, -1.0, 0.8), round(y + rr(r, -1.5, 1.5), 3), T, rr(r, 1.2, 2.4)))
    return F(els, "人质和敌人站在一起，小心瞄准", guards=("up", "down"))


def hostage_above(r, tier):
    """The enemy stands on a ledge over the hostage."""
    hx = rr(r, 2.0, 3.8)
    y = rr(r, -1.5, 1.5)
    els = [("hostage", hx, FLOOR), ("pad", hx, y, 1.6), ("enemy", hx, y), ("wall", rr(r, -0.5, 1.0), rr(r, -3.0, 0.0), T, rr(r, 2.0, 4.0)),
           ("wall", hx, round(y + 2.5, 3), 1.8, T)]  # a roof over the enemy: it is shot from the side
    return F(els, "敌人在人质头顶上", guards=("up", "down"))


def hostage_rope(r, tier):
    """A crate hangs over a caged enemy; the hostage waits in the open."""
    d = rope(r, tier)
    hx = rr(r, -1.5, 0.5)
    d["elements"].append(("hostage", hx, FLOOR))
    d["task"] = "射断绳子砸敌人，别伤到人质"
    return d


def hostage_glass(r, tier):
    d = glass(r, tier)
    d["elements"].append(("hostage", rr(r, -1.8, -0.4), FLOOR))
    d["task"] = "打碎玻璃救人质，别打到他"
    return d


GOODPEOPLE_FAMILIES = [hostage_between, hostage_side, hostage_above, hostage_rope, hostage_glass]


def grenade_over(r, tier):
    xw = rr(r, -1.0, 1.5)
    top = rr(r, -4.3, -1.0 + 0.6 * tier)
    ex = rr(r, xw + 1.2, 4.0)
    els = [("wall", xw, round((FLOOR + top) / 2, 3), T, round(top - FLOOR, 3)), ("enemy", ex, FLOOR)]
    return F(els, "手指离得越远，扔得越远：把手雷扔过墙", dificulty=0 if tier else 1, guards=())


def grenade_pair(r, tier):
    y = rr(r, -3.0, 0.5)
    x = rr(r, 1.8, 3.2)
    els = [("pad", x, y, 2.6), ("enemy", round(x - 0.6, 3), y), ("enemy", round(x + 0.6, 3), y)]
    if tier >= 1:
        els.append(("wall", rr(r, -1.0, 0.5), rr(r, -2.5, 0.5), T, rr(r, 1.5, 3.0)))
    return F(els, "一颗手雷炸飞两个敌人", dificulty=0, guards=())


def grenade_pit(r, tier):
    """The enemy stands in a pit between two walls; the grenade drops in."""
    x = rr(r, 1.5, 3.2)
    h = rr(r, 1.2, 2.0 + 0.4 * tier)
    els = [("wall", round(x - 0.9, 3), round(FLOOR + h / 2, 3), T, h), ("wall", round(x + 0.9, 3), round(FLOOR + h / 2, 3), T, h),
           ("enemy", x, FLOOR)]
    return F(els, "把手雷丢进坑里", dificulty=0 if tier else 1, guards=())


def grenade_spread(r, tier):
    xs = spots(r, 2, 0.0, 4.0, 2.4)
    els = [("enemy", x, FLOOR) for x in xs]
    if tier >= 1:
        els.append(("wall", round((xs[0] + xs[1]) / 2, 3), round(FLOOR + 1.2, 3), T, 2.4))
    return F(els, "两个敌人离得远，要扔两颗", dificulty=1, guards=())


GRENADE_FAMILIES = [grenade_over, grenade_pair, grenade_pit, grenade_spread]


def avoid_deflector(r, tier):
    """A slanted board behind the enemy throws a bullet back at the shooter."""
    ex = rr(r, 1.5, 2.9)
    els = [("enemy", ex, FLOOR), ("wall", round(ex + 1.3, 3), rr(r, -4.5, -3.0), T, 2.4, r.choice([25, 35, -25]))]
    if tier >= 1:
        els.append(("wall", rr(r, -1.5, 0.5), rr(r, 1.0, 4.0), rr(r, 2.0, 3.0), T, rr(r, -20, 20, 5)))
    return F(els, "小心反弹回来的子弹！", guards=("up", "down"))


def avoid_box(r, tier):
    """A low roof over the shooter's room with a gap at the far end; the enemy stands on the roof.
    The bullet goes out through the gap, and whatever comes back rattles round the low room."""
    roof = rr(r, -2.0, 0.0)
    gap_x = rr(r, 2.4, 3.2)
    els = [("wall", round((X_MIN + gap_x) / 2, 3), roof, round(gap_x - X_MIN, 3), T),
           ("enemy", rr(r, -1.5, 1.2), round(roof + T / 2, 3))]
    if tier >= 1:
        els.append(("wall", rr(r, -1.0, 1.5), rr(r, 3.0, 4.5), rr(r, 1.2, 2.4), T, rr(r, -20, 20, 5)))
    return F(els, "子弹从缺口飞出去，回来时别打到自己", guards=("direct", "up", "down"))


def avoid_over(r, tier):
    d = over_wall(r, tier)
    d["task"] = "借天花板反弹，别伤到自己"
    return d


AVOID_FAMILIES = [avoid_deflector, avoid_box, avoid_over]

# Task stages: quick one-shot puzzles, five in a row on one magazine.
TASK_FAMILIES = [straight, over_wall, barrel, rope, switch_drop, switch_crate, under_shelf, switch_bomb]


# ------------------------------------------------------------------------------------------------

def L(mode, level, d, stage=1):
    out = {"mode": mode, "level": level, "stage": stage}
    out.update(d)
    return out


def instance(mode, level, stage, family, tier, variant):
    r = random.Random("%s-%d-%d-%d" % (mode, level, stage, variant))
    d = family(r, tier)
    player, ledge = player_spot(r, tier) if family is not straight else (PLAYER_LEFT, [])
    if d["player"] == list(PLAYER_LEFT):
        d["player"] = list(player)
        d["elements"] = d["elements"] + ledge  # appended: element names are their places in the list
    return d


def normal_plan(level):
    """Family and tier of Normal level k: three straight shots, then each family introduced once,
    then a rotation through all of them at rising tiers."""
    if level <= 3:
        return straight, 0
    k = level - 4
    n = len(NORMAL_FAMILIES)
    if k < n:
        return NORMAL_FAMILIES[k], 0
    tier = 1 if level <= 50 else 2 if level <= 90 else 3
    return NORMAL_FAMILIES[(k * 7) % n], tier


def mode_plan(families, level):
    tier = 0 if level <= 6 else 1 if level <= 18 else 2
    return families[(level - 1) % len(families)], tier


def task_plan(level, stage):
    tier = 0 if level <= 10 else 1 if level <= 23 else 2
    fams = TASK_FAMILIES[:3 + min(level, len(TASK_FAMILIES) - 3)]
    fam = fams[(level * 3 + stage * 5) % len(fams)]
    # The nook under a roof is the hardest bank shot; late in a Task chain, on a magazine shared
    # by five stages, the stage is a bank shot over a wall instead.
    if fam is under_shelf and tier == 2:
        fam = over_wall
    return fam, tier


def task_dificulty(level):
    """A Task level's five stages share dificulty + 3 bullets: eight early (a spare for each of
    three misses), seven later."""
    return 5 if level <= 15 else 4


COUNTS = {"Normal": 120, "GoodPeople": 30, "Grenade": 30, "AvoidPlayer": 30, "Task": 30}


def all_levels(variants=None):
    variants = load_variants() if variants is None else variants
    out = []
    for k in range(1, COUNTS["Normal"] + 1):
        fam, tier = normal_plan(k)
        out.append(L("Normal", k, instance("Normal", k, 1, fam, tier, variants.get(key_of("Normal", k), 0))))
    for mode, fams in (("GoodPeople", GOODPEOPLE_FAMILIES), ("Grenade", GRENADE_FAMILIES), ("AvoidPlayer", AVOID_FAMILIES)):
        for k in range(1, COUNTS[mode] + 1):
            fam, tier = mode_plan(fams, k)
            out.append(L(mode, k, instance(mode, k, 1, fam, tier, variants.get(key_of(mode, k), 0))))
    for k in range(1, COUNTS["Task"] + 1):
        for s in range(1, 6):
            fam, tier = task_plan(k, s)
            d = instance("Task", k, s, fam, tier, variants.get(key_of("Task", k, s), 0))
            d["dificulty"] = task_dificulty(k)
            d["tutorial"] = d["tutorial"] or k <= 2
            out.append(L("Task", k, d, stage=s))
    return out


def shipped_counts(levels=None):
    c = {"Normal": 0, "GoodPeople": 0, "Grenade": 0, "AvoidPlayer": 0, "Task": 0}
    for lv in levels or all_levels():
        if lv["stage"] == 1:
            c[lv["mode"]] += 1
    return c


def level_counts():
    """The LevelLoader settings: the shipped count of each mode (the last level's next does nothing)."""
    c = shipped_counts()
    return {"normalLevelNum": c["Normal"], "goodPeopleLevelNum": c["GoodPeople"], "grenadeLevelNum": c["Grenade"],
            "avoidPlayerLevelNum": c["AvoidPlayer"], "taskLevelNum": c["Task"]}
