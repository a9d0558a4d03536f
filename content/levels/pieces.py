"""The level pieces: templates for every prop a level places (content/templates/<name>.json).

Each piece is a root with the colliders that make it cover, and visual children; the models of
content/props/make_props.py (hut_model, tank_model, ...) are placed inside where they exist.
"""
import math

WOOD = [0.95, 0.85, 0.75]
DARK_WOOD = [0.55, 0.45, 0.37]
IRON = [0.3, 0.3, 0.32]
CONCRETE = [0.62, 0.62, 0.6]
STONE = [0.55, 0.56, 0.58]
RUST = [0.55, 0.3, 0.18]
SKIN = [0.62, 0.7, 0.55]
RAGS = [0.4, 0.38, 0.42]


def shape(kind, size, color, material="", offset=None, alpha=1):
    f = {"shape": kind, "size": size, "color": color + [alpha]}
    if material:
        f["material"] = material
    if offset:
        f["offset"] = offset
    return {"type": "ShapeRenderer", "fields": f}


def box_collider(size, center=None, trigger=False):
    f = {}
    if trigger:
        f["isTrigger"] = True
    if center:
        f["center"] = center
    f["size"] = size
    return {"type": "BoxCollider", "fields": f}


def upright_capsule(radius, height, center_y):
    # Round in plan: a zombie pushing against it from any side slides off round it.
    return {"type": "CapsuleCollider", "fields": {"center": [0, center_y, 0], "radius": radius, "height": height}}


def part(oid, position, *components, rotation=None, parent=None):
    o = {"id": oid}
    if parent:
        o["parent"] = parent
    o["position"] = position
    if rotation:
        o["rotation"] = rotation
    o["components"] = list(components)
    return o


def root(oid, name, *components, tag=None):
    o = {"id": oid, "name": name}
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = list(components)
    return o


def fence():
    # 4 m of post-and-rail fence along local x, its collider the whole panel.
    objs = [root("fence", "Fence", box_collider([4, 1.2, 0.2], [0, 0.6, 0]))]
    for i, x in enumerate((-1.9, 0, 1.9)):
        objs.append(part("post%d" % i, [x, 0.6, 0], shape("box", [0.14, 1.2, 0.14], DARK_WOOD, "wood")))
    for i, y in enumerate((0.45, 0.95)):
        objs.append(part("rail%d" % i, [0, y, 0.06], shape("box", [4, 0.12, 0.05], WOOD, "wood"),
                         rotation=[0, 0, (-1) ** i * 1.5]))
    return objs


def iron_fence():
    objs = [root("fence", "IronFence", box_collider([4, 1.6, 0.15], [0, 0.8, 0]))]
    for i in range(9):
        x = -2 + i * 0.5
        objs.append(part("bar%d" % i, [x, 0.8, 0], shape("cylinder", [0.05, 1.6, 0.05], IRON, "metal")))
        objs.append(part("spike%d" % i, [x, 1.65, 0], shape("sphere", [0.08, 0.16, 0.08], IRON, "metal")))
    for i, y in enumerate((0.25, 1.35)):
        objs.append(part("rail%d" % i, [0, y, 0], shape("box", [4, 0.06, 0.06], IRON, "metal")))
    return objs


def wall(material, color, name):
    # 4 m of wall, 2.4 high: cover a zombie walks round at either end.
    return [root("wall", name, box_collider([4, 2.4, 0.3], [0, 1.2, 0]), shape("box", [4, 2.4, 0.3], color, material, [0, 1.2, 0])),
            part("cap", [0, 2.45, 0], shape("box", [4.1, 0.12, 0.4], [c * 0.8 for c in color], material))]


def crate():
    objs = [root("crate", "Crate", box_collider([1.2, 1.2, 1.2], [0, 0.6, 0]), shape("box", [1.2, 1.2, 1.2], [0.85, 0.7, 0.5], "wood", [0, 0.6, 0]))]
    for i, (size, pos) in enumerate((([1.26, 0.14, 1.26], [0, 0.07, 0]), ([1.26, 0.14, 1.26], [0, 1.13, 0]),
                                     ([0.14, 1.26, 1.26], [0, 0.6, 0]), ([1.26, 1.26, 0.14], [0, 0.6, 0]))):
        objs.append(part("band%d" % i, pos, shape("box", size, DARK_WOOD, "wood")))
    return objs


