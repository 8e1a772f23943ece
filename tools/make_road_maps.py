#!/usr/bin/env python3
"""Writes the road-map scenes, one per level set, as JSON under assets/.

    python3 tools/make_road_maps.py [--assets DIR]

What it writes (and nothing else):
  scenes/RoadMap<Set>.scene.json   the road map named by each set's `roadMapLevel`
  materials/roadmap/*.json         the road maps' materials
  project.json                     only the scene lines of the road maps

Each road map is a winding road of level buttons along +z, one button per level of the
set (read from tuning/levels/<Set>.json), BUTTON_SPACING apart. A button is a round pad
in the location's colour with its level number in bold white over a dark shadow (the
active look), a grey pad with a padlock (locked) and a gold star beside the number
(completed); the pad sinks when pressed. A yellow arrow floats over the level to play
next. The camera stands above and behind its focus, looks ahead and down, and draws the
world bent: the road falls away over a near horizon. The scene is written in the state a
new player sees (the first level open, the others locked); the road-map controller sets
every button from the save when the road map opens.
"""
import argparse
import json
import math
import os

SETS = ["Tutorial", "Jungle", "Mines"]

BUTTON_SPACING = 8.0
FIRST_Z = 10.0
PATH_SWAY = 2.6           # x amplitude of the winding road
PAD_RADIUS = 1.25
PAD_DEPTH = 0.45
CAMERA_HEIGHT = 10.0
CAMERA_PITCH = 35.0
FOCUS_DISTANCE = 15.0     # RoadMapControls.focusPlaneZdistance
BUTTON_LAYER_MASK = 1     # buttons sit on the Default layer
# Triangles are drawn back to front by depth within a sorting order: the flat ground and road
# go first, the labels over their pads.
GROUND_ORDER, ROAD_ORDER, LABEL_ORDER = -2, -1, 1
GROUND_STRIP = 4.0        # the bend moves vertices: the ground is cut in strips so it curves
ROAD_PIECES = 4           # pieces of road between two buttons

# Per location: sky, ground, road, pad, trim; the decorations differ in shape, not only colour.
LOOKS = {
    "Jungle": {"sky": [0.55, 0.82, 0.95, 1], "ground": [0.30, 0.62, 0.25, 1], "road": [0.86, 0.74, 0.52, 1],
               "pad": [0.20, 0.70, 0.30, 1], "trim": [0.10, 0.35, 0.15, 1], "deco": "trees"},
    "Mines": {"sky": [0.20, 0.18, 0.24, 1], "ground": [0.36, 0.30, 0.26, 1], "road": [0.55, 0.50, 0.45, 1],
              "pad": [0.85, 0.52, 0.20, 1], "trim": [0.40, 0.22, 0.08, 1], "deco": "crystals"},
    "Tutorial": {"sky": [0.98, 0.86, 0.62, 1], "ground": [0.93, 0.82, 0.55, 1], "road": [0.98, 0.96, 0.88, 1],
                 "pad": [0.20, 0.55, 0.90, 1], "trim": [0.08, 0.25, 0.50, 1], "deco": "palms"},
}
SHARED = {
    "Locked": [0.55, 0.57, 0.60, 1], "LockedTrim": [0.32, 0.33, 0.36, 1], "Lock": [0.85, 0.86, 0.88, 1],
    "Gold": [1.0, 0.80, 0.15, 1], "Arrow": [1.0, 0.90, 0.10, 1], "Press": [1.0, 1.0, 1.0, 1],
    "Trunk": [0.45, 0.30, 0.15, 1], "Leaves": [0.15, 0.48, 0.18, 1], "Crystal": [0.45, 0.85, 0.95, 1],
    "Rock": [0.30, 0.28, 0.30, 1], "Palm": [0.30, 0.62, 0.22, 1],
}
WHITE = [1, 1, 1, 1]
SHADOW = [0.08, 0.08, 0.12, 1]
SELECT = [1.0, 0.92, 0.55, 1]
HIGHLIGHT = [1.0, 1.0, 0.7, 0.8]


def r(v):
    """Rounded for stable, short output."""
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    return round(float(v), 4) + 0.0


def material(name):
    return {"asset": "materials/roadmap/" + name}


def polygon(n, radius, phase=0.0):
    return [r([radius * math.cos(phase + 2 * math.pi * i / n), radius * math.sin(phase + 2 * math.pi * i / n)])
            for i in range(n)]


def star(points, outer, inner):
    out = []
    for i in range(points * 2):
        rad = outer if i % 2 == 0 else inner
        a = math.pi / 2 + math.pi * i / points
        out.append(r([rad * math.cos(a), rad * math.sin(a)]))
    return out


