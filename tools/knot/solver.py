#!/usr/bin/env python3
"""Proves a Knot level: finds a shortest list of plug moves that untangles its ropes.

  python3 tools/knot/solver.py content/data/knot/KnotLevel12.solution.json

reads the level's start (sockets, terminals, which rope lies on which) from the file the level
generator writes beside each level, solves it and prints the moves ("rope 2 to socket 5"); with
--check it also says whether the file's own moves are a shortest solution.

  python3 tools/knot/solver.py --all content/data/knot

proves every level of the folder (CTest runs this): each starts tangled, its moves are a shortest
solution, its other orders of moves untangle it too, and its wrong move moves a rope held down.
"""
import glob
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from knot_model import State, held_down, is_consistent, replay, solve, untangled  # noqa: E402


def level_state(sol):
    start = State(sol["start"]["sockets"], [tuple(p) for p in sol["start"]["over"]])
    return start, sol["terminals"], sol["socketCount"]


def prove(path):
    """What is wrong with the level's proof ([] when it holds)."""
    with open(path, encoding="utf-8") as f:
        sol = json.load(f)
    start, terminals, m = level_state(sol)
    if not is_consistent(start, terminals):
        return ["the start is not a consistent layout of ropes"]
    problems = []
    if untangled(start):
        problems.append("the start is not tangled")
    best = solve(start, terminals, m)
    own = [(mv["rope"], mv["to"]) for mv in sol["moves"]]
    end = replay(start, terminals, own)
    if end is None or not untangled(end):
        problems.append("its moves do not untangle it")
    if best is None or len(own) != len(best):
        problems.append("its moves are not a shortest solution (the solver needs %s)" % (len(best) if best else "none"))
    for alt in sol.get("alternatives", []):
        e = replay(start, terminals, [tuple(mv) for mv in alt])
        if e is None or not untangled(e):
            problems.append("the other order %s does not untangle it" % alt)
    wrong = sol.get("wrong")
    if wrong is not None and not held_down(start, wrong[0]):
        problems.append("its wrong move lifts a rope on top")
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("solution", nargs="?")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--all", metavar="DIR")
    a = ap.parse_args()
    if a.all:
        paths = sorted(glob.glob(os.path.join(a.all, "KnotLevel*.solution.json")))
        bad = 0
        for path in paths:
            for p in prove(path):
                print("%s: %s" % (os.path.basename(path), p))
                bad += 1
        print("%d levels proven, %d problems" % (len(paths), bad))
        return 1 if bad or not paths else 0
    if not a.solution:
        ap.error("a solution file or --all DIR")
    with open(a.solution, encoding="utf-8") as f:
        sol = json.load(f)
    start, terminals, m = level_state(sol)
    if not is_consistent(start, terminals):
        print("the level's start is not a consistent layout of ropes")
        return 2
    moves = solve(start, terminals, m)
    if moves is None:
        print("no solution found")
        return 1
    for rope, sock in moves:
        print("rope %d to socket %d" % (rope, sock))
    if a.check:
        own = [(mv["rope"], mv["to"]) for mv in sol["moves"]]
        end = replay(start, terminals, own)
        ok = end is not None and untangled(end) and len(own) == len(moves)
        print("the file's moves %s a shortest solution" % ("are" if ok else "are NOT"))
        return 0 if ok else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
