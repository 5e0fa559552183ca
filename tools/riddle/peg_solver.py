#!/usr/bin/env python3
"""Solves Riddle's peg board: a grid of (n - 1) x n holes, all holding a peg but the one at
(n - 2, 0); a peg jumps over a neighbour (along a row, a column or a diagonal) into an empty hole
two cells away and the neighbour is taken. Finds the jumps that leave one peg (depth-first with
memory of dead positions) and prints them; the level generator imports `solve`.
"""
import sys
from functools import lru_cache


def solve(n):
    cols, rows = n - 1, n
    cells = [(i, j) for i in range(cols) for j in range(rows)]
    index = {c: k for k, c in enumerate(cells)}
    start = (1 << len(cells)) - 1 - (1 << index[(n - 2, 0)])
    jumps = []
    for (b, c) in cells:
        for di in (-2, 0, 2):
            for dj in (-2, 0, 2):
                if not di and not dj:
                    continue
                i, j = b + di, c + dj
                if (i, j) in index:
                    jumps.append((index[(b, c)], index[(b + di // 2, c + dj // 2)], index[(i, j)], (b, c), (i, j)))

    @lru_cache(maxsize=None)
    def dead(state):
        if bin(state).count("1") == 1:
            return False
        for src, mid, dst, _, _ in jumps:
            if state >> src & 1 and state >> mid & 1 and not state >> dst & 1:
                if not dead(state & ~(1 << src) & ~(1 << mid) | (1 << dst)):
                    return False
        return True

    moves, state = [], start
    while bin(state).count("1") > 1:
        for src, mid, dst, a, b in jumps:
            if state >> src & 1 and state >> mid & 1 and not state >> dst & 1:
                nxt = state & ~(1 << src) & ~(1 << mid) | (1 << dst)
                if not dead(nxt):
                    moves.append((a, b))
                    state = nxt
                    break
        else:
            return None
    return moves


if __name__ == "__main__":
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    m = solve(n)
    print("no solution" if m is None else "%d jumps: %s" % (len(m), m))