def mesh_object(name, mesh, mat, position=(0, 0, 0), rotation=None, scale=None, extra=None, oid=None, order=0):
    transform = {"position": r(position)}
    if rotation is not None:
        transform["rotation"] = r(rotation)
    if scale is not None:
        transform["scale"] = r(scale)
    renderer = {"type": "MeshRenderer", "materials": [material(mat)]}
    if order:
        renderer["sortingOrder"] = order
    components = [{"type": "MeshFilter", "mesh": mesh}, renderer]
    components += extra or []
    obj = {"name": name, "transform": transform, "components": components}
    if oid:
        obj["id"] = oid
    return obj


def disc(name, radius, depth, mat, y, extra=None, sides=28):
    # Extruded along its z, laid flat.
    return mesh_object(name, {"primitive": "ExtrudedPolygon", "points": polygon(sides, radius), "depth": depth},
                       mat, (0, y, 0), rotation=(90, 0, 0), extra=extra)


def box(name, size, mat, position, rotation=None, order=0):
    return mesh_object(name, {"primitive": "Box", "size": r(size)}, mat, position, rotation, order=order)


def label(i, number):
    """The level number: bold white over a dark shadow, tilted to face the camera."""
    tid, sid = "label%d" % i, "shadow%d" % i
    text = {"type": "TextMesh", "id": tid, "text": str(number), "fontSize": 10, "characterSize": 1.25,
            "anchor": 4, "alignment": 1, "color": WHITE, "sortingOrder": LABEL_ORDER + 1}
    shadow = {"type": "TextMesh", "id": sid, "text": str(number), "fontSize": 10, "characterSize": 1.25,
              "anchor": 4, "alignment": 1, "color": SHADOW, "sortingOrder": LABEL_ORDER}
    return {
        "name": "Label",
        "transform": {"position": r([0, 1.05, -0.35]), "rotation": r([CAMERA_PITCH, 0, 0])},
        "components": [text, {"type": "TextMeshOutlineShadow", "shadows": [{"ref": sid}]}],
        "children": [{"name": "Shadow", "transform": {"position": r([0.07, -0.07, 0.04])}, "components": [shadow]}],
    }


def padlock():
    shackle = [[-0.28, 0.0], [-0.28, 0.32], [-0.18, 0.46], [0.0, 0.52], [0.18, 0.46], [0.28, 0.32], [0.28, 0.0],
               [0.17, 0.0], [0.17, 0.3], [0.1, 0.39], [0.0, 0.42], [-0.1, 0.39], [-0.17, 0.3], [-0.17, 0.0]]
    return {
        "name": "Padlock",
        "transform": {"position": r([0, 0.95, -0.2]), "rotation": r([CAMERA_PITCH, 0, 0])},
        "children": [
            box("Body", [0.8, 0.6, 0.2], "Lock", [0, -0.12, 0]),
            mesh_object("Shackle", {"primitive": "ExtrudedPolygon", "points": r(shackle), "depth": 0.12}, "Lock",
                        (0, 0.17, 0)),
        ],
    }


def button(i, x, z, set_name, unlocked):
    """Level button i (0-based) with its pad, looks, label and press root."""
    bid = "button%d" % i
    colorizer = "colorizer%d" % i
    active = {
        "name": "Active",
        "id": "active%d" % i,
        "active": unlocked,
        "children": [
            disc("Pad", PAD_RADIUS, PAD_DEPTH, "Pad" + set_name, 0.35,
                 extra=[{"type": "WarplineToonShaderData", "id": colorizer}]),
            disc("Trim", PAD_RADIUS + 0.15, 0.3, "Trim" + set_name, 0.12),
            label(i, i + 1),
        ],
    }
    disabled = {
        "name": "Disabled",
        "id": "disabled%d" % i,
        "active": not unlocked,
        "children": [disc("Pad", PAD_RADIUS, PAD_DEPTH, "Locked", 0.35), disc("Trim", PAD_RADIUS + 0.15, 0.3,
                                                                              "LockedTrim", 0.12), padlock()],
    }
    completed = {
        "name": "Completed",
        "id": "completed%d" % i,
        "active": False,
        "transform": {"position": r([0.95, 1.25, -0.1]), "rotation": r([CAMERA_PITCH, 0, 0])},
        "children": [mesh_object("Star", {"primitive": "ExtrudedPolygon", "points": star(5, 0.42, 0.18),
                                          "depth": 0.12}, "Gold", (0, 0, 0))],
    }
    anim = {"name": "Anim", "id": "anim%d" % i, "children": [active, disabled, completed]}
    return {
        "name": "Level%d" % (i + 1),
        "transform": {"position": r([x, 0, z])},
        "components": [
            {"type": "BoxCollider", "center": r([0, 0.6, 0]), "size": r([2 * PAD_RADIUS + 0.3, 1.4, 2 * PAD_RADIUS + 0.3])},
            {
                "type": "RoadMapButton", "id": bid,
                "activeObject": {"ref": "active%d" % i},
                "disabledObject": {"ref": "disabled%d" % i},
                "completedObject": {"ref": "completed%d" % i},
                "levelIndexLabel": {"ref": "label%d" % i},
                "activeButtonColorizer": {"ref": colorizer},
                "normalColor": [1, 1, 1, 0],
                "selectColor": SELECT,
                "highlightColor": HIGHLIGHT,
                "highlightAnimationSpeed": 1.5,
                "highlightAnimationCycles": 2,
                "animRoot": {"ref": "anim%d" % i},
                "normalPosition": [0, 0, 0],
                "pressedPosition": [0, -0.25, 0],
                "animationSpeed": 6,
            },
        ],
        "children": [anim],
    }


