#!/usr/bin/env python3
"""Writes Glide's content from the table of boards below: one level template per board
(prefabs/Glide/LevelN: the board's floor, walls, markers, cubes, gems, bridges and holes, the runner,
the finish runway with its score zones), the runner and the twelve characters, the pickup effects,
the level scene "GlideLevel" and the home scene "GlideMainMenu", and beside each board its
solution (data/glide/LevelN.solution.json: the swipes the solver in tools/glide found, the cubes
they bring onto the runway and the score zone the glide ends over).
Run from anywhere: python3 tools/levels/gen_glide.py

A board is a text map (legend in tools/glide/solver.py), first row farthest. One cell is 6 units:
a wall stops the runner 3 units short of its face, which is the centre of the cell before it. The
start cell is the world origin, since the camera keeps the offset it has from the runner there.
"""
import math
import os
import sys

import common
from common import back_key, banner_strip, breathing, button, call, canvas, fit_width, format_written, home_picture, obj, rect, text, ui, write_json
from glide_art import CHARACTERS, character, controller, empty, mesh

sys.path.insert(0, os.path.join(common.ROOT, "tools", "glide"))
import solver  # noqa: E402

CELL = 6.0
RUNNER_Y = 0.5        # the runner's origin: the centre of a cube standing on the floor
GROUND_LAYER, WIN_LAYER = 8, 9
SPEED, SPEED_WIN = 36.0, 60.0
FIXED_DT = 0.02
SHED_STEPS = 4        # the shedding timer passes 0.05 s on every fourth physics step of 0.02 s
PRICES = [100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1200]

FLOOR = "#C9E4F5"
FLOOR2 = "#BAD9EE"
WALL = "#5B7DB1"
WALL_TOP = "#7FA3D6"
WATER = "#3FA9F5"
ICE = "#BDEBFF"
PLANK = "#C68B59"

# ------------------------------------------------------------------------------------------------
# The boards, easiest first. Each has a task line shown in the swipe hint.

LEVELS = [
    # The first board is narrow and keeps its exit one cell to the right of the start, so the
    # whole board and its runway are in sight from the first moment on every screen shape.
    dict(task="向上滑动，收集冰块", map=[
        "##E#",
        "#c.#",
        "#c##",
        "#c##",
        "#S##",
        "####"]),
    dict(task="撞到墙角会自动拐弯", map=[
        "#R#E#L#",
        "#..x..#",
        "#c###c#",
        "#c#S#c#",
        "#c#.#c#",
        "#.....#",
        "#######"]),
    dict(task="用冰块铺桥才能过河", map=[
        "#####E#",
        "#c..=.#",
        "#c#####",
        "#c#####",
        "#.###S#",
        "#.....#",
        "#######"]),
    dict(task="弯道会带你转弯", map=[
        "####E###",
        "#4..x..#",
        "#c######",
        "#c######",
        "#c######",
        "#3....S#",
        "########"]),
    dict(task="踩到停止板就会停下，钻石在角落里", map=[
        "###E####",
        "#g.x..c#",
        "#.####c#",
        "#.####c#",
        "#....S.#",
        "########"]),
    dict(task="跳进洞里，从另一边出来", map=[
        "#####E#",
        "#c....#",
        "#c#####",
        "#c#####",
        "#o#####",
        "###..O#",
        "###S###",
        "#######"]),
    dict(task="长桥需要很多冰块", map=[
        "###E###",
        "#..x..#",
        "#.....#",
        "###=###",
        "###=###",
        "#C.x.C#",
        "#..S..#",
        "#######"]),
    dict(task="绕一圈，把冰块和钻石都带上", map=[
        "#####E##",
        "#g...x.#",
        "#.######",
        "#c######",
        "#c######",
        "#c..S..#",
        "########"]),
    dict(task="先攒冰块，再过两格长的桥", map=[
        "#####E##",
        "#c.==x.#",
        "#c######",
        "#c######",
        "#c######",
        "#.....S#",
        "########"]),
    dict(task="两边都能走，哪边冰块多？", map=[
        "#####E##",
        "#4...x2#",
        "#c####c#",
        "#c####c#",
        "#c####.#",
        "#3.S..1#",
        "########"]),
    dict(task="先拿一块冰，才能铺桥", map=[
        "###E####",
        "#..x.cc#",
        "#.######",
        "#.#ccc.#",
        "#.#.####",
        "#.=S...#",
        "########"]),
    dict(task="钻石藏在小房间里", map=[
        "####E####",
        "#...x...#",
        "#.#####.#",
        "#.#g..#.#",
        "#.###.#.#",
        "#C..Sx.C#",
        "#########"]),
    dict(task="洞口通向冰块", map=[
        "######E#",
        "#o..c.x#",
        "########",
        "#.cc..O#",
        "#.######",
        "#S.....#",
        "########"]),
    dict(task="箭头会推着你走", map=[
        "#######E#",
        "#c....>x#",
        "#c#######",
        "#c#.....#",
        "#.#.###.#",
        "#...#S..#",
        "#########"]),
    dict(task="洞是捷径，冰块要绕路", map=[
        "#####E###",
        "#o...x..#",
        "#########",
        "#cc=.c..#",
        "#.#####.#",
        "#.....O.#",
        "###S#####",
        "#########"]),
    dict(task="走对一边才能上桥", map=[
        "###E#####",
        "#4=x...2#",
        "#c#####c#",
        "#c#o#..c#",
        "#c#.#.#c#",
        "#...S.O1#",
        "#########"]),
    dict(task="桥在箭头后面", map=[
        "######E##",
        "#c=.=.x.#",
        "#c#######",
        "#C..v...#",
        "#.#####.#",
        "#.#S....#",
        "#########"]),
    dict(task="左右两边夹着你", map=[
        "####E#####",
        "#..>x<..c#",
        "#.######c#",
        "#c#cccc#c#",
        "#c#.##.#.#",
        "#c..S#...#",
        "##########"]),
    dict(task="两个洞，选对一个", map=[
        "####E#####",
        "#c..x..=o#",
        "#c########",
        "#c#..c..O#",
        "#.#.######",
        "#...S..=.#",
        "##########"]),
    dict(task="从小路绕到桥下", map=[
        "#####E####",
        "#....x...#",
        "######=###",
        "#c....=#c#",
        "#c######c#",
        "#c..S...c#",
        "##########"]),
    dict(task="洞口旁边是死路", map=[
        "####E#####",
        "#...x....#",
        "####=#####",
        "#c..=#.O.#",
        "#c########",
        "#c.S....o#",
        "##########"]),
    dict(task="桥在角落里", map=[
        "######E###",
        "#.....x..#",
        "##=#######",
        "#.=#.c...#",
        "#.######c#",
        "#C...S..c#",
        "##########"]),
    dict(task="穿过洞口，再过桥", map=[
        "####E#####",
        "#...x....#",
        "######=###",
        "#cc...=#c#",
        "#.######c#",
        "#.#o....O#",
        "#.########",
        "#S.......#",
        "##########"]),
    dict(task="两支箭头守着终点", map=[
        "#####E#####",
        "#...>x<...#",
        "#.###=###.#",
        "#.#c.=.c#.#",
        "#.#.###.#.#",
        "#c.c.S.c.c#",
        "###########"]),
    dict(task="洞口在箭头下面", map=[
        "#######E#",
        "#o.....x#",
        "#######.#",
        "#cc.=..^#",
        "#.#####.#",
        "#...O#..#",
        "#.##.#..#",
        "#...S...#",
        "#########"]),
    dict(task="自动转弯，再找停止板", map=[
        "#####E####",
        "#R..=x...#",
        "#c######.#",
        "#c#g...#.#",
        "#c#.##.#.#",
        "#...#S.x.#",
        "##########"]),
    dict(task="两层迷宫：先铺桥，再转弯", map=[
        "#####E###",
        "#4...x2##",
        "#c####c##",
        "#c####.##",
        "#3..==1##",
        "####.####",
        "#c..=#.##",
        "#c#######",
        "#c.S....#",
        "#########"]),
    dict(task="钻石在出口旁边", map=[
        "###E####",
        "#g.x..c#",
        "#.####c#",
        "#.####c#",
        "#......#",
        "##=#####",
        "#.=#.c.#",
        "#.######",
        "#C...S.#",
        "########"]),
    dict(task="洞口通向上层", map=[
        "#######E#",
        "#c....>x#",
        "#c#######",
        "#c#.....#",
        "#.#.###.#",
        "#...#.O.#",
        "#######.#",
        "#o......#",
        "#.#######",
        "#S......#",
        "#########"]),
    dict(task="最后的大迷宫", map=[
        "#######E#",
        "#c....>x#",
        "#c#######",
        "#c#.....#",
        "#.#.###.#",
        "#...#...#",
        "######=##",
        "#c....=##",
        "#c#####c#",
        "#c..S..c#",
        "#########"]),
]


