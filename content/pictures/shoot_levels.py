#!/usr/bin/env python3
"""Takes each level's picture with the game's own renderer (content/textures/level<N>_picture.png)
and makes its locked page from it (level<N>_locked.png): the level seen from a chosen view, in a
virtual display, without the HUD, the touch controls or the weapon in hand.

    python3 content/pictures/shoot_levels.py [GAME_BINARY]     (default build/dev/app/zombiefps)

Needs xvfb-run. The views are the VIEWS table below; run it again after changing a level.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
ROOT = os.path.dirname(CONTENT)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(CONTENT, "levels"))
from make_pictures import Canvas, padlock  # noqa: E402
from make_levels import Relief  # noqa: E402

W, H = 320, 216
# Level: where the view stands (x, z on the ground), which way it looks (yaw, degrees from +z
# toward +x) and how high above the ground the eye is.
VIEWS = {
    1: {"at": (-4, -30), "yaw": 8, "eye": 4.0},
    2: {"at": (2, -6), "yaw": -6, "eye": 3.5},
    3: {"at": (-4, 20), "yaw": 6, "eye": 2.6},
    4: {"at": (0, 7), "yaw": 0, "eye": 2.0},
    5: {"at": (-2, -42), "yaw": 4, "eye": 3.5},
}
HUD_PARTS = {"Image", "TextLabel", "TouchButton", "TouchStick", "TouchLookArea", "Button"}


def read_png(path):
    """8-bit RGB or RGBA, not interlaced (what the game saves) -> rows of (r, g, b) in 0..1."""
    data = open(path, "rb").read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit("%s: only 8-bit RGB or RGBA pictures are read" % path)
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, rows, prev, stride = zlib.decompress(idat), [], bytearray(w * bpp), w * bpp
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([(line[x * bpp] / 255, line[x * bpp + 1] / 255, line[x * bpp + 2] / 255) for x in range(w)])
        prev = line
    return rows


def content_without_hud(tmp):
    """A copy of the content whose levels draw only the world."""
    shutil.copytree(CONTENT, tmp)
    path = os.path.join(tmp, "templates", "level_common.json")
    common = json.load(open(path))
    for o in common["objects"]:
        # Switched off rather than left out, so that the level controller's references hold.
        if o["id"] == "RadarCanvas" or any(c["type"] in HUD_PARTS for c in o.get("components", [])):
            o["active"] = False
        # What the level shows by itself at its start (the objective, the key hint) is see-through.
        for c in o.get("components", []):
            if c["type"] in HUD_PARTS and "color" in c.get("fields", {}):
                c["fields"]["color"] = c["fields"]["color"][:3] + [0]
    json.dump(common, open(path, "w"))
    path = os.path.join(tmp, "templates", "player.json")
    player = json.load(open(path))
    for o in player["objects"]:
        if o["id"] == "weaponcamera" or any(c["type"] in HUD_PARTS for c in o.get("components", [])):
            o["active"] = False
    json.dump(player, open(path, "w"))


def shoot(game, tmp, level, out):
    view = VIEWS[level]
    path = os.path.join(tmp, "scenes", "level%d.json" % level)
    scene = json.load(open(path))
    terrain = next(o for o in scene["objects"] if o["id"] == "Terrain")
    fields = {c["type"]: c.get("fields", {}) for c in terrain["components"]}
    hills = fields["RollingHills"]
    relief = Relief(fields["Terrain"]["size"][1], hills["relief"], hills["wavelength"], hills["seed"], hills["waves"],
                    hills["detail"], hills["flat"], hills["steps"])
    x, z = view["at"]
    y = relief.y(x, z)
    for o in scene["objects"]:
        if o["id"] == "Player":
            o["position"], o["rotation"] = [x, y, z], [0, view["yaw"], 0]
    json.dump(scene, open(path, "w"))
    data = os.path.join(tmp, "data%d" % level)
    os.makedirs(data)
    with open(os.path.join(data, "settings.json"), "w") as f:
        f.write('{"autoRenderScale": false, "renderScale": 1.0, "vsync": false}')
    timeline = os.path.join(tmp, "view%d.txt" % level)
    with open(timeline, "w") as f:
        for t in (0.02, 0.1, 0.2, 0.3):
            f.write("%.2f place tag:MainCamera %.3f %.3f %.3f\n" % (t, x, y + view["eye"], z))
    # No session bus: the window library's bus client would start one through the virtual display
    # and can wait on it for good.
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="unix:path=/dev/null/no-session-bus")
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--content", tmp, "--scene", "level%d" % level,
                    "--frames", "20", "--screen", "%dx%d" % (W, H), "--seed", "1", "--ads", "none", "--input", timeline,
                    "--data-dir", data, "--screenshot", out], check=True, stdout=subprocess.DEVNULL, env=env)


def locked(rows, level):
    """The level's picture dimmed and greyed behind a padlock."""
    c = Canvas(W, H)
    for y, row in enumerate(rows):
        for x, (r, g, b) in enumerate(row):
            v = 0.3 * r + 0.59 * g + 0.11 * b
            c.px[y * W + x] = [0.08 + 0.3 * v, 0.08 + 0.3 * v, 0.1 + 0.32 * v, 1.0]
    padlock(c, W / 2, H / 2 + 8, 90, (0.8, 0.8, 0.85, 1))
    c.digit(12, 12, 34, level, (0.75, 0.75, 0.8, 0.9))
    return c


def main():
    game = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "dev", "app", "zombiefps"))
    textures = os.path.join(CONTENT, "textures")
    with tempfile.TemporaryDirectory() as work:
        tmp = os.path.join(work, "content")
        content_without_hud(tmp)
        for level in sorted(VIEWS):
            picture = os.path.join(textures, "level%d_picture.png" % level)
            shoot(game, tmp, level, picture)
            locked(read_png(picture), level).save("level%d_locked" % level)
            print("level %d: %s" % (level, picture))


if __name__ == "__main__":
    main()
