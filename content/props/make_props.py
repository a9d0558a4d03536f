#!/usr/bin/env python3
"""Builds the prop models (content/templates/*_model.json, tree.json).

Every model is visual only: shapes without colliders, placed by the level pieces' templates (hut,
ladder, pickups, tank, jet) under their own objects, so the walls, the doors' panels and triggers,
the pickups' triggers, the ladders' volumes and the "Enemy"-tagged Tank and Jet keep their colliders,
names and places. Run it again after editing: it rewrites the models.
"""
import json
import math
import os

CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(CONTENT, "templates")


def shape(oid, parent, kind, size, color, material="", position=None, rotation=None, offset=None):
    fields = {"shape": kind, "size": size, "color": color + [1]}
    if material:
        fields["material"] = material
    if offset:
        fields["offset"] = offset
    o = {"id": oid, "parent": parent}
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    o["components"] = [{"type": "ShapeRenderer", "fields": fields}]
    return o


def node(oid, parent=None, position=None, rotation=None, scale=None):
    o = {"id": oid}
    if parent:
        o["parent"] = parent
    for key, value in (("position", position), ("rotation", rotation), ("scale", scale)):
        if value:
            o[key] = value
    return o


WOOD = [0.95, 0.85, 0.75]
DARK_WOOD = [0.6, 0.5, 0.42]
PLASTER = [1.0, 0.96, 0.9]
WINDOW_LIGHT = [0.75, 0.52, 0.22]
IRON = [0.55, 0.55, 0.58]


# --- the hut: 8 x 4 x 8 walls, door opening 2 x 3 in the front wall (local -z), flat roof at 4.0-4.3.
HALF, EAVE, PEAK = 4.3, 4.3, 1.25


def gable(oid, z):
    # A square turned 45 degrees inside a parent squashed along y is a low diamond prism; its lower
    # half sits inside the wall and the flat roof, so only the triangle above the eaves shows.
    side = HALF * math.sqrt(2.0)
    return [node(oid, "hut", [0, EAVE, z], scale=[1, round(PEAK / HALF, 4), 1]),
            shape(oid + "_face", oid, "box", [round(side, 3), round(side, 3), 0.28], PLASTER, "plaster",
                  rotation=[0, 0, 45])]


def roof_slab(oid, sign):
    angle = math.atan2(PEAK, HALF)
    length = math.hypot(HALF, PEAK)
    eave_over, ridge_over, thick = 0.35, 0.1, 0.12
    along = (eave_over - ridge_over) / 2.0
    cx = sign * (HALF / 2 + along * math.cos(angle) + thick / 2 * math.sin(angle))
    cy = EAVE + PEAK / 2 - along * math.sin(angle) + thick / 2 * math.cos(angle)
    return shape(oid, "hut", "box", [round(length + eave_over + ridge_over, 3), thick, 9.0], [0.62, 0.5, 0.45],
                 "wood", [round(cx, 3), round(cy, 3), 0], [0, 0, round(-sign * math.degrees(angle), 2)])


def window(oid, position, rotation):
    # Faces local -z of its own node; the node sits on the wall's outer face.
    parts = [node(oid, "hut", position, rotation),
             shape(oid + "_pane", oid, "box", [1.2, 1.0, 0.36], WINDOW_LIGHT, "glow", [0, 0, 0.15]),
             shape(oid + "_sill", oid, "box", [1.5, 0.1, 0.2], DARK_WOOD, "wood", [0, -0.56, -0.06])]
    for i, (size, pos) in enumerate((([1.4, 0.1, 0.08], [0, 0.55, -0.02]), ([0.1, 1.1, 0.08], [-0.65, 0, -0.02]),
                                     ([0.1, 1.1, 0.08], [0.65, 0, -0.02]), ([0.06, 1.0, 0.06], [0, 0, -0.02]),
                                     ([1.2, 0.06, 0.06], [0, 0.05, -0.02]))):
        parts.append(shape("%s_frame%d" % (oid, i), oid, "box", size, DARK_WOOD, "wood", pos))
    return parts


