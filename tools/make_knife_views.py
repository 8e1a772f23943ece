#!/usr/bin/env python3
"""Writes the knife selection's content: a display model for every knife of the catalogue, the
two page templates, the selection window, its fade curves and a scene that shows the window.

The models are drawn with the interface's own shapes (rectangles and circles), flat colours with
a dark edge, one look per knife; parts that come with a skin carry a KnifeSkinLevelActivator.
Each knife's tuning gets its "uiPrefab". Run from the repository root; commit what it writes:

    python3 tools/make_knife_views.py
"""
import json
import os
from collections import OrderedDict

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# The palette of the screens (see the look of the game): a deep backdrop, cream panels, a warm
# play button, white bold titles with a dark edge.
BACKDROP = [0.10, 0.20, 0.27, 1]
BAND = [0.16, 0.42, 0.32, 1]
CREAM = [1.0, 0.96, 0.86, 1]
INK = [0.07, 0.08, 0.10, 1]
PLAY = [0.99, 0.62, 0.13, 1]
WHITE = [1, 1, 1, 1]
CLEAR = [0, 0, 0, 0]

STEEL = [0.80, 0.84, 0.88, 1]
EDGE = [0.95, 0.97, 1.0, 1]
GOLD = [1.0, 0.80, 0.22, 1]
EMBER = [1.0, 0.42, 0.18, 1]

# Per knife: (handle colour, blade length, blade width, guard colour, shape).
KNIVES = OrderedDict([
    ("KitchenKnife", dict(handle=[0.12, 0.12, 0.14, 1], blade=(250, 64), guard=[0.55, 0.57, 0.60, 1], shape="kitchen")),
    ("Machete", dict(handle=[0.20, 0.45, 0.24, 1], blade=(300, 70), guard=[0.30, 0.30, 0.32, 1], shape="machete")),
    ("Karambit", dict(handle=[0.45, 0.22, 0.55, 1], blade=(170, 44), guard=[0.22, 0.22, 0.26, 1], shape="karambit")),
    ("Axe", dict(handle=[0.55, 0.34, 0.16, 1], blade=(120, 150), guard=[0.40, 0.40, 0.44, 1], shape="axe")),
])


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1))


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def circle(color, mode=0, thickness=1):
    return {"type": "CircleGraphic", "color": color, "raycastTarget": False, "mode": mode,
            "edgeThickness": thickness, "detail": 48}


def outline(distance=3):
    return {"type": "Shadow", "effectColor": INK, "effectDistance": [distance, -distance]}


def text(value, size, color=WHITE, bold=True, alignment=4):
    return {"type": "Text", "text": value, "fontSize": size, "fontStyle": 1 if bold else 0, "color": color,
            "alignment": alignment, "raycastTarget": False}


def localized(key, upper=True):
    return {"type": "UITextLocalization", "key": key, "toUpperCase": upper}


def node(name, components, children=None, oid=None, rotation=None, active=None):
    n = OrderedDict(name=name)
    if active is not None:
        n["active"] = active
    if rotation is not None:
        n["transform"] = {"rotation": [0, 0, rotation]}
    n["components"] = components
    if children:
        n["children"] = children
    if oid:
        n["id"] = oid
    return n


def part(name, pos, size, color, rotation=None, shadow=True, shape=image):
    comps = [rect(pos=pos, size=size), shape(color)]
    if shadow:
        comps.append(outline())
    return node(name, comps, rotation=rotation)


def skin_part(name, skin, pos, size, color, shape=image):
    """A part shown from the given skin on."""
    return node(name, [rect(pos=pos, size=size), shape(color),
                       {"type": "KnifeSkinLevelActivator", "condition": 5, "level": skin, "id": name}])


def model(name, look):
    """A knife lying at 45 degrees, tip up and right, centred in a 360 x 360 box."""
    length, width = look["blade"]
    handle, guard, shape = look["handle"], look["guard"], look["shape"]
    parts = [part("Handle", (0, -110), (34, 130), handle),
             part("Pommel", (0, -180), (46, 46), guard, shape=circle)]
    if shape == "axe":
        parts = [part("Handle", (0, -40), (30, 300), handle),
                 part("Head", (30, 80), (length, width), STEEL),
                 part("Edge", (86, 80), (12, width - 10), EDGE, shadow=False),
                 skin_part("GoldBand", 1, (0, 10), (34, 18), GOLD),
                 skin_part("EmberEdge", 2, (92, 80), (8, width - 30), EMBER)]
        return wrap(name, parts, rotation=-30)
    parts.append(part("Guard", (0, -40), (width + 40, 18), guard))
    # The blade stops half its width short of the tip; a square turned on its corner makes the point.
    body = length - width / 2
    parts.append(part("Tip", (0, -30 + body), (width * 0.7071, width * 0.7071), STEEL, rotation=45))
    parts.append(part("Blade", (0, -30 + body / 2), (width, body), STEEL, shadow=False))
    parts.append(part("Edge", (width / 2 - 6, -30 + body / 2), (8, body - 10), EDGE, shadow=False))
    if shape == "kitchen":
        parts += [part("RivetTop", (0, -80), (12, 12), guard, shadow=False, shape=circle),
                  part("RivetLow", (0, -130), (12, 12), guard, shadow=False, shape=circle)]
    if shape == "karambit":
        # A finger ring in place of the pommel.
        parts = [p for p in parts if p["name"] != "Pommel"]
        parts.append(part("Ring", (0, -195), (70, 70), guard, shadow=False,
                          shape=lambda c: circle(c, mode=2, thickness=12)))
    parts += [skin_part("GoldGuard", 1, (0, -40), (width + 44, 10), GOLD),
              skin_part("EmberEdge", 2, (width / 2 - 6, -30 + body / 2), (6, body - 30), EMBER)]
    return wrap(name, parts, rotation=-45)


