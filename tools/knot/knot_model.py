"""The puzzle behind Knot's levels, as the ropes on the board behave.

Each rope runs from a plug standing in one of the sockets at the top of a leaning board down to
its own terminal on the device at the bottom; the ropes lie on the board, pulled nearly straight
by their reels. Two ropes cross when their plugs and their terminals are in opposite orders;
where they cross one lies on the other and they touch. A lifted plug is carried above everything,
and its rope, nearly taut, rises off the board with it, so moving it to a free socket passes the
rope over the top ends of the ropes whose plugs stand between the two sockets:

  - a rope it lay over at their crossing: the two crossings cancel, the ropes come apart;
  - a rope it did not cross: now they cross, the moved rope on top.

The moves here are only those of a rope lying on top of every rope it crosses. A rope lying
under another is held down by it: lifting it drags it out from under the upper rope or twists the
two round each other, depending on where they cross, which no plan can count on (a player who
tries it has a tangle still, and can move it back). Moving the top ropes first always works.

A state is the socket of each rope and, for each crossing pair, which rope is on top. It is
untangled when no pair crosses.
"""
import heapq
import itertools


class State:
    __slots__ = ("sockets", "over")

    def __init__(self, sockets, over):
        self.sockets = tuple(sockets)      # socket index of rope i
        self.over = frozenset(over)        # (a, b): a crosses b and lies on it

    def key(self):
        return (self.sockets, self.over)

    def __eq__(self, other):
        return self.key() == other.key()

    def __hash__(self):
        return hash(self.key())


def crosses(sockets, terminals, i, j):
    return (sockets[i] - sockets[j]) * (terminals[i] - terminals[j]) < 0


def crossing_pairs(sockets, terminals):
    n = len(sockets)
    return [(i, j) for i in range(n) for j in range(i + 1, n) if crosses(sockets, terminals, i, j)]


def is_consistent(state, terminals):
    """Every crossing pair has exactly one rope on top, and only crossing pairs do."""
    want = set(crossing_pairs(state.sockets, terminals))
    have = set()
    for a, b in state.over:
        pair = (min(a, b), max(a, b))
        if pair in have:
            return False
        have.add(pair)
    return want == have


def held_down(state, rope):
    """Whether another rope lies on `rope` somewhere."""
    return any(b == rope for _, b in state.over)


def move(state, terminals, rope, socket):
    """The state after carrying `rope`'s plug to the free `socket`, or None when the socket is
    taken or another rope lies on this one."""
    if socket in state.sockets or held_down(state, rope):
        return None
    lo, hi = sorted((state.sockets[rope], socket))
    over = set(state.over)
    for other, s in enumerate(state.sockets):
        if other == rope or not (lo < s < hi):
            continue
        if (rope, other) in over:
            over.discard((rope, other))
        else:
            over.add((rope, other))
    sockets = list(state.sockets)
    sockets[rope] = socket
    return State(sockets, over)


def untangled(state):
    return not state.over


def layers(state, n):
    """A height order for laying the ropes: each rope above every rope it lies on (None when the
    'lies on' relation has a cycle, which layers cannot show)."""
    above = {i: set() for i in range(n)}
    for a, b in state.over:
        above[a].add(b)
    level = {}

    def depth(i, seen):
        if i in level:
            return level[i]
        if i in seen:
            return None
        seen.add(i)
        d = 0
        for b in above[i]:
            db = depth(b, seen)
            if db is None:
                return None
            d = max(d, db + 1)
        seen.discard(i)
        level[i] = d
        return d

    for i in range(n):
        if depth(i, set()) is None:
            return None
    return [level[i] for i in range(n)]


def lower_bound(state):
    """Each rope lying on another has to be moved at least once (a crossing comes apart only when
    its upper rope is carried past the lower one's plug)."""
    return len({a for a, _ in state.over})


def solve(start, terminals, socket_count, limit=400000):
    """A shortest list of moves (rope, socket) that untangles `start`, by A* over the states
    reachable by moves of ropes on top; None when there is none within `limit` states."""
    if untangled(start):
        return []
    n = len(terminals)
    counter = itertools.count()
    frontier = [(lower_bound(start), 0, next(counter), start)]
    came = {start: None}
    cost = {start: 0}
    while frontier:
        _, g, _, s = heapq.heappop(frontier)
        if g > cost[s]:
            continue
        if untangled(s):
            path = []
            while came[s] is not None:
                prev, mv = came[s]
                path.append(mv)
                s = prev
            return path[::-1]
        if len(came) > limit:
            return None
        for rope in range(n):
            for sock in range(socket_count):
                t = move(s, terminals, rope, sock)
                if t is None:
                    continue
                if t not in cost or g + 1 < cost[t]:
                    cost[t] = g + 1
                    came[t] = (s, (rope, sock))
                    heapq.heappush(frontier, (g + 1 + lower_bound(t), g + 1, next(counter), t))
    return None


def all_shortest(start, terminals, socket_count, length, most=6):
    """Up to `most` different move lists of exactly `length` moves that untangle `start`."""
    out = []
    n = len(terminals)

    def walk(s, path):
        if len(out) >= most:
            return
        if untangled(s):
            if len(path) == length:
                out.append(list(path))
            return
        if len(path) + lower_bound(s) > length:
            return
        for rope in range(n):
            for sock in range(socket_count):
                t = move(s, terminals, rope, sock)
                if t is not None:
                    path.append((rope, sock))
                    walk(t, path)
                    path.pop()

    walk(start, [])
    return out


def replay(start, terminals, moves):
    """The state after `moves` (None if one of them is not allowed)."""
    s = start
    for rope, sock in moves:
        s = move(s, terminals, rope, sock)
        if s is None:
            return None
    return s
