#!/usr/bin/env python3
"""A model of Glide's slide rules on a board's grid, and a search for a short swipe sequence that
brings the runner onto the finish runway paying every bridge tile with a cube.

A board is a text map, one string per row, the first row farthest (+z). Cells:
  #  wall                      .  floor                 S  start (floor)
  c  one ice cube              C  three ice cubes       g  a gem
  =  bridge tile (needs a cube)
  x  stop pad: the runner stops on it
  O  hole, o  its exit (the n-th O leads to the n-th o)
  1 2 3 4  corner pieces forward_left, back_left, forward_right, back_right (change_dir)
  ^ v > <  arrow pieces forward, back, right, left (change_dir)
  F B R L  auto markers in the wall (forward, back, right, left): stop short, go on that way
  E  the opening in the first row that leads onto the runway
  (space) nothing

The model follows the runner component: a slide ray stops at the first wall or marker; walls and
auto markers stop the runner one cell short, stop pads, corners, arrows and holes on their cell;
an auto marker or a corner sends it on by itself; a hole takes it to its exit; a forward ray out
through E starts the runway. Cubes and gems are picked up on every cell entered; an unfilled
bridge tile takes one cube (a tile with no cube to pay is a dead end for the search).

  python3 tools/glide/solver.py   solves the boards of tools/levels/gen_glide.py and prints them
"""
from collections import deque

UP, DOWN, LEFT, RIGHT = (-1, 0), (1, 0), (0, -1), (0, 1)   # row/column steps; up is forward (+z)
ZERO = (0, 0)
NAMES = {UP: "up", DOWN: "down", LEFT: "left", RIGHT: "right"}
SWIPES = [LEFT, RIGHT, UP, DOWN]

GROUND = set("#FBRLx1234^v><O")
AUTO = {"F": UP, "B": DOWN, "R": RIGHT, "L": LEFT}
ARROW = {"^": UP, "v": DOWN, ">": RIGHT, "<": LEFT}
CORNER_TYPES = {"1": "forward_left", "2": "back_left", "3": "forward_right", "4": "back_right"}


def reverse(d):
    return (-d[0], -d[1]) if d != ZERO else ZERO


def corner_next(kind, arriving, current):
    """The direction_type table for the corner pieces."""
    if kind == "1":  # forward_left
        return LEFT if arriving == DOWN else UP if arriving == RIGHT else current
    if kind == "2":  # back_left
        return LEFT if arriving == UP else DOWN if arriving == RIGHT else current
    if kind == "3":  # forward_right
        return RIGHT if arriving == DOWN else UP if arriving == LEFT else current
    if kind == "4":  # back_right
        return DOWN if arriving == LEFT else RIGHT if arriving == UP else current
    raise ValueError(kind)


class Board:
    def __init__(self, rows):
        w = max(len(r) for r in rows)
        self.rows = [r.ljust(w) for r in rows]
        self.h, self.w = len(self.rows), w
        self.start = self.find("S")[0]
        exits = self.find("E")
        assert len(exits) == 1 and exits[0][0] == 0, "one E, in the first row"
        self.exit = exits[0]
        holes, outs = self.find("O"), self.find("o")
        assert len(holes) == len(outs), "every hole has an exit"
        self.hole_exit = dict(zip(holes, outs))
        self.cubes = {p: (3 if self.at(p) == "C" else 1) for p in self.find("c") + self.find("C")}
        self.gems = set(self.find("g"))
        self.bridges = set(self.find("="))

    def find(self, ch):
        return [(r, c) for r in range(self.h) for c in range(self.w) if self.rows[r][c] == ch]

    def at(self, p):
        r, c = p
        if 0 <= r < self.h and 0 <= c < self.w:
            return self.rows[r][c]
        return " "

    def inside(self, p):
        return 0 <= p[0] < self.h and 0 <= p[1] < self.w