# ------------------------------------------------------------------------------------------------
# Geometry of a board.

def zero_vec(v):
    return [round(x, 3) for x in v]


class Layout:
    def __init__(self, rows):
        self.board = solver.Board(rows)
        self.rows = self.board.rows
        self.sr, self.sc = self.board.start

    def pos(self, r, c, y=0.0):
        return [round((c - self.sc) * CELL, 3), y, round((self.sr - r) * CELL, 3)]


def box(name, pos, size, color, collider=False, trigger=False, layer=None, tag=None, extra=None, hidden=False, collider_size=None,
        collider_center=None):
    comps = [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": {"color": color}}]
    if hidden:
        comps[1]["enabled"] = False
    if collider:
        c = {"type": "BoxCollider"}
        if trigger:
            c["isTrigger"] = True
        if collider_size:
            c["size"] = collider_size
        if collider_center:
            c["center"] = collider_center
        comps.append(c)
    if extra:
        comps += extra
    return obj(name, position=zero_vec(pos), scale=zero_vec(size), components=comps, layer=layer, tag=tag)


def collider_only(name, pos, size, layer=None, tag=None, trigger=False, extra=None):
    c = {"type": "BoxCollider", "size": zero_vec(size)}
    if trigger:
        c["isTrigger"] = True
    return obj(name, position=zero_vec(pos), components=[c] + (extra or []), layer=layer, tag=tag)


DIR_VEC = {solver.UP: (0, 1), solver.DOWN: (0, -1), solver.LEFT: (-1, 0), solver.RIGHT: (1, 0)}


def arrow(name, centre, d, color="#FFFFFF", length=2.6, y=0.06):
    """A flat arrow on the floor pointing along d (a solver direction)."""
    dx, dz = DIR_VEC[d]
    yaw = {(0, 1): 0, (0, -1): 180, (1, 0): 90, (-1, 0): -90}[(dx, dz)]
    parts = [
        mesh("Shaft", "Cube", (0, 0, -0.3), (0.45, 0.08, length * 0.6), color),
        mesh("HeadL", "Cube", (-0.38, 0, length * 0.18), (0.4, 0.08, length * 0.42), color, rotation=[0, 40, 0]),
        mesh("HeadR", "Cube", (0.38, 0, length * 0.18), (0.4, 0.08, length * 0.42), color, rotation=[0, -40, 0]),
    ]
    return empty(name, pos=(centre[0], y, centre[2]), rotation=[0, yaw, 0], children=parts)


CORNER_OPEN = {"1": (solver.UP, solver.LEFT), "2": (solver.DOWN, solver.LEFT), "3": (solver.UP, solver.RIGHT),
               "4": (solver.DOWN, solver.RIGHT)}
CHANGE_TYPE = {"1": "forward_left", "2": "back_left", "3": "forward_right", "4": "back_right", "^": "forward", "v": "back",
               ">": "right", "<": "left"}
AUTO_TYPE = {"F": "forward", "B": "back", "R": "right", "L": "left"}

# A marker's collider reaches from the floor to above the slide ray, whatever its flat mesh.
PAD_SCALE = [4.6, 0.2, 4.6]
PAD_COLLIDER = dict(collider_size=[1.3, 10, 1.3], collider_center=[0, 4.5, 0])


def board_objects(lay):
    rows, b = lay.rows, lay.board
    out = []
    # Floor runs and wall runs, row by row (one box each).
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            ch = row[c]
            kind = "wall" if ch == "#" else "floor" if ch not in " =FBRLE" else None
            if kind is None:
                c += 1
                continue
            c1 = c
            while c1 + 1 < len(row) and (("wall" if row[c1 + 1] == "#" else "floor" if row[c1 + 1] not in " =FBRLE" else None) == kind):
                c1 += 1
            n = c1 - c + 1
            p0, p1 = lay.pos(r, c), lay.pos(r, c1)
            mid = [(p0[0] + p1[0]) / 2, 0, p0[2]]
            if kind == "wall":
                out.append(box("Wall", (mid[0], 1.0, mid[2]), (n * CELL, 2.0, CELL), WALL, collider=True, layer=GROUND_LAYER))
            else:
                shade = FLOOR if r % 2 == 0 else FLOOR2
                out.append(mesh("Floor", "Cube", (mid[0], -0.5, mid[2]), (n * CELL, 1.0, CELL), shade))
            c = c1 + 1
    exits = {o: i for i, o in enumerate(b.find("o"), 1)}
    bridge_no = 0
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            p = lay.pos(r, c)
            if ch in AUTO_TYPE:
                out.append(mesh("WallLook", "Cube", (p[0], 1.0, p[2]), (CELL, 2.0, CELL), WALL))
                out.append(box("auto", (p[0], 1.0, p[2]), (CELL, 2.0, CELL), WALL, collider=True, layer=GROUND_LAYER, tag="auto",
                               extra=[{"type": "type_collider", "colliderType": AUTO_TYPE[ch]}]))
                # Arrows on the cells it sends the runner on from.
                d = solver.AUTO[ch]
                for nd in (solver.UP, solver.DOWN, solver.LEFT, solver.RIGHT):
                    q = (r + nd[0], c + nd[1])
                    if b.inside(q) and b.at(q) not in "# FBRL=" and nd != d and (-nd[0], -nd[1]) != d:
                        out.append(arrow("AutoArrow", lay.pos(*q), d, color="#FFFFFF"))
            elif ch == "x":
                out.append(box("stop", (p[0], 0.1, p[2]), PAD_SCALE, "#EB5757", collider=True, layer=GROUND_LAYER, tag="stop", **PAD_COLLIDER))
                out.append(mesh("StopMark", "Cube", (p[0], 0.22, p[2]), (2.6, 0.06, 0.7), "#FFFFFF"))
            elif ch in CHANGE_TYPE:
                out.append(box("change_dir", (p[0], 0.1, p[2]), PAD_SCALE, "#F2994A", collider=True, layer=GROUND_LAYER, tag="change_dir",
                               extra=[{"type": "Change_direction", "directionType": CHANGE_TYPE[ch]}], **PAD_COLLIDER))
                if ch in CORNER_OPEN:
                    for k, d in enumerate(CORNER_OPEN[ch]):
                        dx, dz = DIR_VEC[d]
                        out.append(mesh("Lane%d" % k, "Cube", (p[0] + dx * 1.2, 0.24, p[2] + dz * 1.2),
                                        (2.4 if dx else 0.7, 0.06, 2.4 if dz else 0.7), "#FFFFFF"))
                    out.append(mesh("LaneCentre", "Cylinder", (p[0], 0.24, p[2]), (0.7, 0.03, 0.7), "#FFFFFF"))
                else:
                    out.append(arrow("Arrow", (p[0], 0, p[2]), solver.ARROW[ch], y=0.24))
            elif ch == "O":
                exit_cell = b.hole_exit[(r, c)]
                out.append(box("hole", (p[0], 0.1, p[2]), PAD_SCALE, "#000000", collider=True, layer=GROUND_LAYER, tag="hole",
                               extra=[{"type": "Hole", "pos_transfert": {"ref": "Board/HoleExit%d" % exits[exit_cell]}}], **PAD_COLLIDER))
                out.append(mesh("HoleRim", "Cylinder", (p[0], 0.03, p[2]), (4.8, 0.03, 4.8), "#34495E"))
                out.append(mesh("HoleDark", "Cylinder", (p[0], 0.07, p[2]), (4.0, 0.03, 4.0), "#0B0F19"))
            elif ch == "o":
                i = exits[(r, c)]
                out.append(empty("HoleExit%d" % i, pos=(p[0], RUNNER_Y, p[2]), children=[
                    mesh("Ring", "Cylinder", (0, -0.45, 0), (4.4, 0.03, 4.4), "#9B51E0"),
                    mesh("Inner", "Cylinder", (0, -0.43, 0), (3.4, 0.03, 3.4), FLOOR)]))
            elif ch == "=":
                bridge_no += 1
                out.append(mesh("Water", "Cube", (p[0], -0.8, p[2]), (CELL, 0.6, CELL), WATER))
                for sx in (-1, 1):
                    for sz in (-1, 1):
                        out.append(mesh("Post", "Cylinder", (p[0] + sx * 2.7, 0.3, p[2] + sz * 2.7), (0.35, 0.5, 0.35), PLANK))
                out.append(box("Bridge%d" % bridge_no, (p[0], -0.15, p[2]), (CELL, 0.3, CELL), PLANK, collider=True, trigger=True,
                               tag="fill", extra=[{"type": "Fill_bridge"}], collider_size=[0.98, 10, 0.98], collider_center=[0, 4, 0]))
            if ch == "c":
                out.append(ice_cube((p[0], RUNNER_Y, p[2])))
            elif ch == "C":
                for k in (-1, 0, 1):
                    out.append(ice_cube((p[0] + 1.7 * k, RUNNER_Y, p[2] + 1.7 * k), 1.6))
            elif ch == "g":
                out.append(gem((p[0], 1.2, p[2])))
    return out


def ice_cube(pos, width=2.0):
    return box("Ice", pos, (width, 1, width), ICE, collider=True, trigger=True, tag="ice")


def gem(pos):
    return obj("Gem", position=zero_vec(pos), tag="coin", components=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.9}],
               children=[mesh("Stone", "Cube", (0, 0, 0), (0.8, 0.8, 0.8), "#B983FF", rotation=[45, 45, 0]),
                         mesh("Glint", "Cube", (0.12, 0.18, 0.1), (0.3, 0.3, 0.3), "#E8D5FF", rotation=[45, 45, 0])])