def hut_model():
    objs = [node("hut")]
    objs += gable("gable_front", -4) + gable("gable_back", 4)
    objs += [roof_slab("roof_left", -1), roof_slab("roof_right", 1),
             shape("ridge", "hut", "box", [0.26, 0.2, 9.1], [0.5, 0.42, 0.36], "wood", [0, EAVE + PEAK + 0.12, 0]),
             shape("chimney", "hut", "box", [0.6, 1.7, 0.6], [1, 1, 1], "brick", [2.2, 5.3, 1.6]),
             shape("chimney_cap", "hut", "box", [0.75, 0.1, 0.75], [0.5, 0.5, 0.5], "plaster", [2.2, 6.2, 1.6])]
    # Timber corner posts and a sill beam make the walls read as a framed cottage.
    for i, (x, z) in enumerate(((-4, -4), (4, -4), (-4, 4), (4, 4))):
        objs.append(shape("post%d" % i, "hut", "box", [0.36, 4.3, 0.36], DARK_WOOD, "wood", [x, 2.15, z]))
    for i, (size, pos) in enumerate((([8.4, 0.3, 0.36], [0, 0.15, 4]), ([0.36, 0.3, 8.4], [-4, 0.15, 0]),
                                     ([0.36, 0.3, 8.4], [4, 0.15, 0]), ([3.2, 0.3, 0.36], [-2.6, 0.15, -4]),
                                     ([3.2, 0.3, 0.36], [2.6, 0.15, -4]))):
        objs.append(shape("plinth%d" % i, "hut", "box", size, [0.62, 0.6, 0.58], "plaster", pos))
    # Door frame inside the opening (the sliding panel runs outside the wall, clear of it), the
    # panel's rail above the opening and a step.
    objs += [shape("door_jambL", "hut", "box", [0.12, 3.0, 0.34], WOOD, "wood", [-0.94, 1.5, -4]),
             shape("door_jambR", "hut", "box", [0.12, 3.0, 0.34], WOOD, "wood", [0.94, 1.5, -4]),
             shape("door_head", "hut", "box", [2.0, 0.14, 0.34], WOOD, "wood", [0, 2.93, -4]),
             shape("door_trim", "hut", "box", [0.16, 3.2, 0.06], DARK_WOOD, "wood", [-1.09, 1.6, -4.18]),
             shape("door_rail", "hut", "box", [4.6, 0.1, 0.1], IRON, "metal", [1.0, 3.1, -4.4]),
             shape("door_step", "hut", "box", [2.4, 0.16, 0.7], [0.55, 0.55, 0.55], "plaster", [0, 0.08, -4.55]),
             shape("sign", "hut", "box", [1.3, 0.45, 0.05], [0.8, 0.7, 0.6], "wood", [-2.5, 3.3, -4.18])]
    objs += window("window_left", [-4.15, 2.2, 0], [0, 90, 0])
    objs += window("window_right", [4.15, 2.2, 0], [0, -90, 0])
    objs += window("window_back", [-2, 2.2, 4.15], [0, 180, 0])
    return objs


def door_model():
    # Rides on the door's sliding panel (2 x 3 x 0.15): planks, braces and a handle.
    objs = [node("door")]
    for i, y in enumerate((-1.1, 0, 1.1)):
        objs.append(shape("brace%d" % i, "door", "box", [1.9, 0.16, 0.05], DARK_WOOD, "wood", [0, y, -0.09]))
    objs.append(shape("diagonal", "door", "box", [0.14, 1.3, 0.05], DARK_WOOD, "wood", [0, -0.55, -0.09],
                      [0, 0, -55]))
    objs.append(shape("diagonal2", "door", "box", [0.14, 1.3, 0.05], DARK_WOOD, "wood", [0, 0.55, -0.09],
                      [0, 0, -55]))
    objs.append(shape("handle", "door", "box", [0.08, 0.3, 0.08], IRON, "metal", [-0.75, 0, -0.14]))
    objs.append(shape("hanger", "door", "box", [1.6, 0.12, 0.04], IRON, "metal", [0, 1.52, -0.05]))
    return objs


def lamp_model():
    return [node("lamp"),
            shape("shade", "lamp", "cylinder", [0.5, 0.16, 0.5], IRON, "metal", [0, 0.2, 0]),
            shape("cord", "lamp", "cylinder", [0.03, 0.3, 0.03], [0.1, 0.1, 0.1], "", [0, 0.4, 0])]


