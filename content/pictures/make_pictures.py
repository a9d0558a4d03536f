#!/usr/bin/env python3
"""Draws the game's menu pictures into content/textures/ (PNG): a map of each level read from its
scene file, the locked pages of the carousel, the skin's button pictures and the loading screen.

Run it again after changing a level's terrain or props: python3 content/pictures/make_pictures.py
Only the standard library is used; the same files come out on every machine.
"""
import json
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


def hills(seed, wavelength, waves, x, z):
    """The rolling-hills height fraction of the game's terrain at terrain-local (x, z)."""
    n, k, total, norm = max(1, waves), 6.2831853 / max(1.0, wavelength), 0.0, 0.0
    for i in range(n):
        angle, scale = 1.3 * seed + 2.1 * i, 1.0 + 0.7 * i
        total += math.sin((x * math.cos(angle) + z * math.sin(angle)) * k * scale + seed + i) / scale
        norm += 1.0 / scale
    return 0.5 + 0.5 * total / norm


def level_map(level, w=320, h=216):
    scene = json.load(open(os.path.join(CONTENT, "scenes", "level%d.json" % level)))
    objs = {o["id"]: o for o in scene["objects"]}
    terrain = objs["Terrain"]
    comps = {c["type"]: c.get("fields", {}) for c in terrain["components"]}
    size = comps["Terrain"].get("size", [200, 6, 200])
    rh = comps["RollingHills"]
    origin = terrain.get("position", [0, 0, 0])
    c = Canvas(w, h)
    # The whole terrain, north up: world x to the right, world z upward.
    to_px = lambda x, z: ((x - origin[0]) / size[0] * w, h - (z - origin[2]) / size[2] * h)
    for py in range(h):
        for px in range(w):
            lx, lz = (px + 0.5) / w * size[0], (h - py - 0.5) / h * size[2]
            f = hills(rh.get("seed", 1), rh.get("wavelength", 60), rh.get("waves", 3), lx, lz)
            e = size[0] / w
            slope = hills(rh.get("seed", 1), rh.get("wavelength", 60), rh.get("waves", 3), lx + e, lz + e) - f
            light = max(0.35, min(1.2, 0.8 - slope * 40))
            base = (0.16 + 0.18 * f, 0.26 + 0.2 * f, 0.14 + 0.08 * f)
            c.px[py * w + px] = [base[0] * light, base[1] * light, base[2] * light, 1.0]
    for o in scene["objects"]:
        pos = o.get("position")
        if not pos or o.get("parent"):
            continue
        x, y = to_px(pos[0], pos[2])
        name = o.get("name", o["id"])
        if o.get("template") in ("zombie", "crawler"):
            c.circle(x, y, 3.2, (0.85, 0.12, 0.1, 1))
        elif name.startswith("Building"):
            sx = o.get("scale", [8, 4, 8])
            c.rounded(x - sx[0] / size[0] * w / 2, y - sx[2] / size[2] * h / 2, x + sx[0] / size[0] * w / 2,
                      y + sx[2] / size[2] * h / 2, 1.5, (0.55, 0.55, 0.58, 1))
        elif name.startswith("HealthPickup"):
            c.rounded(x - 3.5, y - 1.2, x + 3.5, y + 1.2, 0.6, (0.3, 1, 0.4, 1))
            c.rounded(x - 1.2, y - 3.5, x + 1.2, y + 3.5, 0.6, (0.3, 1, 0.4, 1))
        elif name == "Player":
            c.polygon([(x, y - 6), (x + 4.5, y + 4), (x - 4.5, y + 4)], (0.35, 0.65, 1, 1))
    c.rounded(0, 0, w, h, 0, (0, 0, 0, 0))
    c.ring(w - 26, 26, 14, 2, (1, 1, 1, 0.7))
    c.polygon([(w - 26, 10), (w - 21, 26), (w - 31, 26)], (1, 1, 1, 0.8))
    c.digit(12, 12, 34, level, (1, 1, 1, 0.9))
    return c


def locked_page(number, w=320, h=216):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            v = 0.07 + 0.05 * math.sin(x * 0.05 + y * 0.03 + number) * math.cos(y * 0.04 - number)
            c.px[y * w + x] = [v, v * 0.9, v * 1.1, 1.0]
    padlock(c, w / 2, h / 2 + 8, 90, (0.75, 0.75, 0.8, 1))
    c.digit(12, 12, 34, number, (0.7, 0.7, 0.75, 0.9))
    return c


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


def main():
    os.makedirs(OUT, exist_ok=True)
    for level in range(1, 6):
        level_map(level).save("level%d_picture" % level)
    for page in range(2, 7):
        locked_page(page).save("level%d_locked" % page)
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
