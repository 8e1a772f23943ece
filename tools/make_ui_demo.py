#!/usr/bin/env python3
"""Writes the user-interface demonstration scene, assets/scenes/UiDemo.scene.json, and the
tween curves it plays, assets/templates/uidemo/*.json.

    python3 tools/make_ui_demo.py [--assets DIR]

A 540x960 portrait canvas of cream panels in two columns, one panel per area of the
interface, each titled in bold dark text, and the windows they open over it. The scene's test
(tests/game/ui/UiDemoSceneTest.cpp) taps and drags the controls through the event system and
reads the picture's pixels at the places laid out here: keep the two in step (the layout
constants, the object names and the colours).

Clicks are wired in the data (a button's Clicked calls); what the screen does once loaded is
the MonoBehaviourEventTrigger on the canvas (the first tab, the typewriter's first run).

Canvas coordinates in this file run from the top-left corner, x right and y down, as in the
screenshot; rect() turns them into anchored positions.
"""
import argparse
import json
import os

from ui_look import SKY, CREAM, RIM, INK, WHITE, ORANGE, GREEN, GREY, TRACK, BLUE, PURPLE, RED, GOLD, SHADE, NIGHT, dumps

WIDTH, HEIGHT = 540, 960
TOP = 76             # the title bar's height
MARGIN = 12          # around and between panels
PANEL_W = (WIDTH - 3 * MARGIN) // 2
PANEL_H = 164
HEADER_H = 30


TAB_WIDE, TAB_NARROW = 100, 64
VIDEO_SIZE = (270, 480)   # the clip's own size

HOLD_SECONDS = 0.5
TYPE_SPEED = 40    # letters per second

# The demo's tween curves: [time, value, in tangent, out tangent] keys over seconds.
CURVE_FOLDER = "templates/uidemo"
CURVES = {
    "ButtonDown": [[0, 1, 0, 0], [0.1, 0.9, 0, 0]],
    "ButtonUp": [[0, 0.9, 0, 0], [0.15, 1.05, 0, 0], [0.25, 1, 0, 0]],
    "ButtonClick": [[0, 1, 0, 0], [0.1, 1.1, 0, 0], [0.2, 1, 0, 0]],
    "WindowOpenScale": [[0, 0.6, 0, 0], [0.2, 1.05, 0, 0], [0.3, 1, 0, 0]],
    "WindowOpenAlpha": [[0, 0, 0, 0], [0.2, 1, 0, 0]],
    "WindowCloseScale": [[0, 1, 0, 0], [0.2, 0.6, 0, 0]],
    "WindowCloseAlpha": [[0, 1, 0, 0], [0.2, 0, 0, 0]],
    "CoverIn": [[0, 0, 0, 0], [0.3, 1, 0, 0]],
    "CoverOut": [[0, 1, 0, 0], [0.3, 0, 0, 0]],
}

BOLD = 1           # FontStyle::Bold
UPPER_CENTER = 1   # TextAnchor
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4

# The health bar, the stars and the Graphics panel show components of game/ui/bars and
# game/ui/graphics; a tree without them gets the Bars panel's engine slider alone.
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HAS_GRAPHICS = all(os.path.exists(os.path.join(REPO, "game", "ui", f))
                   for f in ("graphics/UIGradient.h", "graphics/UIOutline8.h", "graphics/CircleGraphic.h",
                             "graphics/LetterSpacing.h", "bars/AnimatedSlider.h", "bars/ImageColorCounter.h"))

# The panels, in reading order: two columns, five rows.
SECTIONS = ["Buttons", "Windows", "Toggles", "Tabs", "Text", "Bars", "Graphics", "Scroll", "Loading", "Video"]


def panel_origin(index):
    """Top-left corner of a panel, in canvas pixels from the top-left."""
    col, row = index % 2, index // 2
    return MARGIN + col * (PANEL_W + MARGIN), TOP + row * (PANEL_H + MARGIN)


# ---------------------------------------------------------------- building blocks

def rect(x, y, w, h):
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


def outline(distance):
    """The dark edge under light text."""
    return {"type": "Shadow", "effectColor": RIM, "effectDistance": [distance, -distance]}


def label(value, size, color=INK, align=MIDDLE_CENTER, ref=None, bold=True):
    comps = [stretch(), text(value, size, color, align, bold)]
    if color == WHITE:
        comps.append(outline(1.5))
    return node("Label", comps, ref=ref)