def barrel(color, name, burning=False):
    objs = [root("barrel", name, upright_capsule(0.33, 0.95, 0.47),
                 shape("cylinder", [0.62, 0.92, 0.62], color, "metal", [0, 0.46, 0]))]
    for i, y in enumerate((0.18, 0.74)):
        objs.append(part("hoop%d" % i, [0, y, 0], shape("cylinder", [0.66, 0.05, 0.66], IRON, "metal")))
    if burning:
        objs.append(part("fire", [0, 1.05, 0], shape("sphere", [0.5, 0.45, 0.5], [1.0, 0.5, 0.15], "glow")))
        objs.append(part("flame", [0, 1.35, 0], shape("sphere", [0.28, 0.5, 0.28], [1.0, 0.8, 0.3], "glow")))
    return objs


def car(color, name, wrecked=False):
    tilt = [0, 0, 4] if wrecked else None
    body_color = [c * 0.55 for c in color] if wrecked else color
    objs = [root("car", name, box_collider([1.9, 1.5, 4.3], [0, 0.75, 0]))]
    objs.append(part("body", [0, 0.62, 0], shape("box", [1.85, 0.7, 4.2], body_color, "metal"), rotation=tilt))
    objs.append(part("cabin", [0, 1.25, -0.3], shape("box", [1.65, 0.62, 2.2], body_color, "metal"), rotation=tilt))
    objs.append(part("glass", [0, 1.27, -0.3], shape("box", [1.68, 0.42, 1.9], [0.12, 0.15, 0.2] if not wrecked else [0.05, 0.05, 0.05], "metal")))
    for i, (x, z) in enumerate(((-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3))):
        if wrecked and i == 1:
            continue
        objs.append(part("wheel%d" % i, [x, 0.33, z], shape("cylinder", [0.66, 0.26, 0.66], [0.08, 0.08, 0.08]), rotation=[0, 0, 90]))
    if not wrecked:
        for i, x in enumerate((-0.6, 0.6)):
            objs.append(part("lamp%d" % i, [x, 0.7, 2.11], shape("box", [0.35, 0.16, 0.04], [1, 0.95, 0.8], "glow")))
    return objs


def lamp_post(color, name):
    return [root("post", name, upright_capsule(0.15, 4.6, 2.3), shape("cylinder", [0.16, 4.6, 0.16], IRON, "metal", [0, 2.3, 0])),
            part("arm", [0, 4.5, 0.55], shape("box", [0.08, 0.08, 1.2], IRON, "metal")),
            part("head", [0, 4.42, 1.1], shape("box", [0.4, 0.14, 0.5], IRON, "metal")),
            part("lamp", [0, 4.3, 1.1], shape("sphere", [0.32, 0.2, 0.4], color, "glow"),
                 {"type": "Light", "fields": {"kind": 1, "intensity": 1.7, "range": 13, "color": color + [1]}})]


def gravestone(cross=False):
    if cross:
        return [root("stone", "Gravestone", box_collider([0.7, 1.3, 0.25], [0, 0.65, 0])),
                part("upright", [0, 0.65, 0], shape("box", [0.18, 1.3, 0.18], STONE, "plaster")),
                part("beam", [0, 0.95, 0], shape("box", [0.7, 0.18, 0.18], STONE, "plaster")),
                part("mound", [0, 0.02, 0.9], shape("box", [0.8, 0.12, 1.6], [0.3, 0.25, 0.2], "earth"))]
    return [root("stone", "Gravestone", box_collider([0.75, 1.0, 0.25], [0, 0.5, 0])),
            part("slab", [0, 0.45, 0], shape("box", [0.7, 0.9, 0.16], STONE, "plaster")),
            part("top", [0, 0.9, 0], shape("cylinder", [0.7, 0.16, 0.35], STONE, "plaster"), rotation=[90, 0, 0]),
            part("base", [0, 0.06, 0], shape("box", [0.85, 0.12, 0.35], [0.45, 0.45, 0.47], "plaster")),
            part("mound", [0, 0.02, 0.9], shape("box", [0.8, 0.12, 1.6], [0.3, 0.25, 0.2], "earth"))]


def rock():
    return [root("rock", "Rock", upright_capsule(0.85, 1.7, 0.4), shape("sphere", [2.0, 1.3, 1.6], STONE, "plaster", [0, 0.3, 0])),
            part("chip", [0.7, 0.2, 0.4], shape("sphere", [0.9, 0.7, 0.8], [0.48, 0.49, 0.5], "plaster"))]


def hay_bale():
    return [root("bale", "HayBale", upright_capsule(0.7, 1.4, 0.6)),
            part("roll", [0, 0.6, 0], shape("cylinder", [1.2, 1.5, 1.2], [0.85, 0.72, 0.35], "cloth"), rotation=[0, 0, 90])]


