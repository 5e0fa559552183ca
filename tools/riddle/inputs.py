"""Input events of Riddle's solutions, in world units of the gameplay scene.

The gameplay camera is orthographic with size 5 at z = -10 on the 1080 x 1920 virtual screen, so
one world unit is 192 pixels and the world origin is the screen centre. Every helper returns a
list of runner events ({"t": seconds from the start of the play, ...}) that starts at time `t`;
`Play` strings them together one after another.
"""
import math

SCREEN_W, SCREEN_H = 1080, 1920
CAM_SIZE = 5.0
PX = SCREEN_H / (2 * CAM_SIZE)
FRAME = 1 / 60
# The events of a gesture are stamped half a frame after a frame's start, so that each frame gets
# exactly one of them however the stamps round (the press always before the first move).
HALF = FRAME / 2


def px(p):
    return [round(SCREEN_W / 2 + p[0] * PX, 1), round(SCREEN_H / 2 + p[1] * PX, 1)]


def ev(t, **kw):
    e = {"t": round(t, 4)}
    e.update(kw)
    return e


def pointer(t, kind, p):
    x, y = px(p)
    return ev(t, pointer=kind, x=x, y=y)


class Play:
    """A sequence of input, each step after the one before."""

    def __init__(self, start=0.0):
        self.t = start
        self.events = []

    def wait(self, s):
        self.t += s
        return self

    def add(self, events, duration):
        self.events += events
        self.t += duration
        return self

    def tap(self, p, after=0.35):
        return self.add([pointer(self.t, "down", p), pointer(self.t + 0.08, "up", p)], 0.08 + after)

    def press(self, p):
        return self.add([pointer(self.t, "down", p)], FRAME)

    def release(self, p, after=0.3):
        return self.add([pointer(self.t, "up", p)], after)

    def hold(self, p, seconds, after=0.3):
        return self.add([pointer(self.t, "down", p), pointer(self.t + seconds, "up", p)], seconds + after)

    def drag(self, a, b, seconds=0.5, after=0.4, via=None):
        """Press at a, move to b (through the points of `via`) one step a frame, release at b."""
        pts = [a] + list(via or []) + [b]
        dense = [pts[0]]
        for p, q in zip(pts, pts[1:]):
            n = max(2, int(seconds / FRAME / max(1, len(pts) - 1)))
            dense += [(p[0] + (q[0] - p[0]) * i / n, p[1] + (q[1] - p[1]) * i / n) for i in range(1, n + 1)]
        out = [pointer(self.t + HALF, "down", dense[0])]
        t = self.t + HALF
        for p in dense[1:]:
            t += FRAME
            out.append(pointer(t, "move", p))
        t += 0.1
        out.append(pointer(t, "up", dense[-1]))
        return self.add(out, t - self.t + after)

    def rub(self, p, seconds, amplitude=0.6, period_frames=4, after=0.3, release=True):
        """Hold on p and rub back and forth sideways (amplitude in world units)."""
        out = [pointer(self.t + HALF, "down", p)]
        n = int(seconds / FRAME)
        t = self.t + HALF
        for i in range(1, n + 1):
            t += FRAME
            phase = math.sin(2 * math.pi * (i + 0.25) / period_frames)
            out.append(pointer(t, "move", (p[0] + amplitude * phase, p[1])))
        if release:
            t += FRAME
            out.append(pointer(t, "up", p))
        return self.add(out, t - self.t + after)

    def pinch(self, c, d0, d1, seconds=0.6, after=0.4, angle=0.0):
        """Two fingers on c, d0 apart, spreading (or closing) to d1 apart."""
        ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

        def at(d, sign):
            return (c[0] + sign * ca * d / 2, c[1] + sign * sa * d / 2)

        out = []
        a0, b0 = px(at(d0, -1)), px(at(d0, 1))
        out.append(ev(self.t + HALF, touch="begin", id=0, x=a0[0], y=a0[1]))
        out.append(ev(self.t + FRAME + HALF, touch="begin", id=1, x=b0[0], y=b0[1]))
        n = int(seconds / FRAME)
        t = self.t + FRAME + HALF
        for i in range(1, n + 1):
            t += FRAME
            d = d0 + (d1 - d0) * i / n
            a, b = px(at(d, -1)), px(at(d, 1))
            out.append(ev(t, touch="move", id=0, x=a[0], y=a[1]))
            out.append(ev(t, touch="move", id=1, x=b[0], y=b[1]))
        t += 0.1
        a, b = px(at(d1, -1)), px(at(d1, 1))
        out.append(ev(t, touch="end", id=1, x=b[0], y=b[1]))
        out.append(ev(t + FRAME, touch="end", id=0, x=a[0], y=a[1]))
        return self.add(out, t + FRAME - self.t + after)

    def two_fingers(self, a, b, seconds=0.3, after=0.4):
        """Two fingers down on a and b together, held, and lifted."""
        pa, pb = px(a), px(b)
        out = [ev(self.t, touch="begin", id=0, x=pa[0], y=pa[1]), ev(self.t + FRAME, touch="begin", id=1, x=pb[0], y=pb[1]),
               ev(self.t + seconds, touch="end", id=1, x=pb[0], y=pb[1]), ev(self.t + seconds + FRAME, touch="end", id=0, x=pa[0], y=pa[1])]
        return self.add(out, seconds + FRAME + after)

    def scroll_on(self, p, steps, after=0.3):
        """Hold the object at p and turn the wheel `steps` notches (up grows)."""
        out = [pointer(self.t, "down", p)]
        t = self.t
        sign = 1 if steps > 0 else -1
        for _ in range(abs(int(steps))):
            t += 3 * FRAME
            out.append(ev(t, scroll=float(sign)))
        t += 3 * FRAME
        out.append(pointer(t, "up", p))
        return self.add(out, t - self.t + after)

    def ui(self, path, after=0.4):
        return self.add([ev(self.t, tap=path)], after)

    def text(self, s, after=0.2):
        return self.add([ev(self.t, text=s)], after)

    def key(self, k, after=0.2):
        return self.add([ev(self.t, key=k)], after)

    def orientation(self, o, after=0.3):
        return self.add([ev(self.t, orientation=o)], after)

    def shake(self, seconds=0.5, after=0.3):
        out = []
        n = int(seconds / FRAME)
        for i in range(n):
            a = [2.8 if i % 2 == 0 else -2.8, -1.0, 0.0]
            out.append(ev(self.t + i * FRAME, acceleration=a))
        out.append(ev(self.t + n * FRAME, acceleration=[0.0, -1.0, 0.0]))
        return self.add(out, n * FRAME + after)