def framed(name, x, y, w, h, fill, children=None, ref=None, extra=None, rim=3):
    """A coloured box with a dark rim: the rim is the object, the fill its first child."""
    inner = node("Fill", [stretch(rim, rim, rim, rim), image(fill)])
    comps = [rect(x, y, w, h), image(RIM, raycast=True)] + (extra or [])
    return node(name, comps, [inner] + (children or []), ref=ref)


def engine_button(name, x, y, w, h, color, caption, ref):
    return framed(name, x, y, w, h, color, [label(caption, 20, WHITE)], ref=ref,
                  extra=[{"type": "Button", "targetGraphic": {"ref": ref}}])


# ---------------------------------------------------------------- sections

def curve(name):
    return {"asset": CURVE_FOLDER + "/" + name}


def tweened_button(name, x, y, w, h, color, caption, ref, calls=None, extra=None):
    """A button that sinks on press and springs back, its click wired to calls in the data."""
    button = {"type": "TweenedButton", "downScaleAnimation": curve("ButtonDown"), "upScaleAnimation": curve("ButtonUp"),
              "clickScaleAnimation": curve("ButtonClick"), "Clicked": {"calls": calls or []}}
    return framed(name, x, y, w, h, color, [label(caption, 20, WHITE)], ref=ref, extra=[button] + (extra or []))


def call(target, method, argument=None):
    c = {"target": {"ref": target}, "method": method}
    if isinstance(argument, str):
        c["argument"] = {"type": "String", "stringValue": argument}
    elif argument is not None:
        c["argument"] = {"type": "Bool", "boolValue": argument}
    return c


def section_buttons():
    done = framed("Done", 16, 108, 110, 40, GREEN, [label("Done!", 18, WHITE)], ref="press_done")
    done["active"] = False
    # Its click switches it off and on again, and the shake plays whenever it is enabled.
    shake = {"type": "UIShakeTween", "playOnEnable": True, "shakeCurve": {"keys": [[0, 1, 0, 0], [0.6, 0, 0, 0]]},
             "rotationSpeed": 40, "rotationAmplitude": 10, "offsetSpeed": 50, "offsetAmplitude": [5, 2]}
    return [tweened_button("PressButton", 16, 44, 110, 52, ORANGE, "Press", "press_button",
                           calls=[call("press_done", "SetActive", True)]),
            engine_button("EngineButton", 134, 44, 102, 52, BLUE, "Engine", "engine_button"),
            done,
            tweened_button("ShakeButton", 134, 104, 102, 46, RED, "Shake", "shake_button",
                           calls=[call("shake_button", "SetActive", False), call("shake_button", "SetActive", True)],
                           extra=[shake])]


def section_windows():
    return [tweened_button("OpenButton", 16, 44, 120, 52, PURPLE, "Open", "open_button",
                           calls=[call("popup_window", "Open")]),
            node("Caption", [rect(144, 40, 100, 60), text("a tween window", 15, INK, MIDDLE_LEFT)]),
            node("Hint", [rect(16, 104, 220, 48), text("It scales and fades in, and out by its close button.", 14,
                                                        INK, 0, bold=False)])]


def popup_window():
    """The window the Windows panel opens: a dimmed screen and a panel that pops in and out."""
    x, y, w, h = 90, 340, 360, 260
    close = tweened_button("CloseButton", 110, 190, 140, 50, BLUE, "Close", "popup_close",
                           calls=[call("popup_window", "Close")])
    box = framed("Panel", x, y, w, h, CREAM, [
        node("Title", [rect(0, 14, w, 40), text("Tween window", 28, INK)]),
        node("Body", [rect(24, 64, w - 48, 110), text("Opened by a button, closed by its own. Its open and close "
                                                       "are tweens of scale and fade.", 18, INK, 0, bold=False)]),
        close], rim=4)
    dim = node("Dim", [stretch(), image(SHADE, raycast=True)])
    tweens = [{"type": "UITweenAnimation", "id": "popup_open", "root": {"ref": "popup_root"},
               "canvas": {"ref": "popup_group"}, "changeCanvasAlpha": True,
               "scaleAnimation": curve("WindowOpenScale"), "alphaAnimation": curve("WindowOpenAlpha")},
              {"type": "UITweenAnimation", "id": "popup_hide", "root": {"ref": "popup_root"},
               "canvas": {"ref": "popup_group"}, "changeCanvasAlpha": True,
               "scaleAnimation": curve("WindowCloseScale"), "alphaAnimation": curve("WindowCloseAlpha")}]
    window = node("Popup", [dict(stretch(), id="popup_root"), {"type": "CanvasGroup", "id": "popup_group"},
                            {"type": "UITweenWindow", "id": "popup_window", "openTween": {"ref": "popup_open"},
                             "closeTween": {"ref": "popup_hide"}}] + tweens, [dim, box], ref="popup")
    window["active"] = False
    return window


