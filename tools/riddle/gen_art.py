#!/usr/bin/env python3
"""Draws Riddle's own pictures as PNG files (content/images/riddle/): the owl asleep and awake,
the piggy bank whole and broken, and the picture of the sliding-tile level cut into its nine
pieces. Shapes are filled with 4x4 supersampling; the PNG is written with zlib, no libraries.
Run from anywhere: python3 tools/riddle/gen_art.py
"""
import math
import os
import struct
import zlib

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "images", "riddle"))
SS = 4


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def blend(self, x, y, c, cover):
        if cover <= 0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        p = self.px[y * self.w + x]
        a = c[3] / 255 * cover
        out_a = a + p[3] / 255 * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = round((c[i] * a + p[i] * p[3] / 255 * (1 - a)) / out_a)
        p[3] = round(out_a * 255)

    def fill(self, inside, c, box=None):
        """Fills the pixels whose samples satisfy inside(x, y) (image coordinates, y down)."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        for y in range(y0, y1):
            for x in range(x0, x1):
                n = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            n += 1
                if n:
                    self.blend(x, y, c, n / (SS * SS))

    def circle(self, cx, cy, r, c):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def ellipse(self, cx, cy, rx, ry, c):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, c, (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1))

    def rect(self, x0, y0, x1, y1, c):
        self.fill(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, c, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))

    def polygon(self, pts, c):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]

        def inside(x, y):
            hit = False
            j = len(pts) - 1
            for i in range(len(pts)):
                (xi, yi), (xj, yj) = pts[i], pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.fill(inside, c, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))

    def line(self, a, b, width, c):
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        l2 = dx * dx + dy * dy or 1

        def inside(x, y):
            t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / l2))
            return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2
        self.fill(inside, c, (min(ax, bx) - width, min(ay, by) - width, max(ax, bx) + width, max(ay, by) + width))

    def crop(self, x0, y0, w, h):
        out = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                out.px[y * w + x] = list(self.px[(y0 + y) * self.w + x0 + x])
        return out

    def save(self, name):
        os.makedirs(OUT, exist_ok=True)
        raw = b"".join(b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p) for y in range(self.h))

        def chunk(t, d):
            return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png)


def owl(awake):
    c = Canvas(200, 200)
    brown, light, beak = hexc("#8D5524"), hexc("#E0B084"), hexc("#FFB703")
    c.polygon([(50, 40), (70, 10), (85, 45)], brown)
    c.polygon([(150, 40), (130, 10), (115, 45)], brown)
    c.ellipse(100, 110, 72, 82, brown)
    c.ellipse(100, 130, 48, 55, light)
    for ex in (70, 130):
        c.circle(ex, 78, 27, hexc("#FFFFFF"))
        if awake:
            c.circle(ex, 80, 15, hexc("#1D3557"))
            c.circle(ex + 5, 74, 5, hexc("#FFFFFF"))
        else:
            c.line((ex - 17, 80), (ex + 17, 80), 6, hexc("#1D3557"))
            c.line((ex - 17, 80), (ex - 10, 86), 5, hexc("#1D3557"))
            c.line((ex + 17, 80), (ex + 10, 86), 5, hexc("#1D3557"))
    c.polygon([(92, 100), (108, 100), (100, 118)], beak)
    for fx in (82, 118):
        c.rect(fx - 10, 186, fx + 10, 196, beak)
    c.save("owl_awake" if awake else "owl_sleep")


def piggy(broken):
    c = Canvas(240, 200)
    pink, dark = hexc("#FF8FAB"), hexc("#C9184A")
    if broken:
        left = [(20, 90), (120, 30), (105, 90), (125, 120), (100, 180), (30, 170)]
        right = [(135, 35), (225, 90), (215, 170), (130, 182), (150, 125), (128, 92)]
        c.polygon(left, pink)
        c.polygon(right, pink)
        for p in ((60, 180), (180, 186), (120, 190)):
            c.circle(p[0], p[1], 8, hexc("#FFD166"))
        c.line((120, 30), (105, 90), 4, dark)
        c.line((135, 35), (128, 92), 4, dark)
    else:
        c.ellipse(120, 110, 100, 72, pink)
        c.polygon([(60, 50), (75, 18), (95, 48)], pink)
        c.ellipse(205, 110, 24, 28, hexc("#FFB3C6"))
        for nx in (198, 212):
            c.circle(nx, 110, 5, dark)
        c.circle(170, 88, 8, hexc("#1D3557"))
        c.rect(95, 42, 145, 52, dark)  # the coin slot on top
        for lx in (70, 160):
            c.rect(lx - 14, 160, lx + 14, 196, pink)
    c.save("piggy_broken" if broken else "piggy")


def tile_picture():
    """A sunny house scene, 450 x 450, cut into nine 150 x 150 pieces (row by row from the top)."""
    c = Canvas(450, 450, hexc("#8ECAE6"))
    c.circle(360, 90, 50, hexc("#FFD166"))
    for a in range(0, 360, 30):
        r = math.radians(a)
        c.line((360 + 62 * math.cos(r), 90 + 62 * math.sin(r)), (360 + 82 * math.cos(r), 90 + 82 * math.sin(r)), 8, hexc("#FFB703"))
    c.ellipse(110, 80, 60, 26, hexc("#FFFFFF"))
    c.ellipse(150, 70, 45, 30, hexc("#FFFFFF"))
    c.rect(0, 330, 450, 450, hexc("#80B918"))
    c.rect(110, 210, 290, 360, hexc("#F4A261"))
    c.polygon([(90, 215), (200, 120), (310, 215)], hexc("#E63946"))
    c.rect(175, 280, 225, 360, hexc("#8D5524"))
    c.rect(125, 235, 165, 275, hexc("#CDEFFF"))
    c.rect(235, 235, 275, 275, hexc("#CDEFFF"))
    c.rect(370, 270, 390, 360, hexc("#6F4518"))
    c.circle(380, 245, 45, hexc("#2D6A4F"))
    for fx, col in ((40, "#FF006E"), (70, "#FFBE0B"), (330, "#8338EC")):
        c.circle(fx, 390, 10, hexc(col))
    c.save("picture")
    for r in range(3):
        for k in range(3):
            c.crop(k * 150, r * 150, 150, 150).save("picture_%d" % (r * 3 + k))


def main():
    owl(False)
    owl(True)
    piggy(False)
    piggy(True)
    tile_picture()


if __name__ == "__main__":
    main()
