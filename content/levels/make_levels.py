#!/usr/bin/env python3
"""Writes levels 1-5 (content/scenes/level<N>.json) and the level pieces' templates.

Each level is a function below: its sky, light and ground, its terrain's relief, and where its
props, pickups, set pieces and zombies stand. Heights come from the terrain as the game builds
it, so everything stands on the ground. The output is what the game loads; run this again after
an edit (the same files come out every time):

    python3 content/levels/make_levels.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pieces import PIECES  # noqa: E402

CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(CONTENT, "scenes")
TEMPLATES = os.path.join(CONTENT, "templates")

SIZE, RES, CORNER = 200.0, 65, -100.0
MEMBERS = {1: "playerfire2", 2: "playerfire3", 3: "PlayerFire4", 4: "PlayerFire5", 5: "LevelFiveCleared"}
BOWL, HILL, VALLEY, TERRACES, WAVES = 1, 2, 3, 4, 0
# Big cover: the half sizes of its solid footprint along its own x and z, and how far (degrees)
# it may be turned from where a level puts it to face no player spot square on.
FOOTPRINTS = {"tank": ((1.5, 2.5), 90), "jet": ((3.5, 3.5), 45), "container": ((1.25, 3.05), 90),
              "container_red": ((1.25, 3.05), 90), "car": ((0.95, 2.15), 90), "car_red": ((0.95, 2.15), 90),
              "car_wreck": ((0.95, 2.15), 90), "hut": ((4.15, 4.15), 30), "hut_brick": ((4.15, 4.15), 30),
              "ruined_house": ((3.7, 3.2), 30), "lookout": ((1.6, 3.1), 90)}


def line(o):
    return json.dumps(o, ensure_ascii=False)


def write_objects(path, name, objects):
    with open(path, "w") as f:
        f.write('{"name": "%s", "objects": [\n' % name)
        f.write(",\n".join(" " + line(o) for o in objects))
        f.write("\n]}\n")


def r3(v):
    return [round(c, 3) for c in v]


def smooth(e0, e1, x):
    t = min(max((x - e0) / max(e1 - e0, 1e-4), 0.0), 1.0)
    return t * t * (3 - 2 * t)


class Relief:
    """The terrain's heights exactly as the game's RollingHills makes them (float32 aside)."""

    def __init__(self, height, relief, wavelength, seed, waves=3, detail=0.3, flat=0.3, steps=4):
        self.height, self.relief, self.wavelength, self.seed = height, relief, wavelength, seed
        self.waves, self.detail, self.flat, self.steps = waves, detail, flat, steps
        n = RES
        self.grid = [[self.fraction(SIZE * c / (n - 1), SIZE * r / (n - 1)) for c in range(n)] for r in range(n)]

    def fields(self):
        return {"wavelength": self.wavelength, "waves": self.waves, "seed": self.seed, "relief": self.relief,
                "detail": self.detail, "flat": self.flat, "steps": self.steps}

    def waves_at(self, x, z):
        n, k, total, norm = max(1, self.waves), 6.2831853 / max(1.0, self.wavelength), 0.0, 0.0
        for i in range(n):
            angle, scale = 1.3 * self.seed + 2.1 * i, 1.0 + 0.7 * i
            total += math.sin((x * math.cos(angle) + z * math.sin(angle)) * k * scale + self.seed + i) / scale
            norm += 1.0 / scale
        return 0.5 + 0.5 * total / norm

    def fraction(self, x, z):
        w = self.waves_at(x, z)
        if self.relief == WAVES:
            return w
        u, v = 2 * x / SIZE - 1, 2 * z / SIZE - 1
        r = min(math.hypot(u, v), 1.0)
        d, f = min(max(self.detail, 0), 1), min(max(self.flat, 0), 0.95)
        if self.relief == TERRACES:
            s = w * max(1, self.steps)
            return min(max((math.floor(s) + smooth(0.3, 1.0, s - math.floor(s))) / max(1, self.steps), 0), 1)
        shape = {BOWL: smooth(f, 1, r), HILL: 1 - smooth(f, 1, r), VALLEY: smooth(f, 1, abs(u))}[self.relief]
        return min(max(shape * (1 - d) + w * d, 0), 1)

    def y(self, x, z):
        n = RES
        gx = min(max((x - CORNER) / SIZE * (n - 1), 0), n - 1)
        gz = min(max((z - CORNER) / SIZE * (n - 1), 0), n - 1)
        x0, z0 = min(int(gx), n - 2), min(int(gz), n - 2)
        fx, fz = gx - x0, gz - z0
        g = self.grid
        h00, h10, h01, h11 = g[z0][x0], g[z0][x0 + 1], g[z0 + 1][x0], g[z0 + 1][x0 + 1]
        if fx + fz <= 1:
            h = h00 + fx * (h10 - h00) + fz * (h01 - h00)
        else:
            h = h11 + (1 - fx) * (h01 - h11) + (1 - fz) * (h10 - h11)
        return h * self.height

    def floor_y(self, x, z, radius):
        """The lowest ground under a footprint: a wide piece stands there, never floats."""
        pts = [(x, z)] + [(x + radius * math.cos(a), z + radius * math.sin(a)) for a in
                          [i * math.pi / 4 for i in range(8)]]
        return min(self.y(px, pz) for px, pz in pts)


class Level:
    def __init__(self, number, relief, look, sun, threat):
        self.n, self.relief, self.look, self.sun, self.threat = number, relief, look, sun, threat
        self.objects, self.counts, self.taken = [], {}, []
        self.zombies, self.points = [], []

    def new_id(self, stem):
        self.counts[stem] = self.counts.get(stem, 0) + 1
        return "%s%d" % (stem, self.counts[stem])

    def put(self, template, x, z, yaw=0, stem=None, radius=0.5, dy=0.0, scale=None, overrides=None, keep=1.0):
        stem = stem or "".join(p.title() for p in template.split("_"))
        y = self.relief.floor_y(x, z, radius) if radius > 1.0 else self.relief.y(x, z)
        o = {"id": self.new_id(stem), "template": template, "position": r3([x, y + dy, z])}
        if yaw:
            o["rotation"] = [0, round(yaw % 360, 1), 0]
        if scale:
            o["scale"] = [scale] * 3
        if overrides:
            o["overrides"] = overrides
        self.objects.append(o)
        self.taken.append((x, z, radius * keep))
        return o

    def row(self, template, a, b, gaps=(), stem=None, length=4.0, longest=2):
        """Segments of a 4 m piece along a->b; the indices in `gaps` are left open, and so is one
        after every `longest` pieces in a row: a zombie that meets a long wall head on stays there."""
        dx, dz = b[0] - a[0], b[1] - a[1]
        total = math.hypot(dx, dz)
        yaw = math.degrees(math.atan2(-dz, dx))
        run = 0
        for i in range(max(1, int(round(total / length)))):
            if i in gaps or run == longest:
                run = 0
                continue
            run += 1
            t = (i + 0.5) * length / total
            self.put(template, a[0] + dx * t, a[1] + dz * t, yaw, stem, radius=0.6)

    def keep_open(self, a, b, width=2.0):
        """No prop, zombie or patrol point between a and b: a firing lane, a way through."""
        steps = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / width))
        for i in range(steps + 1):
            self.taken.append((a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps, width))

    def free(self, x, z, clear):
        return all(math.hypot(x - tx, z - tz) >= clear + tr for tx, tz, tr in self.taken)

    def scatter(self, template, count, area, seed, clear=3.0, stem=None, yaw=True, scale=(0.85, 1.25)):
        rng = random.Random(self.n * 1000 + seed)
        placed, tries = 0, 0
        while placed < count and tries < count * 200:
            tries += 1
            x, z = rng.uniform(area[0], area[1]), rng.uniform(area[2], area[3])
            if math.hypot(x, z) < 12 or not self.free(x, z, clear):
                continue
            s = round(rng.uniform(*scale), 2) if scale else None
            self.put(template, x, z, rng.randrange(360) if yaw else 0, stem, radius=clear / 2, dy=-0.15, scale=s)
            placed += 1

    def clear_of_props(self, x, z, room=1.2):
        """(x, z), or the nearest spot outward from the spawn that no prop covers."""
        d = math.hypot(x, z) or 1.0
        for step in range(12):
            px, pz = x + x / d * 2.5 * step, z + z / d * 2.5 * step
            if self.free(px, pz, room):
                return round(px, 2), round(pz, 2)
        return x, z

    def in_the_open(self, x, z):
        """(x, z) turned round the spawn until no big piece (a hut, a container, a ruin) stands
        between it and the spawn: a zombie running straight at the player meets no wall head on."""
        r, a = math.hypot(x, z), math.atan2(z, x)
        for turn in [0] + [s * k for k in range(1, 12) for s in (1, -1)]:
            b = a + math.radians(6 * turn)
            px, pz = r * math.cos(b), r * math.sin(b)
            path = [(px * i / 12, pz * i / 12) for i in range(13)]
            if all(math.hypot(qx - tx, qz - tz) >= tr + 1.0 for qx, qz in path for tx, tz, tr in self.taken if tr >= 2.0):
                return self.clear_of_props(round(px, 2), round(pz, 2))
        return self.clear_of_props(x, z)

    def zombie(self, x, z, circuit):
        t = self.threat
        k = len(self.zombies)
        x, z = self.in_the_open(x, z)
        circuit = [self.clear_of_props(px, pz) for px, pz in circuit]
        refs = []
        for j, (px, pz) in enumerate(circuit):
            pid = "PP_%d_%d" % (k, j)
            self.points.append({"id": pid, "name": "PatrolPoint", "position": r3([px, self.relief.y(px, pz), pz])})
            refs.append({"ref": pid})
        zid = "Zombie%d" % (k + 1)
        yaw = math.degrees(math.atan2(circuit[0][0] - x, circuit[0][1] - z))
        self.zombies.append({"id": zid, "name": zid, "template": "zombie", "position": r3([x, self.relief.y(x, z), z]),
                             "rotation": [0, round(yaw % 360, 1), 0], "overrides": {"zombie": {
                                 "MarineTroopHitDownToRun": {"healthDecrease": t["damage"], "localSpeed": t["speed"],
                                                             "player": {"ref": "Player"}, "playerForDist": {"ref": "Player"}},
                                 "DeactivePat": {"Player": {"ref": "Player"}, "activation_Distance": t["notice"]},
                                 "PatrolBehavior": {"patrolPoints": refs, "patrolWalkSpeed": t["walk"]},
                                 "creeper": {"hitpoints": t["hp"]}}}})

    def crawler(self, x, z):
        x, z = self.clear_of_props(x, z)
        cid = self.new_id("Crawler")
        self.zombies.append({"id": cid, "name": cid, "template": "crawler", "position": r3([x, self.relief.y(x, z), z]),
                             "overrides": {"crawler": {"creeper1": {"player": {"ref": "Player"}}}}})

    def face_away(self):
        """Turns each big piece of cover (within its `turn`) until no place a player goes (the
        spawn, a pickup) lies square to one of its sides: a zombie pushing toward a player beyond
        a flat side stands against its middle, while one beyond a corner slides round it."""
        spots = [(0.0, 0.0)] + [(o["position"][0], o["position"][2]) for o in self.objects
                                if o["template"] in ("health_pickup", "ammo_box")]
        # The medkit inside a hut lies 1.5 m in from its back wall.
        spots += [(o["position"][0] + 1.5 * math.sin(math.radians(o.get("rotation", [0, 0, 0])[1])),
                   o["position"][2] + 1.5 * math.cos(math.radians(o.get("rotation", [0, 0, 0])[1])))
                  for o in self.objects if o["template"] in ("hut", "hut_brick")]
        for o in self.objects:
            if o["template"] not in FOOTPRINTS:
                continue
            (a, b), turn = FOOTPRINTS[o["template"]]
            cx, cz = o["position"][0], o["position"][2]
            near = [(x - cx, z - cz) for x, z in spots if 0 < math.hypot(x - cx, z - cz) < 60]
            yaw0 = o.get("rotation", [0, 0, 0])[1]

            def square(yaw):
                c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
                return sum(1.0 / max(math.hypot(dx, dz), 1.0) for dx, dz in near
                           if abs(dx * c - dz * s) < a + 0.6 or abs(dx * s + dz * c) < b + 0.6)

            best = min((square(yaw0 + d), abs(d), d) for d in range(-turn, turn + 1, 5))
            if best[2]:
                o["rotation"] = [0, round((yaw0 + best[2]) % 360, 1), 0]

    def write(self, title, total):
        self.face_away()
        member = MEMBERS[self.n]
        button = {"target": {"ref": "levelcomplete", "component": member}}
        # After the last level the clear's own button goes to the menu, so the other plays it again.
        second = {}
        if self.n == 5:
            button["caption"] = "Main Menu"
            second = {"ClearMenuButton": {"Button": {"operation": "restartBTn", "caption": "Play Again"}}}
        head = [
            {"id": "level", "template": "level_common", "overrides": {
                "gameplay": {"GamePlay": {"total": total}}, "LevelTitle": {"TextLabel": {"text": title}},
                "ClearTitle": {"TextLabel": {"text": "Level %d Cleared" % self.n}}, "NextLevelButton": {"Button": button}, **second}},
            {"id": "levelcomplete", "name": "LevelComplete", "components": [{"type": member, "fields": {
                "ControllerCanvas": {"ref": "level/TouchControls"}, "RadarCanvas": {"ref": "level/RadarCanvas"},
                "ClearCanvas": {"ref": "level/ClearCanvas"}, "totalCounter": {"ref": "level", "component": "GamePlay"},
                "gameCleardSkin": "cleared_skin"}}]},
            {"id": "Sky", "components": [{"type": "Atmosphere", "fields": self.look}]},
            {"id": "Moon", "rotation": self.sun["rotation"], "components": [{"type": "Light", "fields": {
                "kind": 0, "intensity": self.sun["intensity"], "color": self.sun["color"] + [1]}}]},
            {"id": "Terrain", "position": [CORNER, 0.0, CORNER], "components": [
                {"type": "Terrain", "fields": {"resolution": RES, "size": [SIZE, self.relief.height, SIZE]}},
                {"type": "RollingHills", "fields": self.relief.fields()}, {"type": "TerrainCollider"},
                {"type": "LevelEdge", "fields": {"walls": {"ref": "Edge"}}}]},
            {"id": "Player", "template": "player", "position": r3([0, self.relief.y(0, 0), 0])},
            {"id": "PlanMarker1", "template": "plan_marker", "position": r3([0, self.relief.y(0, 0) + 12, 0])},
        ]
        edge = [{"id": "Edge", "parent": "Terrain", "active": False, "components": edge_walls()}]
        objects = head + self.zombies + self.objects + self.points + edge
        write_objects(os.path.join(SCENES, "level%d.json" % self.n), "level%d" % self.n, objects)


def edge_walls(thick=2.0, below=20.0, above=60.0):
    """Unseen walls just outside the terrain's four sides, in the terrain's own space (its corner
    is its origin): no one walks, runs, jumps or is pushed off the edge of a level. The terrain's
    LevelEdge stands them up when someone comes near."""
    middle, across, tall = SIZE / 2, SIZE + 2 * thick, below + above
    walls = [([middle, above - tall / 2, -thick / 2], [across, tall, thick]),
             ([middle, above - tall / 2, SIZE + thick / 2], [across, tall, thick]),
             ([-thick / 2, above - tall / 2, middle], [thick, tall, across]),
             ([SIZE + thick / 2, above - tall / 2, middle], [thick, tall, across])]
    return [{"type": "BoxCollider", "fields": {"center": c, "size": s}} for c, s in walls]


def look(zenith, horizon, fog, ambient, moon, ground, earth_dark, earth_light):
    return {"zenith": zenith, "horizon": horizon, "fogDensity": fog, "ambient": ambient, "moonColor": moon,
            "groundTint": ground, "earthDark": earth_dark, "earthLight": earth_light}


def ring(cx, cz, r, count, phase=0.0):
    return [(round(cx + r * math.cos(phase + 2 * math.pi * i / count), 2), round(cz + r * math.sin(phase + 2 * math.pi * i / count), 2))
            for i in range(count)]


def horde(level, count, radius, seed, share, cross, pack=1):
    """Zombies on a ring round the spawn in packs of `pack`, each walking a circuit out, round and
    back in. The circuits of `share` of the packs come within `cross` metres of the spawn, inside
    the distance at which they notice the player, so a player who stands still is found; the rest
    keep out of it. A pack that notices the player comes at once."""
    rng = random.Random(level.n * 77 + seed)
    packs = (count + pack - 1) // pack
    crossing = set(rng.sample(range(packs), round(share * packs)))
    for i in range(packs):
        a = 2 * math.pi * (i + rng.uniform(-0.25, 0.25)) / packs
        r = rng.uniform(*radius)
        # A walker turns 5 m short of its point, so the point lies 5 m inside the nearest approach.
        inner = max(cross - 5.0, 1.0) if i in crossing else level.threat["notice"] + 7.0
        for m in range(min(pack, count - i * pack)):
            # Side by side along the ring, 2.5 m apart, every other one a step further out.
            b, rm = a + 2.5 * (m - (pack - 1) / 2) / r, r + 1.5 * (m % 2)
            x, z = rm * math.cos(b), rm * math.sin(b)
            near = (round(inner * math.cos(b + 0.35), 2), round(inner * math.sin(b + 0.35), 2))
            far = (round((rm + 8) * math.cos(b - 0.25), 2), round((rm + 8) * math.sin(b - 0.25), 2))
            side = (round(rm * math.cos(b + 0.6), 2), round(rm * math.sin(b + 0.6), 2))
            level.zombie(round(x, 2), round(z, 2), [far, side, near])


def forest_edge():
    lv = Level(1, Relief(4.5, TERRACES, 70.0, 2, steps=4),
               look([0.035, 0.04, 0.14], [0.66, 0.38, 0.27], 0.011, [0.34, 0.27, 0.29], [1.0, 0.62, 0.4],
                    [0.95, 1.0, 0.65], [0.24, 0.16, 0.1], [0.5, 0.38, 0.26]),
               {"rotation": [9, 235, 0], "intensity": 1.0, "color": [1.0, 0.64, 0.42]},
               {"speed": 5.5, "walk": 1.6, "damage": 6.0, "hp": 220, "notice": 30})
    lv.put("hut", -24, 24, 150, "Cabin", radius=5.5)
    lv.put("lookout", 18, -20, 200, radius=2.5)
    lv.row("fence", (-46, -12), (-10, -12), gaps=(3, 7))
    lv.row("fence", (10, 16), (34, 16), gaps=(2,))
    lv.put("crate", -17, 19, 20)
    lv.put("crate", -17.5, 17.2, 65)
    lv.put("health_pickup", -8, 30, dy=0.45)
    lv.put("health_pickup", 28, 26, dy=0.45)
    lv.put("health_pickup", -26, -4, dy=0.45)
    lv.put("health_pickup", 24, -6, dy=0.45)
    lv.put("ammo_box", 6, 10, dy=0.2)
    lv.put("ammo_box", -30, -20, overrides={"ammo_box": {"AmmoPickup": {"grenades": 0}}}, dy=0.2)
    lv.put("ammo_box", -6, -8, overrides={"ammo_box": {"AmmoPickup": {"grenades": 0}}}, dy=0.2)
    lv.put("ammo_box", 30, 4, overrides={"ammo_box": {"AmmoPickup": {"grenades": 0}}}, dy=0.2)
    lv.put("drifting_mist", -80, -70, dy=24)
    lv.put("drifting_mist", -20, -80, dy=26)
    horde(lv, 10, (33, 46), 1, 0.6, 8, pack=5)
    lv.crawler(-12, 14)
    lv.crawler(16, -8)
    lv.scatter("rock", 9, (-70, 70, -60, 60), 2, clear=4)
    lv.scatter("pine", 34, (-95, 95, 34, 95), 3, clear=4.5)
    lv.scatter("tree", 14, (40, 95, -80, 40), 4, clear=6)
    lv.scatter("pine", 10, (-95, -45, -90, 30), 5, clear=6)
    lv.write("Forest Edge", 10)


def farm_village():
    lv = Level(2, Relief(12.0, BOWL, 50.0, 3, detail=0.22, flat=0.4),
               look([0.012, 0.02, 0.07], [0.1, 0.13, 0.21], 0.012, [0.22, 0.24, 0.31], [0.62, 0.68, 0.85],
                    [1.1, 1.05, 0.62], [0.3, 0.22, 0.12], [0.58, 0.47, 0.3]),
               {"rotation": [48, -30, 0], "intensity": 0.85, "color": [0.72, 0.78, 1.0]},
               {"speed": 5.5, "walk": 1.8, "damage": 5.5, "hp": 250, "notice": 30})
    lv.put("hut", -14, 26, 180, "Farmhouse", radius=5.5)
    lv.put("hut_brick", 13, 30, 200, "Farmhouse", radius=5.5)
    lv.put("hut", 0, 46, 180, "Farmhouse", radius=5.5)
    lv.put("lookout", -26, 40, 120, radius=2.5)
    for z in (12, 24, 36):
        lv.put("lamp_post", 4.5, z, 90)
    lv.row("fence", (-36, -24), (-12, -24), gaps=(2,))
    lv.row("fence", (-36, -4), (-12, -4), gaps=(4,))
    lv.row("fence", (-36, -24), (-36, -4), gaps=(1,))
    lv.row("fence", (14, -10), (42, -10), gaps=(3,))
    lv.row("fence", (14, -10), (14, 6), gaps=(2,))
    for x, z in ((-30, -18), (-27, -12), (-20, -20), (-18, -9), (24, -4), (30, 0), (-8, 38), (20, 40)):
        lv.put("hay_bale", x, z, (x * 7 + z * 3) % 180)
    for x, z in ((-8.5, 21), (-9.3, 22.5), (19, 26), (6, 50)):
        lv.put("barrel", x, z)
    lv.put("car_red", 24, 12, 30)
    lv.put("car", -6, 8, 100)
    lv.put("health_pickup", 2, 18, dy=0.45)
    lv.put("health_pickup", -26, -14, dy=0.45)
    lv.put("ammo_box", 10, -4, dy=0.2)
    lv.put("ammo_box", -4, 34, overrides={"ammo_box": {"AmmoPickup": {"amount": 30, "grenades": 0}}}, dy=0.2)
    lv.put("drifting_mist", -90, -30, dy=22)
    lv.put("drifting_mist", -30, 20, dy=24)
    horde(lv, 12, (33, 50), 2, 0.6, 8, pack=4)
    lv.crawler(-22, -16)
    lv.crawler(26, 20)
    lv.scatter("tree", 20, (-95, 95, -95, 95), 6, clear=7)
    lv.scatter("rock", 6, (-80, 80, -80, 80), 7, clear=5)
    lv.write("Farm Village", 12)


def factory_yard():
    lv = Level(3, Relief(1.6, WAVES, 34.0, 5, waves=2),
               look([0.05, 0.04, 0.045], [0.32, 0.24, 0.15], 0.018, [0.46, 0.42, 0.37], [0.55, 0.48, 0.4],
                    [0.68, 0.63, 0.57], [0.28, 0.27, 0.25], [0.5, 0.49, 0.46]),
               {"rotation": [55, 40, 0], "intensity": 0.9, "color": [0.72, 0.68, 0.64]},
               {"speed": 5.6, "walk": 2.0, "damage": 3.5, "hp": 250, "notice": 30})
    lv.put("hut_brick", -32, -10, 90, "Warehouse", radius=5.5)
    lv.put("hut", 32, 6, 270, "Warehouse", radius=5.5)
    lv.put("tank", -2, 40, 180, radius=3)
    lv.keep_open((-2, 22), (-2, 36))
    lv.put("lookout", 22, -32, 0, radius=2.5)
    for x, z, yaw, t in ((-22, 18, 0, "container"), (-17, 18, 0, "container_red"), (-22, 27, 90, "container"),
                         (20, 26, 90, "container_red"), (26, -16, 0, "container"), (31, -16, 0, "container_red"),
                         (-26, -34, 90, "container"), (8, -44, 0, "container")):
        lv.put(t, x, z, yaw, "Container", radius=3)
    lv.row("wall", (-46, 54), (46, 54), gaps=(5, 6, 17))
    lv.row("wall", (-10, 4), (-10, 16))
    lv.row("wall", (10, -26), (10, -10))
    lv.row("wall", (-44, -46), (-20, -46), gaps=(3,))
    for x, z in ((-6, 14), (-6.2, 15.4), (-4.8, 14.6), (14, -6), (15.4, -6.4), (-34, 2), (36, -6), (2, -20)):
        lv.put("crate", x, z, (x * 13 + z) % 90)
    for i, (x, z) in enumerate(((-8, 24), (-7.2, 25), (6, 20), (12, 2), (13, 3), (-14, -20), (-13, -21.2),
                                (28, 16), (3, 30), (-30, 30))):
        lv.put("barrel_red" if i % 3 == 0 else "barrel", x, z)
    for x, z, yaw in ((-14, 38, 80), (16, 40, 110), (36, -30, 20)):
        lv.put("car", x, z, yaw, radius=2.2)
    for x, z in ((-16, 4), (16, 12), (-4, -30), (24, 40), (-36, 20), (0, 52)):
        lv.put("lamp_post_sodium", x, z, (x + z) % 360)
    lv.put("health_pickup", -30, -3, dy=0.45)
    lv.put("health_pickup", 24, -8, dy=0.45)
    lv.put("health_pickup", 4, 30, dy=0.45)
    lv.put("ammo_box", -18, 10, dy=0.2)
    lv.put("ammo_box", 18, 30, overrides={"ammo_box": {"AmmoPickup": {"amount": 30, "grenades": 0}}}, dy=0.2)
    lv.put("ammo_box", 0, -24, dy=0.2)
    lv.put("drifting_mist", -90, 10, dy=18)
    lv.put("drifting_mist", -20, -30, dy=20)
    horde(lv, 16, (33, 50), 3, 0.6, 8, pack=4)
    for x, z in ((-20, 8), (20, -4), (8, 36)):
        lv.crawler(x, z)
    lv.scatter("dead_tree", 10, (-95, 95, -95, 95), 8, clear=8)
    lv.write("Factory Yard", 17)


def graveyard():
    lv = Level(4, Relief(10.0, HILL, 45.0, 7, detail=0.15, flat=0.12),
               look([0.004, 0.01, 0.016], [0.15, 0.19, 0.19], 0.045, [0.17, 0.21, 0.23], [0.45, 0.62, 0.66],
                    [0.5, 0.72, 0.6], [0.13, 0.11, 0.09], [0.3, 0.27, 0.22]),
               {"rotation": [62, 20, 0], "intensity": 0.55, "color": [0.5, 0.64, 0.7]},
               {"speed": 5.3, "walk": 2.1, "damage": 9.0, "hp": 170, "notice": 26})
    lv.put("hut_brick", 0, 26, 180, "Chapel", radius=5.5)
    lv.put("jet", 36, -32, 40, radius=3.5, dy=0.6)
    lv.put("lookout", -22, -30, 30, radius=2.5)
    rng = random.Random(4)
    for zr in (9, 14, 19, -9, -14, -19):
        for x in range(-30, 31, 5):
            if abs(x) < 4:
                continue
            lv.put("gravestone_cross" if rng.random() < 0.3 else "gravestone", x + rng.uniform(-0.6, 0.6),
                   zr + rng.uniform(-0.5, 0.5), rng.uniform(-8, 8) + (180 if zr > 0 else 0))
    for i, (a, b) in enumerate(zip(ring(0, 0, 40, 12), ring(0, 0, 40, 12)[1:] + ring(0, 0, 40, 12)[:1])):
        lv.row("iron_fence", a, b, gaps=(0, 2) if i % 3 == 0 else (1,))
    for x, z in ((6, 6), (-20, 30), (24, -24)):
        lv.put("lamp_post", x, z, (x * 5) % 360)
    lv.put("health_pickup", -10, 0, dy=0.45)
    lv.put("health_pickup", 22, 12, dy=0.45)
    lv.put("health_pickup", -28, -14, dy=0.45)
    lv.put("ammo_box", 10, -4, dy=0.2)
    lv.put("ammo_box", -12, 24, overrides={"ammo_box": {"AmmoPickup": {"amount": 30, "grenades": 0}}}, dy=0.2)
    lv.put("ammo_box", 30, 30, dy=0.2)
    lv.put("ammo_box", -26, 8, dy=0.2)
    lv.put("ammo_box", 16, -30, overrides={"ammo_box": {"AmmoPickup": {"grenades": 0}}}, dy=0.2)
    lv.put("drifting_mist", -60, -10, dy=6)
    lv.put("drifting_mist", -20, 30, dy=5)
    lv.put("drifting_mist", -70, 40, dy=7)
    horde(lv, 20, (29, 50), 4, 0.6, 7, pack=4)
    for x, z in ((-16, 12), (18, -12), (10, 20)):
        lv.crawler(x, z)
    lv.scatter("dead_tree", 18, (-95, 95, -95, 95), 9, clear=6)
    lv.write("Graveyard", 22)


def ruined_street():
    lv = Level(5, Relief(9.0, VALLEY, 40.0, 11, detail=0.18, flat=0.22),
               look([0.045, 0.012, 0.012], [0.36, 0.13, 0.07], 0.02, [0.52, 0.37, 0.33], [0.9, 0.45, 0.3],
                    [0.62, 0.55, 0.45], [0.24, 0.2, 0.17], [0.45, 0.39, 0.33]),
               {"rotation": [32, 160, 0], "intensity": 1.0, "color": [0.95, 0.56, 0.42]},
               {"speed": 5.2, "walk": 2.3, "damage": 4.8, "hp": 180, "notice": 26})
    for z in (-44, -22, 22, 44):
        lv.put("ruined_house", -13, z, 270, radius=4.5)
        lv.put("ruined_house", 13, z + 8, 90, radius=4.5)
    lv.put("hut", 14, -4, 90, "Shelter", radius=5.5)
    lv.put("tank", 4, 56, 170, radius=3)
    lv.keep_open((4, 38), (4, 52))
    lv.put("jet", -34, 34, 60, radius=3.5, dy=0.6)
    lv.put("lookout", -12, 6, 270, radius=2.5)
    for x, z, yaw in ((-4, 14, 20), (5, 28, 160), (-5, -18, 75), (6, -34, 10), (-3, 40, 120), (3, -52, 95),
                      (-6, 64, 40), (7, 70, 150)):
        lv.put("car_wreck", x, z, yaw, radius=2.2)
    lv.row("wall_brick", (-10, 34), (10, 34), gaps=(2,))
    lv.row("wall_brick", (-10, -28), (10, -28), gaps=(3,))
    for x, z in ((-2, 8), (3, -12), (-6, 30), (8, 46), (-7, -40), (2, 62)):
        lv.put("barrel_fire", x, z)
    for x, z in ((-8, 0), (8, 18), (-8, 52), (8, -20), (-8, -56), (8, 62)):
        lv.put("lamp_post_sodium", x, z, 90 if x < 0 else 270)
    lv.put("health_pickup", 6, 4, dy=0.45)
    lv.put("health_pickup", -6, 24, dy=0.45)
    lv.put("health_pickup", 4, -40, dy=0.45)
    lv.put("ammo_box", -2, -6, dy=0.2)
    lv.put("ammo_box", 6, 38, overrides={"ammo_box": {"AmmoPickup": {"amount": 30, "grenades": 0}}}, dy=0.2)
    lv.put("ammo_box", -4, -30, dy=0.2)
    lv.put("ammo_box", 4, 16, overrides={"ammo_box": {"AmmoPickup": {"grenades": 0}}}, dy=0.2)
    lv.put("ammo_box", -4, 54, dy=0.2)
    lv.put("drifting_mist", -90, 20, dy=16)
    lv.put("drifting_mist", -40, -30, dy=18)
    horde(lv, 26, (29, 52), 5, 0.7, 5, pack=6)
    for x, z in ((-6, 20), (6, -24), (-4, 44), (4, -46)):
        lv.crawler(x, z)
    lv.scatter("rock", 14, (-60, 60, -90, 90), 10, clear=3, stem="Rubble")
    lv.scatter("dead_tree", 12, (-95, 95, -95, 95), 11, clear=7)
    lv.write("Ruined Street", 28)


def main():
    for name, build in PIECES.items():
        write_objects(os.path.join(TEMPLATES, name + ".json"), name, build())
    forest_edge()
    farm_village()
    factory_yard()
    graveyard()
    ruined_street()


if __name__ == "__main__":
    main()