def section_toggles():
    # The engine's toggle: the whole row flips it, the check shows its state.
    check = node("Check", [rect(5, 5, 22, 22), image(GREEN)], ref="toggle_check")
    box = framed("Box", 0, 0, 32, 32, WHITE, [check])
    toggle = node("Toggle", [rect(16, 36, 220, 32), image([0, 0, 0, 0], raycast=True),
                             {"type": "Toggle", "isOn": True, "graphic": {"ref": "toggle_check"}}],
                  [box, node("Caption", [rect(42, 0, 178, 32), text("Sound on", 17, INK, MIDDLE_LEFT)])],
                  ref="toggle")
    # The game's switch: a tweened button that shows one of two looks.
    on = node("On", [stretch()], [framed("Knob", 40, 0, 40, 32, GREEN, [label("ON", 13, WHITE)])], ref="switch_on")
    off = node("Off", [stretch()], [framed("Knob", 0, 0, 40, 32, GREY, [label("OFF", 13, WHITE)])], ref="switch_off")
    switch = node("Switch", [rect(16, 76, 80, 32), image(TRACK, raycast=True),
                             {"type": "TweenedToggle", "downScaleAnimation": curve("ButtonDown"),
                              "upScaleAnimation": curve("ButtonUp"), "activeObject": {"ref": "switch_on"},
                              "disabledObject": {"ref": "switch_off"}, "active": False}],
                  [on, off], ref="switch")
    switch_caption = node("SwitchCaption", [rect(106, 76, 130, 32), text("Music", 17, INK, MIDDLE_LEFT)])
    # Held for half a second of real time, it triggers.
    hold = framed("HoldButton", 16, 116, 220, 38, GOLD, [label("Hold me", 18, INK)], ref="hold",
                  extra=[{"type": "TweenedButton", "downScaleAnimation": curve("ButtonDown"),
                          "upScaleAnimation": curve("ButtonUp")},
                         {"type": "HoldTimeEventTrigger", "holdTimer": HOLD_SECONDS}])
    return [toggle, switch, switch_caption, hold]


def section_text():
    links = node("Links", [rect(12, 34, 228, 48),
                           {"type": "TextWithLinks", "text": "Plain, <b>bold</b>, <color=#d04020>red</color> and a "
                            "<link=terms><color=#2060d0><b>link</b></color></link> to tap.", "fontSize": 17,
                            "color": INK, "alignment": 0, "raycastTarget": True}], ref="links")
    typed = node("Typed", [rect(12, 84, 150, 72),
                           text("Letter by letter, as a typewriter.", 17, INK, 0, bold=False),
                           {"type": "TypeWritterTextEffect", "lettersPerSecond": TYPE_SPEED}], ref="typed")
    replay = tweened_button("TypeButton", 168, 100, 72, 40, ORANGE, "Type", "type_button",
                            calls=[call("typed", "PlayEffect")])
    return [links, typed, replay]


def tab(index, caption, selected, badge=None):
    ref = "tab%d" % index
    normal = node("Normal", [stretch(3, 3, 3, 3), image(TRACK)], ref=ref + "_normal", active=not selected)
    chosen = node("Selected", [stretch(3, 3, 3, 3), image(ORANGE)], ref=ref + "_selected", active=selected)
    children = [normal, chosen, label(caption, 15, INK)]
    button = {"type": "TabButton", "layoutElement": {"ref": ref + "_layout"}, "selectedWidth": TAB_WIDE,
              "normalWidth": TAB_NARROW, "visibleOnSelect": [{"ref": ref + "_selected"}],
              "visibleOnDeselect": [{"ref": ref + "_normal"}]}
    if badge is not None:
        # A red corner with its count: the badge's own object hides at 0.
        count = node("Count", [stretch(), text(str(badge), 12, WHITE)], ref=ref + "_badge_text")
        children.append(framed("Badge", TAB_NARROW - 14, -10, 20, 20, RED, [count], rim=2, ref=ref + "_badge",
                               extra=[{"type": "UINotificationNumber", "text": {"ref": ref + "_badge_text"}}]))
        button["notification"] = {"ref": ref + "_badge"}
    layout = {"type": "LayoutElement", "id": ref + "_layout", "preferredWidth": TAB_WIDE if selected else TAB_NARROW}
    comps = [rect(0, 0, 0, 34), image(RIM, raycast=True), layout, button]
    return node("Tab%d" % index, comps, children, ref=ref)