ZONE_COLORS = ["#F7F1E3", "#FFE29A", "#FFC26F", "#FFA15C", "#FF7F50", "#FF6B6B", "#E056FD", "#9B59B6", "#6C5CE7"]


def glide_end(start_z, cubes):
    """Where a glide that starts at z with this many cubes ends: one shed every SHED_STEPS physics
    steps, the run ends at the shed after the last cube, and the downward ray is cast before that
    step moves the runner."""
    steps = SHED_STEPS * (cubes + 1) - 1
    return start_z + SPEED_WIN * FIXED_DT * steps


def runway_objects(lay, band, z0, length):
    ex = lay.pos(*lay.board.exit)
    x = ex[0]
    out = []
    for k in range(9):
        za = z0 + k * band
        zb = z0 + (k + 1) * band if k < 8 else z0 + length
        mid = (za + zb) / 2
        name = "+%d" % ((k + 1) * 100)
        out.append(box(name, (x, -0.5, mid), (18, 1.0, zb - za), ZONE_COLORS[k], collider=True))
        out.append(obj("Label", position=zero_vec((x, 0.03, za + min(band, 6) / 2)), rotation=[90, 0, 0], scale=[2.2, 2.2, 2.2],
                       components=[{"type": "SpriteRenderer", "sprite": {"glyph": name, "font": "text", "size": 160, "fill": "#2D3436"}}]))
    for sx in (-1, 1):
        out.append(mesh("Rail", "Cube", (x + sx * 9.3, 0.4, z0 + length / 2), (0.6, 0.8, length), WALL))
    out.append(collider_only("RunwayGate", (x, 2, z0 + length / 2), (18, 4, length), layer=WIN_LAYER, trigger=True))
    out.append(obj("left max", position=[x - 7, 0, z0], tag="left_max"))
    out.append(obj("right max", position=[x + 7, 0, z0], tag="right_max"))
    # Two gems beside the lane, for a player who steers.
    out.append(gem((x - 5, 1.2, z0 + band * 2.5)))
    out.append(gem((x + 5, 1.2, z0 + band * 5.5)))
    return out