def path_x(i):
    return PATH_SWAY * math.sin(i * 0.9)


def road(count, set_name):
    """Flat road pieces joining consecutive buttons, and one before the first and after the last."""
    pieces = []
    points = [(path_x(i), FIRST_Z + BUTTON_SPACING * i) for i in range(-1, count + 1)]
    for k in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[k], points[k + 1]
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        for p in range(ROAD_PIECES):
            t = (p + 0.5) / ROAD_PIECES
            pieces.append(box("Road%d_%d" % (k, p), [2.2, 0.1, length / ROAD_PIECES + 0.3], "Road" + set_name,
                              [x0 + (x1 - x0) * t, 0.02, z0 + (z1 - z0) * t], [0, yaw, 0], order=ROAD_ORDER))
    return pieces


def ground(count, set_name):
    start = FIRST_Z - BUTTON_SPACING * 4
    strips = int(math.ceil(BUTTON_SPACING * (count + 8) / GROUND_STRIP))
    return [box("Ground%d" % k, [60, 0.2, GROUND_STRIP + 0.05], "Ground" + set_name,
                [0, -0.12, start + GROUND_STRIP * (k + 0.5)], order=GROUND_ORDER) for k in range(strips)]


def decorations(count, set_name, kind):
    """Shapes on both sides of the road, placed by a fixed pattern."""
    out = []
    z_end = FIRST_Z + BUTTON_SPACING * (count + 2)
    k = 0
    z = FIRST_Z - BUTTON_SPACING * 1.5
    while z < z_end:
        for side in (-1, 1):
            wobble = math.sin(k * 2.3) * 1.5
            x = path_x((z - FIRST_Z) / BUTTON_SPACING) + side * (6.5 + wobble + (k % 3))
            s = 0.8 + 0.25 * ((k * 7) % 5) / 4.0
            name = "%s%d" % (kind.capitalize(), k)
            if kind == "trees":
                out.append({"name": name, "transform": {"position": r([x, 0, z]), "scale": r([s, s, s])},
                            "children": [
                                mesh_object("Trunk", {"primitive": "Capsule", "radius": 0.25, "height": 2.4},
                                            "Trunk", (0, 1.2, 0)),
                                mesh_object("Crown", {"primitive": "Sphere", "radius": 1.3, "segments": 12,
                                                      "rings": 8}, "Leaves", (0, 2.9, 0))]})
            elif kind == "crystals":
                out.append({"name": name, "transform": {"position": r([x, 0, z]), "rotation": r([0, k * 37 % 360, 0]),
                                                        "scale": r([s, s, s])},
                            "children": [
                                box("Rock", [1.8, 1.0, 1.4], "Rock", [0, 0.5, 0], [0, 0, 8]),
                                mesh_object("Crystal", {"primitive": "ExtrudedPolygon",
                                                        "points": [[0, 1.6], [0.35, 0.5], [0, 0], [-0.35, 0.5]],
                                                        "depth": 0.5}, "Crystal", (0.2, 0.9, 0), (0, 0, -12))]})
            else:
                out.append({"name": name, "transform": {"position": r([x, 0, z]), "scale": r([s, s, s])},
                            "children": [
                                mesh_object("Trunk", {"primitive": "Capsule", "radius": 0.18, "height": 3.2},
                                            "Trunk", (0, 1.6, 0), (0, 0, 8 * side)),
                                mesh_object("Fronds", {"primitive": "ExtrudedPolygon", "points": star(6, 1.6, 0.35),
                                                       "depth": 0.2}, "Palm", (0.2 * side, 3.2, 0), (90, 0, 0))]})
            k += 1
        z += BUTTON_SPACING * 0.75
    return out


