#!/usr/bin/env python3
"""Writes the user-interface demonstration scene, assets/scenes/UiDemo.scene.json.

    python3 tools/make_ui_demo.py [--assets DIR]

A 540x960 portrait canvas of cream panels in two columns, one panel per area of the
interface, each titled in bold dark text. The scene's test (tests/game/ui/UiDemoSceneTest.cpp)
taps and drags the controls through the event system and reads the picture's pixels at the
places named here: keep the two in step (the PANEL_* constants and the ids).

Canvas coordinates in this file run from the top-left corner, x right and y down, as in the
screenshot; rect() turns them into anchored positions.
"""
import argparse
import json
import os

WIDTH, HEIGHT = 540, 960
TOP = 76             # the title bar's height
MARGIN = 12          # around and between panels
PANEL_W = (WIDTH - 3 * MARGIN) // 2
PANEL_H = 164
HEADER_H = 30

# The look: a soft blue background, cream panels with a dark rim, bold dark titles.
SKY = [0.36, 0.62, 0.80, 1]
CREAM = [1.0, 0.96, 0.86, 1]
RIM = [0.17, 0.14, 0.20, 1]
INK = [0.17, 0.14, 0.20, 1]
WHITE = [1, 1, 1, 1]
ORANGE = [0.96, 0.55, 0.20, 1]
GREEN = [0.30, 0.78, 0.35, 1]
GREY = [0.62, 0.60, 0.58, 1]
TRACK = [0.80, 0.76, 0.68, 1]
BLUE = [0.25, 0.55, 0.95, 1]
PURPLE = [0.58, 0.36, 0.82, 1]
GOLD = [0.98, 0.80, 0.20, 1]

BOLD = 1           # FontStyle::Bold
UPPER_CENTER = 1   # TextAnchor
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4

# The panels, in reading order: two columns, five rows.
SECTIONS = ["Buttons", "Windows", "Toggles", "Tabs", "Text", "Bars", "Graphics", "Scroll", "Loading", "Video"]


def panel_origin(index):
    """Top-left corner of a panel, in canvas pixels from the top-left."""
    col, row = index % 2, index // 2
    return MARGIN + col * (PANEL_W + MARGIN), TOP + row * (PANEL_H + MARGIN)


# ---------------------------------------------------------------- building blocks

def rect(x, y, w, h, parent_h=None):
    """A rect at (x, y) from its parent's top-left corner, size w x h."""
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "anchoredPosition": [x, -y], "sizeDelta": [w, h]}