def level_template(k, lv, sol):
    lay = Layout(lv["map"])
    ex = lay.pos(*lay.board.exit)
    z0 = ex[2] - CELL / 2
    band = max(1.2, (sol["glideEnd"] - z0) / 6.5)
    length = max(9 * band + 12, 60)
    w = lay.board.w * CELL
    hgt = lay.board.h * CELL
    centre = lay.pos((lay.board.h - 1) / 2, (lay.board.w - 1) / 2)
    base = collider_only("+100", (centre[0], -2.5, centre[2]), (w, 1, hgt))
    sea = mesh("Sea", "Cube", (centre[0], -1.6, centre[2] + 20), (w + 80, 0.4, hgt + 160), "#2E86DE")
    return {"name": "Level%d" % k, "children": [
        empty("Board", children=board_objects(lay)),
        empty("Runway", children=runway_objects(lay, band, z0, length)),
        base, sea,
        {"prefab": "Glide/Runner", "name": "Runner", "transform": {"position": [0, RUNNER_Y, 0]}},
    ]}


# ------------------------------------------------------------------------------------------------
# Templates shared by every level.

def runner_template():
    return {"name": "Runner", "tag": "Player", "components": [
        {"type": "Rigidbody", "useGravity": False, "constraints": "FreezeRotation"},
        {"type": "BoxCollider", "isTrigger": True, "size": [3.6, 1, 3.6]},
        {"type": "GameGlide.SwipeControl"},
        {"type": "GameGlide.PlayerControl", "swipe_script": {"ref": "."},
         "chracter_placement": {"ref": "container_cubes/chracter_placement"}, "container_cubes": {"ref": "container_cubes"},
         "speed": SPEED, "speed_win": SPEED_WIN, "speed_left_right": 0.5, "layer_ground": 1 << GROUND_LAYER,
         "layer_win": 1 << WIN_LAYER, "min_distance": 0.1, "scoreGoUp": {"prefab": "Glide/ScoreGoUp"},
         "squareeffect": {"prefab": "Glide/SquareEffect"}, "celebrate": {"prefab": "Glide/Celebrate"}},
    ], "children": [
        empty("container_cubes", children=[
            obj("chracter_placement", position=[0, 0.5, 0], scale=[1.7, 1.7, 1.7], children=[character(0)]),
            mesh("Board", "Cube", (0, 0, 0), (2.3, 1.0, 2.6), "#FF9F43"),
        ]),
        mesh("Shadow", "Cylinder", (0, -0.48, 0), (2.2, 0.01, 2.2), "#8FA9C8"),
    ]}