def scene(set_name, levels):
    count = len(levels)
    look = LOOKS[set_name]
    first_z, last_z = FIRST_Z, FIRST_Z + BUTTON_SPACING * max(count - 1, 0)
    cam_z = first_z - FOCUS_DISTANCE
    buttons = [button(i, path_x(i), FIRST_Z + BUTTON_SPACING * i, set_name, i == 0) for i in range(count)]
    roots = [
        {
            "name": "RoadMap",
            "components": [
                {"type": "RoadMapData"},
                {"type": "RoadMapControls", "id": "controls", "camera": {"ref": "camera"},
                 "acceleration": 20, "inputPlaneDistance": 5000, "clickThreshold": 0.1,
                 "minZpos": r(first_z - FOCUS_DISTANCE - 2), "maxZpos": r(last_z - FOCUS_DISTANCE + 2),
                 "focusPlaneZdistance": FOCUS_DISTANCE, "raycastMask": BUTTON_LAYER_MASK},
                {"type": "RoadMapController", "camControls": {"ref": "controls"}, "camera": {"ref": "camera"},
                 "highlightObject": {"ref": "highlight"}, "pressObject": {"ref": "press"},
                 "buttonsRoot": {"ref": "buttons"}},
            ],
        },
        {
            "name": "RoadMapCamera",
            "transform": {"position": r([0, CAMERA_HEIGHT, cam_z]), "rotation": [CAMERA_PITCH, 0, 0]},
            "components": [{
                "type": "Camera", "id": "camera", "fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 150,
                "clearFlags": 1, "backgroundColor": look["sky"], "depth": 1,
                "bend": {"enabled": True, "curvature": [0.0012, -0.006], "flatDistance": 8},
            }],
        },
        {"name": "Ground", "children": ground(count, set_name)},
        {"name": "Road", "children": road(count, set_name)},
        {"name": "Decorations", "children": decorations(count, set_name, look["deco"])},
        {"name": "Buttons", "id": "buttons", "children": buttons},
        {
            "name": "Highlight", "id": "highlight", "transform": {"position": r([path_x(0), 0, FIRST_Z])},
            "children": [mesh_object("Arrow", {"primitive": "ExtrudedPolygon",
                                               "points": [[0, -0.55], [0.6, 0.25], [0.22, 0.25], [0.22, 0.8],
                                                          [-0.22, 0.8], [-0.22, 0.25], [-0.6, 0.25]],
                                               "depth": 0.25}, "Arrow", (0, 2.3, -0.2), (CAMERA_PITCH, 0, 0),
                                     order=LABEL_ORDER)],
        },
        {
            "name": "Press", "id": "press", "active": False,
            "children": [disc("Glow", PAD_RADIUS + 0.45, 0.08, "Press", 0.04)],
        },
    ]
    return {"roots": roots}


def materials():
    out = {}
    for set_name, look in LOOKS.items():
        out["Pad" + set_name] = look["pad"]
        out["Trim" + set_name] = look["trim"]
        out["Ground" + set_name] = look["ground"]
        out["Road" + set_name] = look["road"]
    out.update(SHARED)
    return out


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(data, f, separators=(", ", ": "))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    args = parser.parse_args()
    assets = os.path.normpath(args.assets)

    for name, color in sorted(materials().items()):
        write_json(os.path.join(assets, "materials", "roadmap", name + ".json"),
                   {"type": "Material", "shader": "Lit", "color": color}, compact=True)

    project_path = os.path.join(assets, "project.json")
    with open(project_path) as f:
        project = json.load(f)
    for set_name in SETS:
        with open(os.path.join(assets, "tuning", "levels", set_name + ".json")) as f:
            levels_set = json.load(f)
        scene_name = levels_set["roadMapLevel"]
        if set_name not in LOOKS:
            raise SystemExit("make_road_maps: no look for the level set " + set_name)
        write_json(os.path.join(assets, "scenes", scene_name + ".scene.json"), scene(set_name, levels_set["data"]))
        project["scenes"][scene_name] = "scenes/%s.scene.json" % scene_name
    with open(project_path, "w") as f:
        f.write(json.dumps(project, indent=2) + "\n")


if __name__ == "__main__":
    main()