def stretch(left=0, top=0, right=0, bottom=0):
    """A rect filling its parent, inset by the given margins."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(top + bottom)]}


def node(name, components, children=None, ref=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    if ref:
        n["id"] = ref
    return n


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(value, size, color=INK, align=MIDDLE_CENTER, bold=True, rich=False):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        t["fontStyle"] = BOLD
    if rich:
        t["richText"] = True
    return t


def label(value, size, color=INK, align=MIDDLE_CENTER, ref=None, bold=True):
    return node("Label", [stretch(), text(value, size, color, align, bold)], ref=ref)


def framed(name, x, y, w, h, fill, children=None, ref=None, extra=None, rim=3):
    """A coloured box with a dark rim: the rim is the object, the fill its first child."""
    inner = node("Fill", [stretch(rim, rim, rim, rim), image(fill)])
    comps = [rect(x, y, w, h), image(RIM, raycast=True)] + (extra or [])
    return node(name, comps, [inner] + (children or []), ref=ref)


def engine_button(name, x, y, w, h, color, caption, ref):
    return framed(name, x, y, w, h, color, [label(caption, 20, WHITE)], ref=ref,
                  extra=[{"type": "Button", "targetGraphic": {"ref": ref}}])


# ---------------------------------------------------------------- sections

def section_buttons():
    return [engine_button("PressButton", 16, 44, 120, 52, ORANGE, "Press", "press_button"),
            node("Count", [rect(144, 44, 96, 52), text("Pressed 0", 16, INK, MIDDLE_LEFT)], ref="press_count")]


def section_toggles():
    check = node("Check", [rect(6, 6, 28, 28), image(GREEN)], ref="toggle_check")
    box = framed("Box", 0, 0, 40, 40, WHITE, [check])
    toggle = node("Toggle", [rect(16, 48, 220, 40), image([0, 0, 0, 0], raycast=True),
                             {"type": "Toggle", "isOn": True, "graphic": {"ref": "toggle_check"}}],
                  [box, node("Caption", [rect(52, 0, 168, 40), text("Sound on", 18, INK, MIDDLE_LEFT)])],
                  ref="toggle")
    return [toggle]


def section_text():
    return [node("Rich", [rect(12, 40, 228, 110),
                          text("Plain, <b>bold</b> and <color=#d04020>coloured</color> words wrap inside "
                               "their panel.", 17, INK, 0, bold=False, rich=True)])]


def section_bars():
    fill = node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5],
                          "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, image(ORANGE)], ref="slider_fill")
    handle = node("Handle", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
                              "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [20, 16]},
                             image(RIM)], [node("Fill", [stretch(3, 3, 3, 3), image(WHITE)])], ref="slider_handle")
    slider = node("Slider", [rect(24, 56, 204, 20), image(TRACK, raycast=True),
                             {"type": "Slider", "fillRect": {"ref": "slider_fill"}, "handleRect": {"ref": "slider_handle"},
                              "value": 0.25}],
                  [node("FillArea", [stretch(), ], [fill]), node("HandleArea", [stretch(), ], [handle])], ref="slider")
    return [slider]


def section_scroll():
    rows = []
    for i in range(8):
        color = [BLUE, PURPLE, GOLD, GREEN][i % 4]
        rows.append(node("Row%d" % i, [rect(0, 0, 0, 30), image(color),
                                      {"type": "LayoutElement", "preferredHeight": 30}],
                         [label("Item %d" % (i + 1), 16, WHITE)]))
    content = node("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                               {"type": "VerticalLayoutGroup", "spacing": 4, "childForceExpandHeight": False,
                                "childControlWidth": True, "childControlHeight": True},
                               {"type": "ContentSizeFitter", "verticalFit": 2}], rows, ref="scroll_content")
    viewport = node("Viewport", [stretch(), image(WHITE, raycast=True), {"type": "RectMask2D"}], [content],
                    ref="scroll_viewport")
    view = node("List", [rect(16, 38, 220, 116), image(RIM, raycast=True),
                         {"type": "ScrollRect", "content": {"ref": "scroll_content"},
                          "viewport": {"ref": "scroll_viewport"}, "horizontal": False, "vertical": True}],
                [node("Inset", [stretch(3, 3, 3, 3)], [viewport])], ref="scroll")
    return [view]


SECTION_CONTENT = {
    "Buttons": section_buttons,
    "Toggles": section_toggles,
    "Text": section_text,
    "Bars": section_bars,
    "Scroll": section_scroll,
}


def panel(index, title):
    x, y = panel_origin(index)
    header = node("Title", [rect(0, 6, PANEL_W, HEADER_H - 6), text(title, 20, INK, MIDDLE_CENTER)])
    content = SECTION_CONTENT[title]() if title in SECTION_CONTENT else []
    return framed(title + "Panel", x, y, PANEL_W, PANEL_H, CREAM, [header] + content, rim=3)


def canvas():
    title = node("Title", [rect(0, 0, WIDTH, TOP - 6), text("UI Demo", 40, WHITE, MIDDLE_CENTER)])
    panels = [panel(i, s) for i, s in enumerate(SECTIONS) if s in SECTION_CONTENT]
    return node("Canvas", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                            "anchoredPosition": [0, 0], "sizeDelta": [WIDTH, HEIGHT]},
                           {"type": "Canvas"},
                           {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [WIDTH, HEIGHT],
                            "matchWidthOrHeight": 0.5},
                           {"type": "GraphicRaycaster"}],
                [title] + panels)


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "clearFlags": 1, "backgroundColor": SKY}]}
    events = {"name": "EventSystem", "components": [{"type": "EventSystem"}]}
    return {"roots": [camera, events, canvas()]}


# ---------------------------------------------------------------- output

def dumps(value, indent=0, width=110):
    """JSON with short arrays and objects kept on one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 1, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1 + len(json.dumps(k)) + 2, width)
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = parser.parse_args()
    path = os.path.join(os.path.normpath(args.assets), "scenes", "UiDemo.scene.json")
    with open(path, "w") as f:
        f.write(dumps(scene()) + "\n")


if __name__ == "__main__":
    main()