def wrap(name, parts, rotation):
    skins = [c["id"] for p in parts for c in p["components"] if c.get("type") == "KnifeSkinLevelActivator"]
    body = node("Body", [rect(size=(360, 360))], parts, rotation=rotation)
    return node(name + "View", [rect(size=(360, 360)),
                                {"type": "KnifeDataDependencyRoot",
                                 "childDependencies": [{"ref": s} for s in skins]}], [body])


def portrait_page():
    """A portrait: the character's colour in a ring, a face, and its name below."""
    face = node("Face", [rect(size=(120, 120)), {"type": "BlobEffect", "distanceThreshold": 200,
                                                 "scaleCurve": curve([(0, 1.15), (1, 0.8), (4, 0.7)]),
                                                 "yOffsetCurve": curve([(0, 12), (1, 0)]),
                                                 "alphaCurve": curve([(0, 1), (1, 0.85), (4, 0.6)]),
                                                 "graphics": [{"ref": "back"}, {"ref": "ring"}],
                                                 "id": "blob"}],
                [node("Back", [stretch(), image(WHITE), {"type": "Shadow", "effectColor": INK,
                                                           "effectDistance": [0, -6]}], oid="back"),
                 node("Ring", [rect(size=(104, 104)), circle(CREAM, mode=2, thickness=7)], oid="ring"),
                 node("EyeLeft", [rect(pos=(-22, 12), size=(18, 24)), circle(INK)]),
                 node("EyeRight", [rect(pos=(22, 12), size=(18, 24)), circle(INK)]),
                 node("Smile", [rect(pos=(0, -26), size=(40, 8)), image(INK)]),
                 node("Avatar", [stretch(), image(WHITE)], oid="avatar")])
    name = node("Name", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (260, 36)), text("", 22), outline(2),
                         localized("")], oid="name")
    return node("CharacterSelectIcon", [rect(size=(180, 200)), image(CLEAR, raycast=True),
                                        {"type": "CharacterSelectIcon", "avatar": {"ref": "avatar"},
                                         "back": {"ref": "back"}, "nameLabel": {"ref": "name"},
                                         "blobEffect": {"ref": "blob"}}], [face, name])


def model_page():
    return node("KnifeSelectionIcon", [rect(size=(540, 420)),
                                       {"type": "KnifeSelectionIcon", "knifeRoot": {"ref": "root"}}],
                [node("Plinth", [rect(pos=(0, -150), size=(300, 40)), circle([0, 0, 0, 0.25])]),
                 node("KnifeRoot", [rect(size=(360, 360))], oid="root")])


def curve(points):
    keys = []
    for i, (t, v) in enumerate(points):
        if len(points) > 1:
            a, b = points[max(i - 1, 0)], points[min(i + 1, len(points) - 1)]
            slope = (b[1] - a[1]) / (b[0] - a[0]) if b[0] != a[0] else 0
        else:
            slope = 0
        keys.append([t, v, slope, slope])
    return {"keys": keys}


def strip(name, pos, size, page_width, oid):
    content = node(name + "Content", [rect((0, 0), (0, 1), (0, 0.5))], oid=oid + "Content")
    return node(name, [rect(pos=pos, size=size), image(CLEAR, raycast=True),
                       {"type": "ScrollRect", "content": {"ref": oid + "Content"}, "horizontal": True,
                        "vertical": False, "movementType": 1},
                       {"type": "PageScrollStrip", "pageWidth": page_width, "id": oid}], [content])


def icon(name, transform):
    """One of the icons (tools/make_icons.py); taps go through to the control under it."""
    return node("Icon", [transform, {"type": "Image", "sprite": {"asset": "icons/" + name + ".svg"}, "color": WHITE,
                                     "preserveAspect": True, "raycastTarget": False}])


def button(name, pos, size, color, label_key, method, label_size=40, icon_name=None):
    label = node("Label", [stretch(), text(label_key, label_size), outline(3), localized(label_key)])
    children = [label]
    if icon_name:
        children.append(icon(icon_name, rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (size[1] - 28, size[1] - 28))))
    return node(name, [rect((0.5, 0), (0.5, 0), pos=pos, size=size), image(color, raycast=True), outline(5),
                       {"type": "SimpleButton", "Clicked": {"calls": [{"target": {"ref": "screen"},
                                                                       "method": method}]},
                        "id": name.lower()}], children)