def medkit_model():
    red = [0.95, 0.08, 0.06]
    objs = [node("medkit")]
    for i, z in enumerate((0.165, -0.165)):
        objs.append(shape("cross%dv" % i, "medkit", "box", [0.1, 0.3, 0.02], red, "glow", [0, 0, z]))
        objs.append(shape("cross%dh" % i, "medkit", "box", [0.3, 0.1, 0.02], red, "glow", [0, 0, z]))
    objs += [shape("top_v", "medkit", "box", [0.07, 0.02, 0.24], red, "glow", [0, 0.23, 0]),
             shape("top_h", "medkit", "box", [0.24, 0.02, 0.07], red, "glow", [0, 0.23, 0]),
             shape("handle", "medkit", "box", [0.3, 0.05, 0.06], [0.15, 0.15, 0.15], "", [0, 0.3, 0]),
             shape("handleL", "medkit", "box", [0.05, 0.08, 0.06], [0.15, 0.15, 0.15], "", [-0.13, 0.26, 0]),
             shape("handleR", "medkit", "box", [0.05, 0.08, 0.06], [0.15, 0.15, 0.15], "", [0.13, 0.26, 0]),
             shape("seam", "medkit", "box", [0.72, 0.03, 0.34], [0.7, 0.7, 0.7], "", [0, 0.1, 0])]
    return objs


def ammo_model():
    brass = [1.0, 0.78, 0.35]
    objs = [node("ammo"),
            shape("lid", "ammo", "box", [0.64, 0.07, 0.44], [0.5, 0.62, 0.36], "metal", [0, 0.19, 0]),
            shape("handle", "ammo", "box", [0.24, 0.04, 0.06], [0.2, 0.2, 0.2], "metal", [0, 0.25, 0]),
            shape("latch", "ammo", "box", [0.08, 0.12, 0.03], IRON, "metal", [0, 0.12, 0.21]),
            shape("stripe", "ammo", "box", [0.61, 0.05, 0.41], [0.85, 0.7, 0.1], "", [0, -0.06, 0])]
    for i, x in enumerate((-0.12, 0, 0.12)):
        objs.append(shape("round%d" % i, "ammo", "cylinder", [0.05, 0.2, 0.05], brass, "metal", [x, 0.3, -0.1]))
        objs.append(shape("tip%d" % i, "ammo", "sphere", [0.05, 0.07, 0.05], brass, "metal", [x, 0.4, -0.1]))
    return objs


def tank_model():
    olive = [0.72, 0.85, 0.5]
    track = [0.35, 0.35, 0.35]
    objs = [node("tank"),
            shape("turret", "tank", "box", [1.9, 0.7, 2.2], olive, "metal", [0, 1.75, -0.2]),
            shape("turret_top", "tank", "box", [1.6, 0.12, 1.8], olive, "metal", [0, 2.15, -0.3]),
            shape("hatch", "tank", "cylinder", [0.6, 0.14, 0.6], olive, "metal", [0.45, 2.25, -0.6]),
            shape("mantlet", "tank", "box", [0.7, 0.5, 0.3], olive, "metal", [0, 1.7, 1.0]),
            shape("barrel", "tank", "cylinder", [0.2, 3.0, 0.2], [0.55, 0.6, 0.45], "metal", [0, 1.7, 2.6],
                  [90, 0, 0]),
            shape("muzzle", "tank", "cylinder", [0.3, 0.35, 0.3], [0.4, 0.4, 0.4], "metal", [0, 1.7, 4.1], [90, 0, 0]),
            shape("belly", "tank", "box", [1.8, 0.55, 4.6], [0.45, 0.5, 0.35], "metal", [0, 0.55, 0]),
            shape("glacis", "tank", "box", [2.5, 0.12, 0.9], olive, "metal", [0, 1.15, 2.45], [-35, 0, 0])]
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        x = side * 1.2
        objs += [shape("track" + s, "tank", "box", [0.62, 0.75, 5.2], track, "metal", [x, 0.42, 0]),
                 shape("fender" + s, "tank", "box", [0.74, 0.06, 5.4], olive, "metal", [x, 0.85, 0])]
        for i, z in enumerate((-2.0, -1.0, 0.0, 1.0, 2.0)):
            objs.append(shape("wheel%s%d" % (s, i), "tank", "cylinder", [0.62, 0.66, 0.62], [0.3, 0.3, 0.28], "metal",
                              [x, 0.38, z], [0, 0, 90]))
    return objs


