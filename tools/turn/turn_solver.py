"""Turn's level model and solver.

A level is a grid of cells (column c to the right = +x, row r up the screen = +z); some cells hold
a pipe piece, a straight or a corner. Water enters the first piece from below (the source) and
must leave the last piece upwards (the sink). A piece turned k quarter turns (yaw k x 90 degrees,
clockwise seen from above) has its openings moved k places round N, E, S, W.

solutions(level) lists every way to turn the pieces so that the network has no open end, joins
the source to the sink and includes every piece; a fair level has exactly one (a straight turned
by half a turn looks the same, so it counts once). taps(level) is the number of taps each piece
needs from its scrambled start; the replay taps every piece that many times.
"""
N, E, S, W = 0, 1, 2, 3
STEP = {N: (0, 1), E: (1, 0), S: (0, -1), W: (-1, 0)}
BASE = {"straight": (N, S), "corner": (N, E)}


def openings(kind, k):
    return frozenset((d + k) % 4 for d in BASE[kind])


def yaw(k):
    """The angle the game reads for k quarter turns: 0, 90, 180 or -90."""
    return {0: 0, 1: 90, 2: 180, 3: -90}[k % 4]


def distinct_turns(kind):
    """Quarter turns giving distinct shapes: a straight repeats after two."""
    return (0, 1) if kind == "straight" else (0, 1, 2, 3)


def accepted(kind, shape):
    """The turns (0..3) at which a piece of `kind` shows the opening set `shape`."""
    return [k for k in range(4) if openings(kind, k) == shape]


def solutions(level, limit=2):
    """Opening sets per piece for every leak-free network joining source and sink through all
    pieces; stops after `limit` found."""
    pieces = level["pieces"]  # list of {"cell": (c, r), "kind": ...}
    at = {tuple(p["cell"]): i for i, p in enumerate(pieces)}
    src, sink = tuple(level["source"]), tuple(level["sink"])  # cells of the first and last piece
    order = sorted(range(len(pieces)), key=lambda i: (pieces[i]["cell"][1], pieces[i]["cell"][0]))
    shape = [None] * len(pieces)
    found = []

    def port(cell, d):
        return (cell == src and d == S) or (cell == sink and d == N)

    def consistent(i):
        cell = tuple(pieces[i]["cell"])
        for d in range(4):
            nb = (cell[0] + STEP[d][0], cell[1] + STEP[d][1])
            j = at.get(nb)
            mine = d in shape[i]
            if j is None:
                if mine != port(cell, d):  # an open end, or a port left unused
                    return False
                continue
            if shape[j] is None:
                continue
            if mine != ((d + 2) % 4 in shape[j]):
                return False
        return True

    def connected():
        seen, todo = {at[src]}, [at[src]]
        while todo:
            i = todo.pop()
            c = tuple(pieces[i]["cell"])
            for d in shape[i]:
                j = at.get((c[0] + STEP[d][0], c[1] + STEP[d][1]))
                if j is not None and j not in seen:
                    seen.add(j)
                    todo.append(j)
        return len(seen) == len(pieces)

    def go(n):
        if len(found) >= limit:
            return
        if n == len(order):
            if connected():
                found.append(list(shape))
            return
        i = order[n]
        for k in distinct_turns(pieces[i]["kind"]):
            shape[i] = openings(pieces[i]["kind"], k)
            if consistent(i):
                go(n + 1)
            shape[i] = None

    go(0)
    return found


def taps(level, shapes):
    """Taps each piece needs from its start turn to reach its shape in `shapes`."""
    out = []
    for p, want in zip(level["pieces"], shapes):
        t = 0
        while openings(p["kind"], p["start"] + t) != want:
            t += 1
            assert t < 4, "unreachable shape"
        out.append(t)
    return out


def prove(level):
    """The level's unique solution and the taps that reach it; raises when the level is unfair."""
    sols = solutions(level)
    assert len(sols) == 1, "%d solutions" % len(sols)
    t = taps(level, sols[0])
    assert sum(t) > 0, "already solved"
    return sols[0], t
