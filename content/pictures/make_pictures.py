#!/usr/bin/env python3
"""Draws the game's menu pictures into content/textures/ (PNG): the skin's button pictures, the level
select's lock, the loading screen and the arena's crosshair. The levels' own pictures and locked
pages are taken in the game by shoot_levels.py.

Run it again after changing a drawing: python3 content/pictures/make_pictures.py
Only the standard library is used; the same files come out on every machine.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
OUT = os.path.join(CONTENT, "textures")


class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def blend(self, x, y, colour, cover=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or cover <= 0.0:
            return
        a = colour[3] * min(1.0, cover)
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i in range(3):
            p[i] = (colour[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def shape(self, box, sdf, colour):
        """Fills where the signed distance (pixels, negative inside) is below 0, antialiased."""
        x0, y0, x1, y1 = (int(math.floor(box[0])) - 1, int(math.floor(box[1])) - 1,
                          int(math.ceil(box[2])) + 1, int(math.ceil(box[3])) + 1)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                d = sdf(x + 0.5, y + 0.5)
                if d < 0.5:
                    self.blend(x, y, colour, 0.5 - d)

    def rounded(self, x0, y0, x1, y1, r, colour):
        cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

        def sdf(x, y):
            qx, qy = abs(x - cx) - (hx - r), abs(y - cy) - (hy - r)
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
        self.shape((x0, y0, x1, y1), sdf, colour)

    def circle(self, cx, cy, r, colour):
        self.shape((cx - r, cy - r, cx + r, cy + r), lambda x, y: math.hypot(x - cx, y - cy) - r, colour)

    def ring(self, cx, cy, r, width, colour, gap=None):
        def sdf(x, y):
            d = abs(math.hypot(x - cx, y - cy) - r) - width / 2
            if gap:
                ang = math.degrees(math.atan2(y - cy, x - cx)) % 360
                if gap[0] <= ang <= gap[1]:
                    return 1.0
            return d
        self.shape((cx - r - width, cy - r - width, cx + r + width, cy + r + width), sdf, colour)

    def polygon(self, pts, colour):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]

        def sdf(x, y):
            inside, best = False, 1e9
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    inside = not inside
                ex, ey = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1)))
                best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            return -best if inside else best
        self.shape((min(xs), min(ys), max(xs), max(ys)), sdf, colour)

    def digit(self, x, y, size, n, colour):
        """A seven-segment digit whose top left is (x, y), `size` high."""
        segs = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc",
                8: "abcdefg", 9: "abcdfg"}[n]
        w, t = size * 0.55, size * 0.12
        rects = {"a": (x, y, x + w, y + t), "g": (x, y + size / 2 - t / 2, x + w, y + size / 2 + t / 2),
                 "d": (x, y + size - t, x + w, y + size), "f": (x, y, x + t, y + size / 2),
                 "b": (x + w - t, y, x + w, y + size / 2), "e": (x, y + size / 2, x + t, y + size),
                 "c": (x + w - t, y + size / 2, x + w, y + size)}
        for s in segs:
            self.rounded(*rects[s], t / 2, colour)

    def save(self, name):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for p in self.px[y * self.w:(y + 1) * self.w]:
                raw.extend(max(0, min(255, int(round(c * 255)))) for c in (p[0], p[1], p[2], p[3]))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
               + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png)


def padlock(c, cx, cy, s, colour):
    c.ring(cx, cy - s * 0.28, s * 0.26, s * 0.1, colour, gap=(10, 170))
    c.rounded(cx - s * 0.4, cy - s * 0.25, cx + s * 0.4, cy + s * 0.4, s * 0.08, colour)
    c.circle(cx, cy + s * 0.05, s * 0.08, (0.1, 0.1, 0.12, 1))


def button(icon, state, s=96):
    fills = {"normal": (0.16, 0.18, 0.2, 0.92), "hover": (0.26, 0.3, 0.33, 0.95), "pressed": (0.55, 0.12, 0.1, 0.97)}
    c = Canvas(s, s)
    c.rounded(2, 2, s - 2, s - 2, s * 0.2, (0.85, 0.85, 0.85, 0.9))
    c.rounded(6, 6, s - 6, s - 6, s * 0.16, fills[state])
    white = (1, 1, 1, 1)
    m = s / 2
    if icon == "play":
        c.polygon([(m - 14, m - 20), (m + 20, m), (m - 14, m + 20)], white)
    elif icon == "next":
        c.rounded(m - 24, m - 6, m + 4, m + 6, 3, white)
        c.polygon([(m, m - 20), (m + 24, m), (m, m + 20)], white)
    elif icon == "back":
        c.rounded(m - 4, m - 6, m + 24, m + 6, 3, white)
        c.polygon([(m, m - 20), (m - 24, m), (m, m + 20)], white)
    elif icon == "home":
        c.polygon([(m, m - 24), (m + 24, m - 2), (m - 24, m - 2)], white)
        c.rounded(m - 16, m - 4, m + 16, m + 22, 2, white)
        c.rounded(m - 5, m + 6, m + 5, m + 22, 1, fills[state])
    return c


def crosshair(s=64):
    """The arena's sight: four white bars round a dot, each edged dark so it shows on sky and floor."""
    c = Canvas(s, s)
    m = s / 2
    for colour, grow in (((0, 0, 0, 0.6), 1.5), ((1, 1, 1, 0.95), 0.0)):
        for x0, y0, x1, y1 in ((m - 2, 6, m + 2, m - 8), (m - 2, m + 8, m + 2, s - 6),
                               (6, m - 2, m - 8, m + 2), (m + 8, m - 2, s - 6, m + 2)):
            c.rounded(x0 - grow, y0 - grow, x1 + grow, y1 + grow, 1 + grow, colour)
        c.circle(m, m, 2.5 + grow, colour)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    crosshair().save("crosshair")
    for icon in ("home", "play", "next", "back"):
        for state in ("normal", "hover", "pressed"):
            button(icon, state).save("btn_%s" % icon if state == "normal" else "btn_%s_%s" % (icon, state))
    lock = Canvas(160, 160, (0.02, 0.02, 0.03, 0.72))
    padlock(lock, 80, 86, 80, (0.85, 0.85, 0.9, 1))
    lock.save("entry_lock")
    spinner = Canvas(128, 128)
    spinner.ring(64, 64, 50, 10, (0.8, 0.15, 0.1, 1), gap=(300, 350))
    spinner.circle(64, 14, 8, (1, 0.85, 0.3, 1))
    spinner.save("loading_ring")
    zombie = Canvas(128, 160)
    green = (0.35, 0.55, 0.3, 1)
    zombie.circle(64, 30, 20, green)
    zombie.rounded(42, 50, 86, 112, 10, (0.3, 0.25, 0.35, 1))
    zombie.rounded(60, 60, 122, 72, 6, green)
    zombie.rounded(60, 80, 118, 92, 6, green)
    zombie.rounded(44, 108, 60, 156, 6, (0.2, 0.2, 0.3, 1))
    zombie.rounded(68, 108, 84, 156, 6, (0.2, 0.2, 0.3, 1))
    zombie.circle(57, 27, 4, (1, 0.2, 0.1, 1))
    zombie.circle(72, 27, 4, (1, 0.2, 0.1, 1))
    zombie.save("loading_zombie")


if __name__ == "__main__":
    main()