def tab_page(index, caption, color):
    return node("Page%d" % index, [rect(12, 78, 228, 76), {"type": "UIWindow"}],
                [framed("Box", 0, 0, 228, 76, color, [label(caption, 20, WHITE)])], ref="page%d" % index,
                active=False)


def section_tabs():
    captions = ["Shop", "Bag", "Mail"]
    tabs = [tab(i + 1, c, i == 0, badge=3 if i == 2 else None) for i, c in enumerate(captions)]
    bar = node("Bar", [rect(12, 36, 228, 34),
                       {"type": "HorizontalLayoutGroup", "spacing": 0, "childControlWidth": True,
                        "childControlHeight": True, "childForceExpandWidth": False, "childForceExpandHeight": True},
                       {"type": "TabsBar", "id": "tabs_bar",
                        "tabs": [{"tabButton": {"ref": "tab%d" % (i + 1)}, "window": {"ref": "page%d" % (i + 1)}}
                                 for i in range(3)]}], tabs, ref="tabs")
    pages = [tab_page(i + 1, c + " page", color) for i, (c, color) in enumerate(zip(captions, [BLUE, PURPLE, GREEN]))]
    hint = node("Hint", [rect(12, 78, 228, 76), text("Tap a tab", 16, GREY)])
    return [bar, hint] + pages


def section_loading():
    return [tweened_button("LoadButton", 16, 44, 120, 52, GREEN, "Load", "load_button",
                           calls=[call("loading_window", "Open")]),
            node("Caption", [rect(144, 40, 100, 60), text("a loading window", 15, INK, MIDDLE_LEFT)]),
            node("Hint", [rect(16, 104, 220, 48), text("A cover fades in and out around a filling bar.", 14,
                                                        INK, 0, bold=False)])]


def section_video():
    return [tweened_button("PlayButton", 16, 44, 120, 52, RED, "Play", "play_button",
                           calls=[call("video_window", "PlayClip", "Sample")]),
            node("Caption", [rect(144, 40, 100, 60), text("a generated clip", 15, INK, MIDDLE_LEFT)]),
            node("Hint", [rect(16, 104, 220, 48), text("Sample.webm, decoded by FFmpeg into a texture.",
                                                        14, INK, 0, bold=False)])]


def loading_window():
    """The loading cover: a dark screen with a filling bar, under a black cover that fades."""
    fill = node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                          "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, image(GOLD)], ref="loading_fill")
    bar = node("Progress", [rect(120, 520, 300, 24), image(RIM),
                            {"type": "Slider", "interactable": False, "fillRect": {"ref": "loading_fill"}, "value": 0},
                            {"type": "SliderTween", "id": "loading_progress", "fillSpeed": 2}],
               [node("FillArea", [stretch(4, 4, 4, 4)], [fill])])
    content = node("Content", [stretch(), image(NIGHT, raycast=True)],
                   [node("Title", [rect(0, 420, WIDTH, 60), text("Loading...", 36, WHITE)]), bar], ref="loading_content")
    cover = node("Cover", [stretch(), dict(image([0, 0, 0, 0]), id="loading_cover")])
    fades = [{"type": "UITweenAnimation", "id": "loading_in", "graphics": [{"ref": "loading_cover"}],
              "overrideAlpha": True, "alphaAnimation": curve("CoverIn")},
             {"type": "UITweenAnimation", "id": "loading_out", "graphics": [{"ref": "loading_cover"}],
              "overrideAlpha": True, "alphaAnimation": curve("CoverOut")}]
    return node("Loading", [stretch(), {"type": "LoadingWindow", "id": "loading_window",
                                        "contentRoot": {"ref": "loading_content"}, "fadeInTween": {"ref": "loading_in"},
                                        "fadeOutTween": {"ref": "loading_out"},
                                        "progressBar": {"ref": "loading_progress"}}] + fades,
                [content, cover], ref="loading", active=False)