def container(color):
    objs = [root("container", "Container", box_collider([2.5, 2.6, 6.1], [0, 1.3, 0]), shape("box", [2.44, 2.56, 6.0], color, "metal", [0, 1.3, 0]))]
    for i in range(5):
        z = -2.4 + i * 1.2
        for side, x in (("L", -1.24), ("R", 1.24)):
            objs.append(part("rib%s%d" % (side, i), [x, 1.3, z], shape("box", [0.06, 2.5, 0.12], [c * 0.75 for c in color], "metal")))
    objs.append(part("doors", [0, 1.3, 3.02], shape("box", [2.3, 2.4, 0.06], [c * 0.85 for c in color], "metal")))
    return objs


def dead_tree():
    objs = [root("tree", "DeadTree"), part("trunk", [0, 2.2, 0], shape("cylinder", [0.4, 4.4, 0.4], [0.75, 0.7, 0.65], "bark"))]
    for i, (pos, rot, length) in enumerate((([0.6, 3.4, 0], [0, 0, -50], 2.2), ([-0.5, 3.9, 0.2], [15, 0, 45], 1.8),
                                            ([0.1, 4.3, -0.5], [-40, 0, 5], 1.6), ([0.9, 4.4, 0], [0, 0, -20], 1.2))):
        objs.append(part("branch%d" % i, pos, shape("cylinder", [0.14, length, 0.14], [0.75, 0.7, 0.65], "bark"), rotation=rot))
    return objs


def pine():
    objs = [root("tree", "Pine"), part("trunk", [0, 1.6, 0], shape("cylinder", [0.35, 3.2, 0.35], [1, 1, 1], "bark"))]
    for i, (y, w, hgt) in enumerate(((2.6, 3.4, 2.4), (4.0, 2.6, 2.2), (5.3, 1.7, 1.9), (6.4, 0.9, 1.4))):
        objs.append(part("tier%d" % i, [0, y, 0], shape("sphere", [w, hgt, w], [0.55, 0.75, 0.55], "leaves")))
    return objs


def ruined_house():
    # Brick walls broken to different heights, a doorway in the front (local -z), no roof: cover
    # with a way in and out, so no zombie is held inside.
    b = [1, 1, 1]
    walls = (("back", [0, 1.6, 3], [7, 3.2, 0.35]), ("left", [-3.5, 1.1, 0.4], [0.35, 2.2, 5.2]),
             ("right", [3.5, 1.9, 0], [0.35, 3.8, 6]), ("frontL", [-2.4, 1.5, -3], [2.2, 3.0, 0.35]),
             ("frontR", [2.6, 0.9, -3], [1.8, 1.8, 0.35]))
    objs = [root("ruin", "RuinedHouse")]
    for oid, pos, size in walls:
        objs.append(part(oid, pos, shape("box", size, b, "brick"), box_collider(size)))
    objs += [part("beam", [-1.0, 3.3, 1.0], shape("box", [0.25, 0.25, 5.5], [0.2, 0.16, 0.13], "wood"), rotation=[0, 20, -18]),
             part("rubble0", [1.8, 0.25, -1.2], shape("box", [1.4, 0.5, 1.0], [0.6, 0.4, 0.35], "brick"), rotation=[0, 30, 8]),
             part("rubble1", [-2.0, 0.2, 1.6], shape("box", [1.0, 0.4, 1.2], [0.6, 0.4, 0.35], "brick"), rotation=[0, -20, -6]),
             part("soot", [0, 0.03, 0], shape("box", [6.6, 0.06, 5.6], [0.12, 0.1, 0.09], "earth"))]
    return objs