def skin_template(k):
    t = character(k)
    t["name"] = "Skin%d" % k
    return t


def score_popup():
    return {"name": "ScoreGoUp", "rect": rect((0.5, 0.5), (0, 260), (420, 140)), "components": [
        {"type": "Text", "text": "+10", "fontSize": 84, "color": "#FFD166", "alignment": "MiddleCenter", "fontStyle": "Bold",
         "raycastTarget": False},
        {"type": "GameGlide.RiseAndFade", "rise": 160, "duration": 0.9}]}


def square_effect():
    return {"name": "SquareEffect", "components": [
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": {"color": "#FFFFFF"}},
        {"type": "GameGlide.RiseAndFade", "rise": 0, "grow": 2.4, "duration": 0.35},
        {"type": "GameGlide.destroyingobj", "timetodestroy": 0.4}],
        "transform": {"scale": [1.3, 1.3, 0.04]}}


def celebrate_effect():
    """The win's confetti: two bursts of paper scraps thrown up around the runner (the board is on
    the scale of 6-unit cells, seen from far above, so the scraps are large and fly high)."""
    burst = {"type": "Engine.ParticleBurst", "preset": "Confetti", "threeD": True, "count": 70, "speed": 16, "gravity": 9,
             "lifetime": 2.6, "size": 0.9}
    return {"name": "Celebrate", "components": [{"type": "GameGlide.destroyingobj", "timetodestroy": 3}], "children": [
        obj("Confetti", position=[0, 1, 0], components=[burst]),
        obj("Sparkles", position=[0, 2, 0], components=[{"type": "Engine.ParticleBurst", "preset": "Sparkles", "threeD": True,
                                                          "count": 30, "speed": 9, "size": 1.4, "gravity": 2}])]}


# ------------------------------------------------------------------------------------------------
# Scenes.

SOUNDS = [("swipe", 0.6), ("collect_cube", 0.8), ("collect_gem", 0.8), ("put_cubes", 0.8), ("final_win", 0.9),
          ("click", 0.7), ("openskin", 0.9)]


def sound_manager():
    return obj("SoundManager", components=[{"type": "GameGlide.SoundManager", "sounds": [
        {"name": n, "volume": v, "pitch": 1, "clip": {"clip": "sounds/glide/%s" % n}} for n, v in SOUNDS]}])


def camera_obj():
    return obj("Main Camera", position=[0, 66, -34], rotation=[56, 0, 0], tag="MainCamera", components=[
        {"type": "Camera", "orthographic": False, "fieldOfView": 55, "nearClipPlane": 2, "farClipPlane": 400, "backgroundColor": "#9ED8F5"},
        {"type": "GameGlide.CameraFollow", "max_dist_y": 80}, fit_width()])


def light_obj():
    return obj("Directional Light", rotation=[55, -35, 0], components=[
        {"type": "Light", "color": "#FFFFFF", "intensity": 0.75, "ambient": "#767E8E"}])


def btn(name, r, label, color, calls, size=44, extra=None, active=None):
    return button(name, r, label, color, calls, label_size=size, extra=extra, active=active)


