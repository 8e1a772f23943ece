#!/usr/bin/env python3
"""Writes the visual-effects demonstration scene, assets/scenes/EffectsDemo.scene.json, and the
materials it draws with, assets/materials/effects/*.json.

    python3 tools/make_effects_demo.py [--assets DIR]

Three things one above the other (the screen is portrait) under a light set by CustomDirectionalLight, on a dark background:
- top, a spinning arm whose tip leaves a trail; the trail's material sets "_Direction", so
  only one edge of the ribbon carries the colour;
- middle, a shootable charge with no health: it dies when the scene starts and its toon blinker
  flashes its overlay white for the rest of the run (its blast is far in the future);
- bottom, a box coloured by MinimalistColorizer's six-sided gradient, drawn with toon bands.

Look at it with:
    build/ci/app/knife-game --headless --scene EffectsDemo --frames 60 --screenshot /tmp/x.png
"""
import argparse
import os

from ui_look import dumps

BACKGROUND = [0.10, 0.11, 0.16, 1]
FLASH = [1.0, 1.0, 1.0, 0.8]  # the alpha leaves a little of the shading
BLINK_DELTA = 0.4      # seconds between flashes: frame 60 falls in a flash
DETONATION = 600.0     # seconds: the blink runs for the whole demonstration

MATERIALS = {
    "Toon": {"type": "Material", "shader": "Toon", "color": [0.85, 0.85, 0.85, 1]},
    "Charge": {"type": "Material", "shader": "Toon", "color": [0.75, 0.2, 0.15, 1]},
    "Arm": {"type": "Material", "shader": "Lit", "color": [0.55, 0.55, 0.6, 1]},
    "Trail": {"type": "Material", "shader": "Unlit", "color": [1, 1, 1, 1], "floats": {"_Direction": -1}},
}


def box(size):
    return {"type": "MeshFilter", "mesh": {"primitive": "Box", "size": size}}


def renderer(material):
    return {"type": "MeshRenderer", "materials": [{"asset": "materials/effects/" + material}]}


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "fieldOfView": 60, "clearFlags": 1, "backgroundColor": BACKGROUND}]}


def light():
    # Looking down and into the scene from the upper left: the light sits up, left and in front.
    return {"name": "Light", "transform": {"rotation": [40, 30, 0]}, "components": [{"type": "CustomDirectionalLight"}]}


def trail():
    tip = {"name": "Tip", "transform": {"position": [0, 1.3, 0]},
           "components": [box([0.25, 0.25, 0.25]), renderer("Arm"),
                          {"type": "TrailRenderer", "time": 0.6, "startWidth": 0.45, "endWidth": 0.05,
                           "startColor": [0.4, 0.85, 1, 1], "endColor": [0.4, 0.85, 1, 0],
                           "minVertexDistance": 0.05,
                           "materials": [{"asset": "materials/effects/Trail"}]}]}
    arm = {"name": "Arm", "transform": {"position": [0, 0.65, 0]}, "components": [box([0.08, 1.3, 0.08]), renderer("Arm")]}
    return {"name": "Spinner", "transform": {"position": [0, 2.7, 0]},
            "components": [{"type": "LoopRotationTween", "playOnEnable": True, "rotationSpeed": [0, 0, -240]}],
            "children": [arm, tip]}


def charge():
    return {"name": "Charge", "transform": {"position": [0, 0, 0], "rotation": [15, 25, 0]},
            "components": [box([1.3, 1.3, 1.3]), renderer("Charge"),
                           {"type": "ToonShaderData"},
                           {"type": "ToonBlinker", "effectDuration": DETONATION, "startBlinkDelta": BLINK_DELTA,
                            "endBlinkDelta": BLINK_DELTA, "blinkColor": FLASH},
                           {"type": "Dynamite", "radius": 0.1},
                           {"type": "DamagableDynamite", "m_maxHealth": 0, "detonationDelay": DETONATION,
                            "dynamite": {"ref": "charge"}, "blinker": {"ref": "charge"}}],
            "id": "charge"}


def colourized():
    sides = {}
    for side, (low, high) in {"front": ([0.95, 0.55, 0.1, 1], [1.0, 0.95, 0.35, 1]),
                              "back": ([0.2, 0.2, 0.6, 1], [0.4, 0.4, 0.9, 1]),
                              "right": ([0.7, 0.15, 0.35, 1], [0.95, 0.45, 0.6, 1]),
                              "left": ([0.15, 0.5, 0.2, 1], [0.45, 0.9, 0.45, 1]),
                              "top": ([0.25, 0.7, 0.95, 1], [0.85, 0.97, 1.0, 1]),
                              "down": ([0.1, 0.1, 0.1, 1], [0.3, 0.3, 0.3, 1])}.items():
        sides[side + "1"] = low
        sides[side + "2"] = high
        sides[side + "Rotation"] = 0
        sides[side + "Falloff"] = 1
    sides["frontRotation"] = 30
    return {"name": "Gradient Box", "transform": {"position": [0, -2.8, 0], "rotation": [20, -35, 0]},
            "components": [box([1.5, 1.5, 1.5]), renderer("Toon"),
                           dict({"type": "MinimalistColorizer", "power": 0.3}, **sides)]}


def scene():
    return {"roots": [camera(), light(), trail(), charge(), colourized()]}


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    args = parser.parse_args()
    for name, material in MATERIALS.items():
        write(os.path.join(args.assets, "materials", "effects", name + ".json"), material)
    write(os.path.join(args.assets, "scenes", "EffectsDemo.scene.json"), scene())


if __name__ == "__main__":
    main()