def crawler():
    # A zombie dragging itself on its arms: torso low along z, head raised, legs trailing.
    objs = [{"id": "crawler", "name": "Crawler", "tag": "flesh", "components": [
        {"type": "SphereCollider", "fields": {"center": [0, 0.4, 0], "radius": 0.4}},
        {"type": "creeper1", "fields": {"hitpoints": 40, "spawnobject": {"template": "crawler_remains"}}}]}]
    objs += [part("torso", [0, 0.32, 0], shape("capsule", [0.46, 0.9, 0.3], RAGS, "cloth"), rotation=[80, 0, 0]),
             part("head", [0, 0.52, 0.62], shape("sphere", [0.26, 0.3, 0.28], SKIN, "skin")),
             part("hair", [0, 0.6, 0.58], shape("sphere", [0.27, 0.16, 0.26], [0.1, 0.08, 0.06])),
             part("eyeL", [-0.055, 0.55, 0.75], shape("sphere", [0.05, 0.035, 0.02], [1.0, 0.85, 0.35], "glow")),
             part("eyeR", [0.055, 0.55, 0.75], shape("sphere", [0.05, 0.035, 0.02], [1.0, 0.85, 0.35], "glow")),
             part("jaw", [0, 0.42, 0.7], shape("box", [0.15, 0.06, 0.12], [0.5, 0.55, 0.45], "skin")),
             part("armL", [-0.3, 0.25, 0.7], shape("capsule", [0.12, 0.7, 0.12], SKIN, "skin"), rotation=[70, -15, 0]),
             part("armR", [0.3, 0.25, 0.7], shape("capsule", [0.12, 0.7, 0.12], SKIN, "skin"), rotation=[75, 20, 0]),
             part("handL", [-0.38, 0.06, 1.02], shape("box", [0.1, 0.05, 0.15], SKIN, "skin")),
             part("handR", [0.4, 0.06, 1.05], shape("box", [0.1, 0.05, 0.15], SKIN, "skin")),
             part("legL", [-0.14, 0.14, -0.85], shape("capsule", [0.18, 0.85, 0.18], [0.25, 0.28, 0.38], "cloth"), rotation=[85, 8, 0]),
             part("legR", [0.16, 0.12, -0.8], shape("capsule", [0.18, 0.8, 0.18], [0.25, 0.28, 0.38], "cloth"), rotation=[88, -12, 0]),
             part("wound", [0.1, 0.5, 0.1], shape("sphere", [0.2, 0.08, 0.25], [0.32, 0.03, 0.03])),
             part("blood", [0, 0.01, -0.3], shape("box", [0.7, 0.02, 1.4], [0.25, 0.02, 0.02]))]
    return objs


def lookout():
    # A ladder up a wall to a deck 4 m up, with ammunition waiting there.
    return [root("lookout", "Lookout"),
            {"id": "ladder", "template": "ladder"},
            {"id": "ammo", "template": "ammo_box", "parent": "ladder", "position": [0.6, 4.4, -2.2]},
            part("postL", [-1.4, 2.0, -3.0], shape("box", [0.2, 4.0, 0.2], DARK_WOOD, "wood"), box_collider([0.2, 4.0, 0.2]), parent="ladder"),
            part("postR", [1.4, 2.0, -3.0], shape("box", [0.2, 4.0, 0.2], DARK_WOOD, "wood"), box_collider([0.2, 4.0, 0.2]), parent="ladder"),
            part("railBack", [0, 4.75, -3.05], shape("box", [3.0, 0.1, 0.1], DARK_WOOD, "wood"), parent="ladder"),
            part("railL", [-1.45, 4.75, -1.8], shape("box", [0.1, 0.1, 2.6], DARK_WOOD, "wood"), parent="ladder"),
            part("railR", [1.45, 4.75, -1.8], shape("box", [0.1, 0.1, 2.6], DARK_WOOD, "wood"), parent="ladder")]


PIECES = {
    "fence": fence, "iron_fence": iron_fence,
    "wall": lambda: wall("plaster", CONCRETE, "Wall"), "wall_brick": lambda: wall("brick", [1, 1, 1], "Wall"),
    "crate": crate, "barrel": lambda: barrel([0.35, 0.45, 0.6], "Barrel"), "barrel_red": lambda: barrel([0.7, 0.2, 0.15], "Barrel"),
    "barrel_fire": lambda: barrel(RUST, "BurningBarrel", burning=True),
    "car": lambda: car([0.55, 0.6, 0.7], "Car"), "car_red": lambda: car([0.75, 0.25, 0.2], "Car"),
    "car_wreck": lambda: car([0.5, 0.45, 0.4], "WreckedCar", wrecked=True),
    "lamp_post": lambda: lamp_post([1.0, 0.8, 0.55], "LampPost"), "lamp_post_sodium": lambda: lamp_post([1.0, 0.6, 0.25], "LampPost"),
    "gravestone": gravestone, "gravestone_cross": lambda: gravestone(cross=True),
    "rock": rock, "hay_bale": hay_bale,
    "container": lambda: container([0.35, 0.45, 0.6]), "container_red": lambda: container([0.65, 0.25, 0.18]),
    "dead_tree": dead_tree, "pine": pine, "ruined_house": ruined_house, "crawler": crawler, "lookout": lookout,
}