def skin_card(k, col, row):
    ch = CHARACTERS[k]
    x = -340 + col * 340
    y = 520 - row * 330
    owned = btn("Owned", rect((0.5, 0.5), (0, -105), (240, 80)), "选择", "#06D6A0",
                [call("Canvas/SkinsPanel", "GameGlide.manageskin", "selectSkin", k)], size=36)
    price_label = "💎 %d" % (PRICES[k - 1] if k else 0)
    buy = btn("Buy", rect((0.5, 0.5), (0, -105), (240, 80)), price_label, "#FFB703",
              [call("Canvas/SkinsPanel", "GameGlide.manageskin", "btn_buy", k)], size=36)
    # The buy part's first child holds the price text.
    buy["children"] = [text("Price", rect(size=(240, 80)), price_label, 36, "#FFFFFF", bold=True)]
    highlight = ui("Highlight", rect(stretch=True), [{"type": "Image", "raycastTarget": False, "color": "#FFFFFF", "sprite": {
        "shape": "roundrect", "size": [300, 300], "radius": 36, "fill": "#00000000", "outline": "#FFD166", "outlineWidth": 12}}],
        active=False)
    if k == 0:
        buy["active"] = False  # the default character is owned from the first start
    return ui("Card%d" % k, rect((0.5, 0.5), (x, y), (300, 300)), [
        {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": [300, 300], "radius": 36, "fill": "#1E3A5F"}}], [
        text("Icon", rect((0.5, 0.5), (0, 50), (200, 160)), ch["icon"], 110),
        text("Name", rect((0.5, 0.5), (0, -40), (280, 50)), ch["name"], 30, "#C9D3F0"),
        owned, buy, highlight])


def skins_panel():
    cards = [skin_card(k, k % 3, k // 3) for k in range(12)]
    return ui("SkinsPanel", rect(stretch=True), [
        {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "rect", "size": [100, 100], "fill": "#0D1B2AF2"}},
        banner_strip(),
        {"type": "GameGlide.manageskin",
         "players": [{"ref": "Canvas/SkinsPanel/Card%d" % k} for k in range(12)],
         "activebackground": [{"ref": "Canvas/SkinsPanel/Card%d/Highlight" % k} for k in range(12)],
         "DefaultSkinE": {"ref": "Canvas/SkinsPanel/Card0/Owned"}, "DefaultSkinB": {"ref": "Canvas/SkinsPanel/Card0/Buy"},
         "coincorner": {"ref": "Canvas/SkinsPanel/Coins"}, "price": PRICES}], [
        text("Title", rect((0.5, 1), (0, -130), (900, 110)), "皮肤商店", 76, "#FFD166", bold=True),
        text("Coins", rect((0.5, 1), (0, -240), (600, 80)), "0", 56, "#E8D5FF", bold=True),
        text("CoinIcon", rect((0.5, 1), (-200, -240), (100, 80)), "💎", 56),
    ] + cards + [
        btn("VideoCoins", rect((0.5, 0), (-230, 260), (420, 120)), "📺 看视频 +40💎", "#8338EC",
            [call("Canvas/SkinsPanel", "GameGlide.manageskin", "btn_reward_coins")], size=38),
        btn("Back", rect((0.5, 0), (230, 260), (380, 120)), "返回游戏", "#EF476F",
            [call("Canvas/SkinsPanel", "GameGlide.manageskin", "getback")], size=42, extra=[back_key()]),
    ], active=False)


def win_panel():
    icons = [text("Gem%d" % i, rect((0.5, 0.5), (-120 + 120 * i, -90), (110, 110)), "💎", 80) for i in range(3)]
    for ic in icons:
        ic["active"] = False
    reward = ui("RewardPop", rect((0.5, 0.5), (0, 80), (900, 1100)), [
        {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": [900, 1100], "radius": 60, "fill": "#1E3A5F"}}], [
        text("Title", rect((0.5, 1), (0, -110), (800, 120)), "过关啦！", 90, "#FFD166", bold=True),
        text("LevelNumber", rect((0.5, 1), (0, -220), (800, 80)), "关卡 1", 52, "#FFFFFF"),
        text("BarLabel", rect((0.5, 0.5), (0, 250), (800, 60)), "新皮肤进度", 40, "#C9D3F0"),
        ui("BarBack", rect((0.5, 0.5), (0, 160), (720, 80)), [
            {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": [720, 80], "radius": 40, "fill": "#0D1B2A"}}]),
        ui("Bar", rect((0.5, 0.5), (0, 160), (700, 60)), [
            {"type": "Image", "color": "#FFFFFF", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
             "sprite": {"shape": "roundrect", "size": [700, 60], "radius": 30, "fill": "#06D6A0"}}]),
        text("Percent", rect((0.5, 0.5), (0, 160), (300, 60)), "0%", 44, "#FFFFFF", bold=True),
        text("CoinIcon", rect((0.5, 0.5), (-90, 30), (90, 80)), "💎", 56),
        text("Coins", rect((0.5, 0.5), (20, 30), (200, 80)), "0", 56, "#E8D5FF", bold=True),
    ] + icons + [
        btn("VideoPercent", rect((0.5, 0), (0, 300), (640, 130)), "📺 看视频 进度+20%", "#8338EC",
            [call("Canvas/WinPanel", "GameGlide.rewardsystem", "BTN_Reward_percent")], size=44),
        btn("Next", rect((0.5, 0), (0, 130), (520, 130)), "领取", "#06D6A0", [], size=52, active=False),
    ])
    level_pop = ui("LevelPop", rect((0.5, 0.5), (0, 80), (900, 700)), [
        {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": [900, 700], "radius": 60, "fill": "#1E3A5F"}}], [
        text("Title", rect((0.5, 1), (0, -120), (800, 110)), "准备好了吗？", 72, "#FFD166", bold=True),
        text("Level no", rect((0.5, 0.5), (0, 40), (800, 120)), "关卡 1", 80, "#FFFFFF", bold=True),
        btn("Go", rect((0.5, 0), (0, 120), (520, 130)), "下一关", "#06D6A0",
            [call("Canvas/WinPanel", "GameGlide.rewardsystem", "nextbutton")], size=52),
    ], active=False)
    previews = [text("Preview%d" % k, rect((0.5, 0.5), (0, 150), (400, 400)), CHARACTERS[k]["icon"], 300) for k in range(1, 12)]
    for p in previews:
        p["active"] = False
    offer = ui("SkinOffer", rect(stretch=True), [
        {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "rect", "size": [100, 100], "fill": "#0D1B2AF2"}},
        {"type": "GameGlide.unlockskins", "skins": [{"ref": "Canvas/WinPanel/SkinOffer/Unlock/Preview%d" % k} for k in range(1, 12)],
         "panelskin": {"ref": "Canvas/WinPanel/SkinOffer/Unlocked"}, "panelunlock": {"ref": "Canvas/WinPanel/SkinOffer/Unlock"}}], [
        ui("Unlock", rect(stretch=True), None, [
            text("Title", rect((0.5, 0.5), (0, 520), (900, 120)), "新皮肤！", 90, "#FFD166", bold=True)] + previews + [
            btn("Video", rect((0.5, 0.5), (0, -220), (640, 140)), "📺 看视频解锁", "#8338EC",
                [call("Canvas/WinPanel/SkinOffer", "GameGlide.unlockskins", "btn_unlock")], size=50),
            btn("No", rect((0.5, 0.5), (0, -400), (400, 110)), "不用了", "#6C757D",
                [call("Canvas/WinPanel/SkinOffer", "GameGlide.unlockskins", "btn_no")], size=42, extra=[back_key(20)])]),
        ui("Unlocked", rect(stretch=True), None, [
            text("Title", rect((0.5, 0.5), (0, 520), (900, 120)), "解锁成功！", 90, "#06D6A0", bold=True),
            text("Hint", rect((0.5, 0.5), (0, -120), (900, 80)), "在皮肤商店里选择它", 44, "#FFFFFF"),
            btn("Continue", rect((0.5, 0.5), (0, -300), (520, 130)), "继续", "#06D6A0",
                [call("Canvas/WinPanel/SkinOffer", "GameGlide.unlockskins", "btn_no")], size=52, extra=[back_key(20)])], active=False),
    ], active=False)
    return ui("WinPanel", rect(stretch=True), [
        {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "rect", "size": [100, 100], "fill": "#0D1B2AB0"}},
        {"type": "GameGlide.rewardsystem", "img": {"ref": "Canvas/WinPanel/RewardPop/Bar"},
         "pourcentText": {"ref": "Canvas/WinPanel/RewardPop/Percent"}, "lockscinpanel": {"ref": "Canvas/WinPanel/SkinOffer"},
         "nextBTN": {"ref": "Canvas/WinPanel/RewardPop/Next"}, "lvlNumber": {"ref": "Canvas/WinPanel/RewardPop/LevelNumber"},
         "coincornerTxt": {"ref": "Canvas/WinPanel/RewardPop/Coins"}, "PopObj": {"ref": "Canvas/WinPanel/RewardPop"},
         "Pop2Obj": {"ref": "Canvas/WinPanel/LevelPop"},
         "coinsAnim": [{"ref": "Canvas/WinPanel/RewardPop/Gem%d" % i} for i in range(3)]}],
        [reward, level_pop, offer], active=False)


def as_template(o, scene_path):
    """A scene object turned into a template: its paths (references, button targets) counted from
    the template's root instead of the scene's."""
    def fix(v):
        if isinstance(v, dict):
            out = {}
            for k, x in v.items():
                if k in ("ref", "target") and isinstance(x, str) and (x == scene_path or x.startswith(scene_path + "/")):
                    x = "." if x == scene_path else x[len(scene_path) + 1:]
                out[k] = fix(x)
            return out
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v
    t = fix(o)
    t.pop("active", None)
    return t


def level_scene(n_levels):
    top = ui("Top", rect(stretch=True), None, [
        text("Level", rect((0.5, 1), (0, -100), (500, 100)), "关卡 1", 64, "#FFFFFF", bold=True),
        ui("GemBox", rect((0, 1), (190, -100), (300, 100)), [
            {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": [300, 100], "radius": 50, "fill": "#1E3A5FCC"}}], [
            text("Icon", rect((0, 0.5), (60, 0), (90, 90)), "💎", 56),
            text("Gems", rect((0.5, 0.5), (30, 0), (180, 90)), "0", 52, "#FFFFFF", bold=True)]),
        btn("ExitToMain", rect((1, 1), (-120, -100), (180, 100)), "返回", "#EF476F", [], size=40, extra=[{"type": "ExitToMain"}]),
        btn("Restart", rect((1, 1), (-120, -230), (180, 100)), "↻ 重来", "#118AB2",
            [call("Canvas", "GameGlide.ManageUi", "BTN_Restart")], size=36),
        btn("Shop", rect((0, 1), (130, -230), (220, 100)), "👕 皮肤", "#FFB703",
            [call("Canvas", "GameGlide.ManageUi", "BTN_Skins"), call("Canvas", "GameGlide.UiManager", "skinmenu")], size=40),
    ])
    ingame = ui("InGame", rect(stretch=True), None, [
        text("ScoreLabel", rect((0.5, 1), (-60, -200), (200, 80)), "得分", 44, "#FFFFFF"),
        text("Score", rect((0.5, 1), (60, -200), (200, 80)), "0", 52, "#FFD166", bold=True),
    ], active=False)
    ingame["tag"] = "gameplaypanel"
    swipe = ui("Swipe", rect(stretch=True), None, [
        text("Hand", rect((0.5, 0), (0, 420), (300, 260)), "👆", 200),
        text("Hint", rect((0.5, 0), (0, 260), (1000, 90)), "滑动屏幕，控制方向", 56, "#FFFFFF", bold=True),
        text("Task", rect((0.5, 0), (0, 170), (1000, 80)), "", 42, "#1D3557"),
    ])
    for t in swipe["children"]:
        t["components"][0]["raycastTarget"] = False
    # The win screen and the shop are templates: parsed once, not with every load of the scene.
    cv = canvas("Canvas", [top, ingame, swipe, {"prefab": "Glide/WinPanel", "name": "WinPanel", "active": False},
                           {"prefab": "Glide/SkinsPanel", "name": "SkinsPanel", "active": False}])
    cv["components"] += [
        {"type": "GameGlide.ManageUi", "winpanel": {"ref": "Canvas/WinPanel"}, "ingame": {"ref": "Canvas/InGame"},
         "swipe": {"ref": "Canvas/Swipe"}, "skins_panel": {"ref": "Canvas/SkinsPanel"}, "score_text": {"ref": "Canvas/Top/GemBox/Gems"},
         "total_score": {"ref": "Canvas/InGame/Score"}, "coincornerTxt_ingame": {"ref": "Canvas/Top/GemBox/Gems"}},
        {"type": "GameGlide.UiManager", "LevelText": {"ref": "Canvas/Top/Level"}, "ingamepanel": {"ref": "Canvas/InGame"},
         "playerSelectionPanel": {"ref": "Canvas/SkinsPanel"}},
        {"type": "GameGlide.LevelTask", "label": {"ref": "Canvas/Swipe/Task"}, "tasks": [lv["task"] for lv in LEVELS]},
    ]
    return {"objects": [
        camera_obj(), light_obj(), {"prefab": "SDKManager"}, sound_manager(),
        obj("GameManager", components=[{"type": "GameGlide.GameManager",
                                        "LevelsContenu": [{"prefab": "Glide/Level%d" % k} for k in range(1, n_levels + 1)],
                                        "PlayersList": [{"prefab": "Glide/Skin%d" % k} for k in range(1, 12)]}]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        cv,
    ]}


def home_scene():
    title = [
        home_picture("冰块跑酷", rect((0.5, 0.5), (0, 540), (340, 340))),
        breathing(text("Title", rect((0.5, 0.5), (0, 260), (1000, 170)), "冰块跑酷", 120, "#FFD166", bold=True)),
        text("Sub", rect((0.5, 0.5), (0, 140), (1000, 80)), "滑动屏幕，叠起冰块，冲向终点！", 46, "#FFFFFF"),
        text("Level", rect((0.5, 0.5), (0, -20), (600, 100)), "关卡 1", 64, "#FFFFFF", bold=True),
        text("Coins", rect((0.5, 0.5), (0, -120), (600, 80)), "💎 0", 52, "#E8D5FF"),
        btn("Play", rect((0.5, 0.5), (0, -320), (560, 170)), "开始游戏", "#06D6A0",
            [call("Canvas", "GameGlide.MainMenu", "StartGame")], size=64),
        btn("ExitToMain", rect((1, 1), (-130, -100), (220, 110)), "返回", "#EF476F", [], size=42, extra=[{"type": "ExitToMain"}]),
    ]
    cv = canvas("Canvas", [ui("Background", rect(stretch=True), [
        {"type": "Image", "raycastTarget": False, "color": "#FFFFFF", "sprite": {"shape": "rect", "size": [100, 100], "fill": "#2B6CB0"}}])] + title)
    cv["components"].append({"type": "GameGlide.MainMenu", "LevelText": {"ref": "Canvas/Level"}, "coinText": {"ref": "Canvas/Coins"}})
    return {"objects": [
        obj("Main Camera", position=[0, 0, -10], tag="MainCamera",
            components=[{"type": "Camera", "orthographic": True, "orthographicSize": 9.6, "backgroundColor": "#2B6CB0"}]),
        {"prefab": "SDKManager"}, sound_manager(), obj("EventSystem", components=[{"type": "EventSystem"}]), cv]}


# ------------------------------------------------------------------------------------------------

def solution_of(k, lv):
    res = solver.solve(lv["map"])
    if not res:
        raise SystemExit("level %d has no solution" % k)
    swipes, run = res
    # The glide starts from the cell where the last swipe began.
    before = solver.replay(lv["map"], swipes[:-1])
    lay = Layout(lv["map"])
    start_z = lay.pos(*before.pos)[2]
    end = glide_end(start_z, run.cubes)
    return {"level": k, "swipes": [solver.NAMES[d] for d in swipes], "cubes": run.cubes, "gems": len(run.gems),
            "bridges": len(run.filled), "dives": run.dives, "glideStart": start_z, "glideEnd": round(end, 3),
            "legs": legs_of(lv["map"], swipes), **wrong_of(lv["map"])}


def wrong_of(rows):
    """A play the board's bridges guard against: onto a tile with no cube to pay."""
    seq = solver.wrong_play(rows)
    if not seq:
        return {}
    return {"wrong": [solver.NAMES[d] for d in seq], "wrongLegs": legs_of(rows, seq[:-1]) + [{"cells": 6, "dives": 0}]}


def legs_of(rows, swipes):
    """Per swipe, the cells the runner covers and the dives it makes (for pacing a replay)."""
    out = []
    r = solver.Run(solver.Board(rows))
    for d in swipes:
        n0, dv0 = len(r.path), r.dives
        r.swipe(d)
        out.append({"cells": len(r.path) - n0, "dives": r.dives - dv0})
    return out


def main():
    n = len(LEVELS)
    for k, lv in enumerate(LEVELS, 1):
        sol = solution_of(k, lv)
        tmpl = level_template(k, lv, sol)
        zone = zone_for(tmpl, sol["glideEnd"])
        sol["zone"] = zone
        write_json("content/prefabs/Glide/Level%d.json" % k, tmpl)
        write_json("content/data/glide/Level%d.solution.json" % k, sol)
        print("level %2d: %-40s %d cubes -> %s" % (k, " ".join(sol["swipes"]), sol["cubes"], zone))
    write_json("content/prefabs/Glide/Runner.json", runner_template())
    for k in range(1, 12):
        write_json("content/prefabs/Glide/Skin%d.json" % k, skin_template(k))
    write_json("content/prefabs/Glide/ScoreGoUp.json", score_popup())
    write_json("content/prefabs/Glide/SquareEffect.json", square_effect())
    write_json("content/prefabs/Glide/Celebrate.json", celebrate_effect())
    write_json("content/anim/glide/Character.json", controller())
    write_json("content/scenes/GlideLevel.json", level_scene(n))
    write_json("content/prefabs/Glide/WinPanel.json", as_template(win_panel(), "Canvas/WinPanel"))
    write_json("content/prefabs/Glide/SkinsPanel.json", as_template(skins_panel(), "Canvas/SkinsPanel"))
    write_json("content/scenes/GlideMainMenu.json", home_scene())
    with open(os.path.join(common.ROOT, "games/glide/GlideLevelCount.h"), "w") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_glide.py with the level templates; do not edit by hand.\n"
                "namespace GameGlide {\nconstexpr int kShippedLevels = %d;\n}  // namespace GameGlide\n" % n)
    format_written()


def zone_for(tmpl, z):
    for part in tmpl["children"]:
        if part.get("name") == "Runway":
            zones = [c for c in part["children"] if c["name"].startswith("+")]
            for c in zones:
                zc, dz = c["transform"]["position"][2], c["transform"]["scale"][2]
                if zc - dz / 2 <= z < zc + dz / 2:
                    return c["name"]
    return "+100"


if __name__ == "__main__":
    main()