def window():
    fade_in = {"type": "UITweenAnimation", "canvas": {"ref": "group"}, "changeCanvasAlpha": True,
               "alphaAnimation": {"asset": "tuning/curves/WindowFadeIn"}, "id": "fadeIn"}
    fade_out = {"type": "UITweenAnimation", "canvas": {"ref": "group"}, "changeCanvasAlpha": True,
                "alphaAnimation": {"asset": "tuning/curves/WindowFadeOut"}, "id": "fadeOut"}
    screen = {"type": "CharacterSelectionScreen", "openTween": {"ref": "fadeIn"}, "closeTween": {"ref": "fadeOut"},
              "knivesLayout": {"ref": "models"}, "characterLayout": {"ref": "portraits"},
              "characterIconPrefab": {"asset": "templates/knifeselection/CharacterSelectIcon"},
              "knifeIconPrefab": {"asset": "templates/knifeselection/KnifeSelectionIcon"},
              "playButton": {"ref": "play"}, "helicopterBack": {"ref": "band"}, "background": {"ref": "backdrop"},
              "id": "screen"}
    title = node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -120), (0, 70)), text("knife_selection_title", 44),
                           outline(4), localized("knife_selection_title")])
    back = node("Back", [rect((0, 1), (0, 1), (0, 1), (20, -30), (84, 84)), circle(PLAY), outline(4),
                         {"type": "SimpleButton", "Clicked": {"calls": [{"target": {"ref": "screen"},
                                                                         "method": "Back"}]}}],
                [icon("back", rect(size=(56, 56)))])
    panel = node("Panel", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 560)), image(CREAM)],
                 [node("Shade", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 10)), image([0, 0, 0, 0.15])])])
    return node("CharacterSelectionScreen", [stretch(), {"type": "CanvasGroup", "id": "group"}, fade_in, fade_out,
                                             screen],
                [node("Backdrop", [stretch(), image(BACKDROP)], oid="backdrop"),
                 node("Band", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 380)), image(BAND)], oid="band"),
                 panel, title, back,
                 strip("Portraits", (0, 200), (540, 230), 180, "portraits"),
                 strip("Models", (0, -120), (540, 420), 0, "models"),
                 button("Play", (0, 110), (300, 100), PLAY, "Play", "Confirm", icon_name="play")],
                active=False)  # closed until opened, like every window


def demo_scene():
    canvas = node("Canvas", [rect((0, 0), (0, 0), (0, 0), (0, 0), (540, 960)), {"type": "Canvas"},
                             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [540, 960],
                              "matchWidthOrHeight": 0.5}, {"type": "GraphicRaycaster"}],
                  [dict(node("KnifeSelection", [stretch(), {"type": "KnifeSelectionDemo",
                                                             "window": {"asset": "templates/knifeselection/CharacterSelectionScreen"},
                                                             "levelsSet": {"asset": "tuning/levels/Jungle"},
                                                             "unlockAllKnives": True}]))])
    services = node("Services", [{"type": "DIContainer",
                                  "registeredScriptableObjects": [{"asset": "tuning/economy/Resources"},
                                                                  {"asset": "tuning/economy/Knives"},
                                                                  {"asset": "localization/Locale"}],
                                  "plainServices": []},
                                 {"type": "LocalizationManager", "languages": [{"language": 0}],
                                  "localeFile": {"asset": "localization/Locale"}}])
    return {"roots": [services,
                      node("Main Camera", [{"type": "Camera", "clearFlags": 1, "backgroundColor": BACKDROP}]),
                      node("EventSystem", [{"type": "EventSystem"}]), canvas]}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def set_ui_prefab(knife):
    path = os.path.join(ROOT, "tuning", "knives", knife + ".json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f, object_pairs_hook=OrderedDict)
    entries = list(data.items())
    data = OrderedDict()
    for key, value in entries:
        if key == "uiPrefab":
            continue
        data[key] = value
        if key == "prefabResourcePath":
            data["uiPrefab"] = {"asset": "templates/knifeviews/" + knife}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    for knife, look in KNIVES.items():
        write("templates/knifeviews/%s.json" % knife, model(knife, look))
        set_ui_prefab(knife)
    write("templates/knifeselection/CharacterSelectIcon.json", portrait_page())
    write("templates/knifeselection/KnifeSelectionIcon.json", model_page())
    write("templates/knifeselection/CharacterSelectionScreen.json", window())
    write("tuning/curves/WindowFadeIn.json", {"type": "AnimationCurveScriptableObject",
                                              "Value": curve([(0, 0), (0.2, 1)])})
    write("tuning/curves/WindowFadeOut.json", {"type": "AnimationCurveScriptableObject",
                                               "Value": curve([(0, 1), (0.2, 0)])})
    write("scenes/KnifeSelectionDemo.scene.json", demo_scene())


if __name__ == "__main__":
    main()