def video_window():
    """The video window: the clip's picture framed in the middle of a dimmed screen."""
    w, h = VIDEO_SIZE
    x, y = (WIDTH - w) // 2, (HEIGHT - h) // 2
    picture = node("Picture", [stretch(4, 4, 4, 4), {"type": "RawImage", "id": "video_image", "color": [1, 1, 1, 0],
                                                      "raycastTarget": False}])
    frame = node("Frame", [rect(x - 4, y - 4, w + 8, h + 8), image(RIM)], [picture])
    tweens = [{"type": "UITweenAnimation", "id": "video_open", "root": {"ref": "video_root"},
               "canvas": {"ref": "video_group"}, "changeCanvasAlpha": True,
               "scaleAnimation": curve("WindowOpenScale"), "alphaAnimation": curve("WindowOpenAlpha")},
              {"type": "UITweenAnimation", "id": "video_hide", "root": {"ref": "video_root"},
               "canvas": {"ref": "video_group"}, "changeCanvasAlpha": True,
               "scaleAnimation": curve("WindowCloseScale"), "alphaAnimation": curve("WindowCloseAlpha")}]
    comps = [dict(stretch(), id="video_root"), {"type": "CanvasGroup", "id": "video_group"},
             {"type": "VideoPlayer", "id": "video_player"},
             {"type": "UIVideoPlayer", "id": "video_window", "openTween": {"ref": "video_open"},
              "closeTween": {"ref": "video_hide"}, "videoPlayer": {"ref": "video_player"},
              "image": {"ref": "video_image"}, "fadeSpeed": 4}] + tweens
    return node("Video", comps, [node("Dim", [stretch(), image(SHADE, raycast=True)]), frame], ref="video",
                active=False)


def start_calls():
    """What the screen does once loaded: the first tab, and the typewriter's first run."""
    return {"type": "MonoBehaviourEventTrigger",
            "delegates": [{"eventId": 0, "callback": {"calls": [call("tabs_bar", "SetDafault"),
                                                               call("typed", "PlayEffect")]}}]}