class Run:
    """One runner's state, changed by swipes as the game changes it."""

    def __init__(self, board):
        self.b = board
        self.pos = board.start
        self.cubes = 0
        self.next_dir = ZERO
        self.taken = frozenset()     # cube cells picked up
        self.gems = frozenset()
        self.filled = frozenset()    # bridge tiles paid
        self.runway = False
        self.dead = False            # met a tile with no cube to pay
        self.path = [board.start]    # cells entered, for drawing and timing
        self.dives = 0

    def key(self):
        return (self.pos, self.cubes, self.next_dir, self.taken, self.filled, self.runway)

    def copy(self):
        r = Run.__new__(Run)
        r.__dict__ = dict(self.__dict__)
        r.path = list(self.path)
        return r

    def enter(self, p):
        """Trigger contacts of a cell the runner moves into; False when it must stop there."""
        self.path.append(p)
        if p in self.b.cubes and p not in self.taken:
            self.taken |= {p}
            self.cubes += self.b.cubes[p]
        if p in self.b.gems:
            self.gems |= {p}
        if p in self.b.bridges and p not in self.filled:
            if self.cubes == 0:
                return False
            self.filled |= {p}
            self.cubes -= 1
        return True

    def swipe(self, d):
        self.slide(d, 0)
        return self

    def slide(self, d, depth):
        if depth > 40:
            raise ValueError("the runner never comes to rest")
        if d == ZERO:
            return
        # The ray: the first ground cell along d (the runner's own cell is not hit).
        p = (self.pos[0] + d[0], self.pos[1] + d[1])
        while self.b.inside(p) and self.b.at(p) not in GROUND:
            p = (p[0] + d[0], p[1] + d[1])
        if not self.b.inside(p):
            # Out of the board: only a forward ray out through the opening meets the runway.
            if d == UP and self.pos[1] == self.b.exit[1]:
                for q in self.cells_between(self.pos, (0, self.pos[1]), d, inclusive=True):
                    if not self.enter(q):
                        self.dead = True
                        return
                self.runway = True
            return
        kind = self.b.at(p)
        if kind in AUTO:
            self.next_dir = AUTO[kind]
        elif kind in CORNER_TYPES:
            self.next_dir = corner_next(kind, d, self.next_dir)
        elif kind in ARROW:
            self.next_dir = ARROW[kind]
        on_centre = kind in "x1234^v><O"
        target = p if on_centre else (p[0] - d[0], p[1] - d[1])
        if target == self.pos:
            return
        for q in self.cells_between(self.pos, target, d, inclusive=True):
            if not self.enter(q):
                self.pos = q
                self.dead = True
                return
        self.pos = target
        if kind == "O":
            self.dives += 1
            self.pos = self.b.hole_exit[p]
            self.path.append(self.pos)
            return
        if kind in AUTO or kind in CORNER_TYPES or kind in ARROW:
            self.slide(self.next_dir, depth + 1)

    @staticmethod
    def cells_between(a, b, d, inclusive):
        out = []
        p = a
        while p != b:
            p = (p[0] + d[0], p[1] + d[1])
            out.append(p)
        return out


def solve(rows, max_swipes=30, extra=3):
    """The swipe sequence onto the runway that never meets an unpaid bridge tile and brings the
    most cubes, among those at most `extra` swipes longer than the shortest; the shorter one of
    equals. Returns (swipes, final run) or None."""
    board = Board(rows)
    start = Run(board)
    seen = {start.key()}
    frontier = [(start, [])]
    best = None
    limit = max_swipes
    for depth in range(max_swipes):
        if depth >= limit:
            break
        nxt = []
        for run, seq in frontier:
            for d in SWIPES:
                r = run.copy().swipe(d)
                if r.dead or r.key() == run.key():
                    continue
                if r.runway:
                    if best is None:
                        limit = depth + 1 + extra
                    if best is None or r.cubes > best[1].cubes:
                        best = (seq + [d], r)
                    continue
                k = r.key()
                if k in seen:
                    continue
                seen.add(k)
                nxt.append((r, seq + [d]))
        frontier = nxt
        if not frontier:
            break
    return best


def wrong_play(rows, max_swipes=12):
    """The shortest swipe sequence that runs the runner onto a bridge tile it cannot pay (None
    when every bridge is out of reach without cubes): the play the bridges guard against."""
    board = Board(rows)
    start = Run(board)
    seen = {start.key()}
    frontier = [(start, [])]
    for _ in range(max_swipes):
        nxt = []
        for run, seq in frontier:
            for d in SWIPES:
                r = run.copy().swipe(d)
                if r.dead:
                    return seq + [d]
                if r.runway or r.key() in seen:
                    continue
                seen.add(r.key())
                nxt.append((r, seq + [d]))
        frontier = nxt
    return None


def replay(rows, swipes):
    """The run that the given swipes make (for checking a sequence)."""
    r = Run(Board(rows))
    for d in swipes:
        r.swipe(d)
    return r


if __name__ == "__main__":
    import os
    import sys
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "levels"))
    from gen_glide import LEVELS
    for i, lv in enumerate(LEVELS, 1):
        res = solve(lv["map"])
        if not res:
            print("level %d: NO SOLUTION" % i)
            continue
        seq, run = res
        print("level %2d: %2d swipes, %2d cubes at the runway, %d of %d gems: %s" % (
            i, len(seq), run.cubes, len(run.gems), len(run.b.gems), " ".join(NAMES[d] for d in seq)))