def jet_model():
    grey = [0.9, 0.92, 0.95]
    objs = [node("jet"),
            shape("nose", "jet", "sphere", [1.1, 0.95, 2.2], grey, "metal", [0, 0, 3.4]),
            shape("canopy", "jet", "sphere", [0.7, 0.6, 1.8], [0.25, 0.4, 0.55], "glow", [0, 0.55, 1.9]),
            shape("wingL", "jet", "box", [3.0, 0.14, 2.0], grey, "metal", [-1.9, -0.1, -0.5], [0, -25, 0]),
            shape("wingR", "jet", "box", [3.0, 0.14, 2.0], grey, "metal", [1.9, -0.1, -0.5], [0, 25, 0]),
            shape("fin", "jet", "box", [0.14, 1.5, 1.4], grey, "metal", [0, 1.0, -2.6], [-25, 0, 0]),
            shape("tailL", "jet", "box", [1.3, 0.1, 0.9], grey, "metal", [-0.9, 0.1, -2.8], [0, -20, 0]),
            shape("tailR", "jet", "box", [1.3, 0.1, 0.9], grey, "metal", [0.9, 0.1, -2.8], [0, 20, 0]),
            shape("exhaust", "jet", "cylinder", [0.8, 0.3, 0.8], [0.25, 0.25, 0.27], "metal", [0, 0, -3.25],
                  [90, 0, 0]),
            shape("flame", "jet", "cylinder", [0.55, 0.1, 0.55], [1.0, 0.55, 0.2], "glow", [0, 0, -3.42], [90, 0, 0])]
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        objs.append(shape("missile" + s, "jet", "cylinder", [0.16, 1.4, 0.16], [0.8, 0.8, 0.75], "metal",
                          [side * 2.4, -0.3, -0.2], [90, 0, 0]))
    return objs


def mist_model():
    objs = [node("mist")]
    for i, (pos, size) in enumerate((([-5, 0.6, 1], [9, 2.4, 6]), ([5, -0.3, -1.5], [10, 2.2, 7]),
                                     ([1, 1.0, 3], [7, 2.0, 5]))):
        o = shape("puff%d" % i, "mist", "sphere", size, [0.55, 0.57, 0.66], "", pos)
        o["components"][0]["fields"]["color"][3] = 0.35
        objs.append(o)
    return objs


def tree_model():
    objs = [node("tree"),
            shape("trunk", "tree", "cylinder", [0.45, 5.0, 0.45], [1, 1, 1], "bark", [0, 2.0, 0]),
            shape("branch", "tree", "cylinder", [0.16, 1.6, 0.16], [1, 1, 1], "bark", [0.45, 3.1, 0], [0, 0, -40])]
    for i, (pos, size) in enumerate((([0, 4.6, 0], [3.6, 3.0, 3.6]), ([0.9, 3.9, 0.5], [2.6, 2.2, 2.6]),
                                     ([-0.8, 4.0, -0.6], [2.6, 2.3, 2.4]), ([0.1, 5.9, 0.1], [2.2, 2.0, 2.2]))):
        objs.append(shape("leaves%d" % i, "tree", "sphere", size, [0.95, 1, 0.9], "leaves", pos))
    return objs


MODELS = {"hut_model": hut_model, "door_model": door_model, "lamp_model": lamp_model,
          "medkit_model": medkit_model, "ammo_model": ammo_model, "tank_model": tank_model,
          "jet_model": jet_model, "mist_model": mist_model, "tree": tree_model}


def write_json(path, data):
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False))


def main():
    for name, build in MODELS.items():
        write_json(os.path.join(TEMPLATES, name + ".json"), {"name": name, "objects": build()})


if __name__ == "__main__":
    main()