def bar(name, y, value, fill_color, ref, extra=None, interactable=True, handle=True):
    """An engine slider drawn as a track with a fill (and a handle when it can be dragged)."""
    fill = node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [value, 1], "pivot": [0, 0.5],
                          "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, image(fill_color)], ref=ref + "_fill")
    areas = [node("FillArea", [stretch()], [fill])]
    slider = {"type": "Slider", "fillRect": {"ref": ref + "_fill"}, "value": value}
    if not interactable:
        slider["interactable"] = False
    if handle:
        knob = node("Handle", [{"type": "RectTransform", "anchorMin": [value, 0], "anchorMax": [value, 1],
                                "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [20, 16]}, image(RIM)],
                    [node("Fill", [stretch(3, 3, 3, 3), image(WHITE)])], ref=ref + "_handle")
        areas.append(node("HandleArea", [stretch()], [knob]))
        slider["handleRect"] = {"ref": ref + "_handle"}
    return node(name, [rect(24, y, 204, 20), image(TRACK, raycast=interactable), slider] + (extra or []), areas,
                ref=ref)


def section_bars():
    # A health bar that eases to its values, and a row of five stars counted by colour.
    health = bar("Health", 86, 0.6, RED, "health", interactable=False, handle=False,
                 extra=[{"type": "AnimatedSlider", "speed": 2, "slider": {"ref": "health"}}])
    stars = [node("Star%d" % i, [rect(24 + 42 * i, 0, 32, 32), image(GOLD if i < 3 else GREY)], ref="star%d" % i)
             for i in range(5)]
    counter = node("Stars", [rect(16, 118, 220, 32),
                             {"type": "ImageColorCounter", "activeColor": GOLD, "disableColor": GREY,
                              "images": [{"ref": "star%d" % i} for i in range(5)]}], stars, ref="stars")
    return [bar("Slider", 48, 0.25, ORANGE, "slider"), health, counter]


def section_bars_or_slider():
    return section_bars() if HAS_GRAPHICS else [bar("Slider", 48, 0.25, ORANGE, "slider")]


def section_graphics():
    # Bold white letters in an eight-way dark outline; a box painted with a gradient.
    outlined = node("Outlined", [rect(12, 34, 120, 48), text("Outline", 26, WHITE),
                                 {"type": "UIOutline8", "effectColor": RIM, "effectDistance": [2, 2]}])
    gradient = framed("Gradient", 140, 38, 96, 40, WHITE, rim=3)
    gradient["children"][0]["components"].append({"type": "UIGradient", "color1": GOLD, "color2": RED, "angle": 90})
    # Drawn by code: a disc, a dashed ring, and letters set apart.
    disc = node("Disc", [rect(16, 92, 56, 56), {"type": "CircleGraphic", "color": BLUE, "detail": 48,
                                                "raycastTarget": False}])
    ring = node("Ring", [rect(84, 92, 56, 56), {"type": "CircleGraphic", "color": PURPLE, "detail": 48, "mode": 2,
                                                "edgeThickness": 7, "dash": 3, "raycastTarget": False}])
    spaced = node("Spaced", [rect(148, 92, 96, 56), text("WIDE", 18, INK),
                             {"type": "LetterSpacing", "m_spacing": 40}])
    return [outlined, gradient, disc, ring, spaced]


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
    "Windows": section_windows,
    "Tabs": section_tabs,
    "Loading": section_loading,
    "Video": section_video,
    "Toggles": section_toggles,
    "Text": section_text,
    "Bars": section_bars_or_slider,
    "Scroll": section_scroll,
}
if HAS_GRAPHICS:
    SECTION_CONTENT["Graphics"] = section_graphics


def rows_rect(x, y, w, h):
    """A rect whose top and bottom are shares of the safe area's height (exactly (x, y, w, h) on
    a whole 960-pixel screen), so that a shorter area squeezes the rows instead of cutting the last."""
    return {"type": "RectTransform", "anchorMin": [0, 1 - (y + h) / HEIGHT], "anchorMax": [0, 1 - y / HEIGHT],
            "pivot": [0, 1], "anchoredPosition": [x, 0], "sizeDelta": [w, 0]}


def panel(index, title):
    x, y = panel_origin(index)
    header = node("Title", [rect(0, 6, PANEL_W, HEADER_H - 6), text(title, 20, INK, MIDDLE_CENTER)])
    content = SECTION_CONTENT[title]() if title in SECTION_CONTENT else []
    box = framed(title + "Panel", x, y, PANEL_W, PANEL_H, CREAM, [header] + content, rim=3)
    box["components"][0] = rows_rect(x, y, PANEL_W, PANEL_H)
    return box


def canvas():
    title = node("Title", [rows_rect(0, 0, WIDTH, TOP - 6), text("UI Demo", 40, WHITE, MIDDLE_CENTER), outline(3)])
    panels = [panel(i, s) for i, s in enumerate(SECTIONS) if s in SECTION_CONTENT]
    # The panels keep clear of notches; the windows over them cover the whole screen.
    safe = node("SafeArea", [stretch(), {"type": "SafeAreaFitter"}], [title] + panels)
    overlays = [popup_window(), video_window(), loading_window()]
    return node("Canvas", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                            "anchoredPosition": [0, 0], "sizeDelta": [WIDTH, HEIGHT]},
                           {"type": "Canvas"},
                           {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [WIDTH, HEIGHT],
                            "matchWidthOrHeight": 0.5},
                           {"type": "GraphicRaycaster"}, start_calls()],
                [safe] + overlays)


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "clearFlags": 1, "backgroundColor": SKY}]}
    events = {"name": "EventSystem", "components": [{"type": "EventSystem"}]}
    return {"roots": [camera, events, canvas()]}


# ---------------------------------------------------------------- output


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = parser.parse_args()
    root = os.path.normpath(args.assets)
    os.makedirs(os.path.join(root, CURVE_FOLDER), exist_ok=True)
    for name, keys in CURVES.items():
        with open(os.path.join(root, CURVE_FOLDER, name + ".json"), "w") as f:
            f.write(dumps({"type": "AnimationCurveScriptableObject", "Value": {"keys": keys}}) + "\n")
    with open(os.path.join(root, "scenes", "UiDemo.scene.json"), "w") as f:
        f.write(dumps(scene()) + "\n")


if __name__ == "__main__":
    main()
