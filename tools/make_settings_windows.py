#!/usr/bin/env python3
"""Writes the settings, language and save-resolve window templates
(assets/templates/settings/*.json; the language rows' template sits inactive in its window), the curves their tweens and buttons play, and the scene that
shows them, assets/scenes/SettingsDemo.scene.json.

    python3 tools/make_settings_windows.py [--assets DIR]

Each window is a dimmed screen with a cream panel that pops in and out, bold dark titles and
white captions with a dark edge on coloured buttons, laid out for a 540x960 portrait canvas.
Every text is a localization key (assets/localization/Locale.csv). The window tests
(tests/game/progression/screens/settings/) load these templates and tap their controls by the
object names given here: keep the two in step.

Canvas coordinates here run from the top-left corner, x right and y down; rect() turns them into
anchored positions.
"""
import argparse
import json
import os

from ui_look import SKY, CREAM, RIM, INK, WHITE, ORANGE, GREEN, GREY, TRACK, BLUE, PURPLE, SHADE, GRASS, dumps

WIDTH, HEIGHT = 540, 960
FOLDER = "templates/settings"


CHEATS_HOLD_SECONDS = 3.0

CURVES = {
    "ButtonDown": [[0, 1, 0, 0], [0.1, 0.9, 0, 0]],
    "ButtonUp": [[0, 0.9, 0, 0], [0.15, 1.05, 0, 0], [0.25, 1, 0, 0]],
    "ButtonClick": [[0, 1, 0, 0], [0.1, 1.1, 0, 0], [0.2, 1, 0, 0]],
    "WindowOpenScale": [[0, 0.6, 0, 0], [0.2, 1.05, 0, 0], [0.3, 1, 0, 0]],
    "WindowOpenAlpha": [[0, 0, 0, 0], [0.2, 1, 0, 0]],
    "WindowCloseScale": [[0, 1, 0, 0], [0.2, 0.6, 0, 0]],
    "WindowCloseAlpha": [[0, 1, 0, 0], [0.2, 0, 0, 0]],
}

BOLD = 1
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4


def rect(x, y, w, h):
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "anchoredPosition": [x, -y], "sizeDelta": [w, h]}


def centered(w, h, dy=0):
    """A w x h rect at the middle of its parent, dy pixels down."""
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, -dy], "sizeDelta": [w, h]}


def stretch(left=0, top=0, right=0, bottom=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(top + bottom)]}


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


def image(color, raycast=False, ref=None):
    i = {"type": "Image", "color": color, "raycastTarget": raycast}
    if ref:
        i["id"] = ref
    return i


def text(value, size, color=INK, align=MIDDLE_CENTER, bold=True, ref=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        t["fontStyle"] = BOLD
    if ref:
        t["id"] = ref
    return t


def icon(name, transform):
    """One of the icons (tools/make_icons.py) over `transform`; taps go through to the control under it."""
    return node("Icon", [transform, {"type": "Image", "sprite": {"asset": "icons/" + name + ".svg"}, "color": WHITE,
                                     "preserveAspect": True, "raycastTarget": False}])


def outline(distance):
    return {"type": "Shadow", "effectColor": RIM, "effectDistance": [distance, -distance]}


def localized(key, ref=None, upper=True, args=None):
    c = {"type": "UITextLocalization", "key": key, "toUpperCase": upper}
    if args is not None:
        c["useArgs"] = True
        c["stringArgs"] = args
    if ref:
        c["id"] = ref
    return c


def caption(key, size, color=WHITE, align=MIDDLE_CENTER, ref=None, upper=True):
    comps = [stretch(), text(key, size, color, align), localized(key, ref=ref, upper=upper)]
    if color == WHITE:
        comps.append(outline(1.5))
    return node("Label", comps)


def framed(name, x, y, w, h, fill, children=None, ref=None, extra=None, rim=3, transform=None):
    inner = node("Fill", [stretch(rim, rim, rim, rim), image(fill)])
    comps = [transform or rect(x, y, w, h), image(RIM, raycast=True)] + (extra or [])
    return node(name, comps, [inner] + (children or []), ref=ref)


def curve(name):
    return {"asset": FOLDER + "/curves/" + name}


def call(target, method):
    return {"target": {"ref": target}, "method": method}


def button_component(calls=None, ref=None):
    b = {"type": "TweenedButton", "downScaleAnimation": curve("ButtonDown"), "upScaleAnimation": curve("ButtonUp"),
         "clickScaleAnimation": curve("ButtonClick"), "Clicked": {"calls": calls or []}}
    if ref:
        b["id"] = ref
    return b


def button(name, x, y, w, h, color, key, ref, calls=None, label_ref=None, icon_name=None):
    children = [caption(key, 22, WHITE, ref=label_ref)]
    if icon_name:
        children.append(icon(icon_name, rect(10, (h - 44) / 2, 44, 44)))
    return framed(name, x, y, w, h, color, children, ref=ref + "_object", extra=[button_component(calls, ref)])


def switch(name, x, y, ref):
    """An ON/OFF switch: a pushable toggle showing one of two knobs."""
    on = node("On", [stretch()], [framed("Knob", 44, 0, 44, 36, GREEN, [caption("on", 13)])], ref=ref + "_on")
    off = node("Off", [stretch()], [framed("Knob", 0, 0, 44, 36, GREY, [caption("off", 13)])], ref=ref + "_off")
    toggle = {"type": "PushableToggle", "id": ref, "activeObject": {"ref": ref + "_on"},
              "disabledObject": {"ref": ref + "_off"}, "active": True}
    return node(name, [rect(x, y, 88, 36), image(TRACK, raycast=True), toggle], [on, off])


def tween_window(name, ref, component, content, panel_ref):
    """A full-screen window: a dim that catches taps, and its content that pops in and out."""
    tweens = [{"type": "UITweenAnimation", "id": ref + "_open", "root": {"ref": panel_ref},
               "canvas": {"ref": ref + "_group"}, "changeCanvasAlpha": True,
               "scaleAnimation": curve("WindowOpenScale"), "alphaAnimation": curve("WindowOpenAlpha")},
              {"type": "UITweenAnimation", "id": ref + "_close", "root": {"ref": panel_ref},
               "canvas": {"ref": ref + "_group"}, "changeCanvasAlpha": True,
               "scaleAnimation": curve("WindowCloseScale"), "alphaAnimation": curve("WindowCloseAlpha")}]
    component = dict(component, id=ref, openTween={"ref": ref + "_open"}, closeTween={"ref": ref + "_close"})
    dim = node("Dim", [stretch(), image(SHADE, raycast=True)])
    return node(name, [stretch(), {"type": "CanvasGroup", "id": ref + "_group"}, component] + tweens,
                [dim, content], active=False)


def close_button(x, y, window):
    return framed("CloseButton", x, y, 52, 52, WHITE, [icon("close", stretch(6, 6, 6, 6))],
                  ref="close_object", extra=[button_component([call(window, "Close")], "close_button")])


# ---------------------------------------------------------------- the windows

def settings_screen():
    w, h = 460, 630
    rows = []
    y = 96
    for name, key, ref in [("SoundRow", "sound", "sound_toggle"), ("MusicRow", "music", "music_toggle")]:
        rows.append(node(name, [rect(30, y, w - 60, 44)],
                         [icon(key, rect(0, 0, 44, 44)),
                          node("Caption", [rect(56, 0, 240, 44), text(key, 24, INK, MIDDLE_LEFT),
                                           localized(key)]),
                          switch("Switch", w - 60 - 88, 4, ref)]))
        y += 58
    buttons = [
        button("LoginButton", 40, 222, w - 80, 62, BLUE, "connect", "login_button", label_ref="login_text",
               icon_name="cloud"),
        button("LanguageButton", 40, 298, w - 80, 62, ORANGE, "language", "language_button", icon_name="language"),
        button("ConsentButton", 40, 374, w - 80, 62, PURPLE, "privacy", "consent_button", icon_name="lock"),
        button("SupportButton", 40, 450, w - 80, 62, GREEN, "support", "support_button", icon_name="mail"),
    ]
    info = node("Info", [rect(30, 530, w - 60, 80), text("", 20, INK, MIDDLE_CENTER, bold=False, ref="info_label")])
    title = node("Title", [rect(0, 18, w, 60), text("Settings", 38, INK), localized("Settings")])
    # Held long enough, the title calls up the cheats.
    cheats = node("CheatsArea", [rect(80, 18, w - 160, 60), image([0, 0, 0, 0], raycast=True),
                                 {"type": "HoldTimeEventTrigger", "id": "cheats_trigger",
                                  "holdTimer": CHEATS_HOLD_SECONDS}])
    panel = framed("Panel", 0, 0, w, h, CREAM, [title, cheats] + rows + buttons + [info, close_button(w - 64, 12, "settings")],
                   rim=4, transform=dict(centered(w, h), id="settings_panel"))
    component = {"type": "SettingsScreen", "loginButton": {"ref": "login_button"},
                 "languageButton": {"ref": "language_button"}, "consentButton": {"ref": "consent_button"},
                 "supportButton": {"ref": "support_button"}, "soundToggle": {"ref": "sound_toggle"},
                 "musicToggle": {"ref": "music_toggle"}, "cheatsTrigger": {"ref": "cheats_trigger"},
                 "infoLabel": {"ref": "info_label"}, "loginButtonText": {"ref": "login_text"}}
    return tween_window("SettingsScreen", "settings", component, panel, "settings_panel")


def language_button():
    """One row of the list, kept inactive in the window: the template the rows are pooled from."""
    label = node("Label", [stretch(16, 0, 16, 0), text("native_lang", 24, INK, MIDDLE_CENTER, ref="language_label")])
    fill = node("Back", [stretch(3, 3, 3, 3), image(WHITE, ref="language_back")])
    comps = [rect(0, 0, 0, 60), image(RIM, raycast=True), {"type": "LayoutElement", "preferredHeight": 60},
             button_component(ref="language_row_button"),
             {"type": "LanguageButton", "id": "language_row", "label": {"ref": "language_label"}, "back": {"ref": "language_back"},
              "button": {"ref": "language_row_button"}}]
    return node("LanguageButton", comps, [fill, label], ref="language_button_template", active=False)


def language_screen():
    w, h = 420, 640
    content = node("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                               {"type": "VerticalLayoutGroup", "spacing": 8, "childForceExpandHeight": False,
                                "childControlWidth": True, "childControlHeight": True,
                                "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}},
                               {"type": "ContentSizeFitter", "verticalFit": 2}], ref="language_content")
    viewport = node("Viewport", [stretch(), image(TRACK, raycast=True), {"type": "RectMask2D"}], [content],
                    ref="language_viewport")
    scroll = node("List", [rect(24, 92, w - 48, h - 120), image(RIM, raycast=True),
                           {"type": "ScrollRect", "id": "language_scroll", "content": {"ref": "language_content"},
                            "viewport": {"ref": "language_viewport"}, "horizontal": False, "vertical": True}],
                  [node("Inset", [stretch(3, 3, 3, 3)], [viewport])])
    title = node("Title", [rect(0, 18, w, 60), text("language", 36, INK), localized("language")])
    panel = framed("Panel", 0, 0, w, h, CREAM, [title, scroll, close_button(w - 64, 12, "languages"),
                                                 language_button()], rim=4,
                   transform=dict(centered(w, h), id="languages_panel"))
    component = {"type": "LanguageScreen", "scrollRect": {"ref": "language_scroll"},
                 "languageButtonPrefab": {"ref": "language_row"}}
    return tween_window("LanguageScreen", "languages", component, panel, "languages_panel")


def save_resolve_window():
    w, h = 460, 370
    title = node("Title", [rect(0, 20, w, 56), text("cloud_save", 34, INK), localized("cloud_save")])
    body = node("Text", [rect(30, 90, w - 60, 150), text("cloud_save_found", 22, INK, MIDDLE_CENTER, bold=False),
                         localized("cloud_save_found", ref="resolve_text", upper=False)])
    buttons = [button("LoadButton", 30, 260, 190, 70, GREEN, "load_cloud", "load_button", icon_name="cloud"),
               button("CancelButton", w - 30 - 190, 260, 190, 70, ORANGE, "keep_local", "cancel_button")]
    panel = framed("Panel", 0, 0, w, h, CREAM, [title, body] + buttons, rim=4,
                   transform=dict(centered(w, h), id="resolve_panel"))
    component = {"type": "SaveResolveWindow", "textLabel": {"ref": "resolve_text"},
                 "loadButton": {"ref": "load_button"}, "cancelButton": {"ref": "cancel_button"}}
    return tween_window("SaveResolveWindow", "resolve", component, panel, "resolve_panel")


# ---------------------------------------------------------------- the demonstration scene

def demo_scene():
    """A stand-in for the road map (grass and a path of level discs) under the three windows;
    the settings open at start. The save-resolve window shows a sample date."""
    discs = [node("Level%d" % i, [rect(220 + (60 if i % 2 else -60), 820 - 150 * i, 100, 100), image(ORANGE)],
                  [node("Number", [stretch(), text(str(i + 1), 40, WHITE), outline(2)])]) for i in range(6)]
    ground = node("RoadMap", [stretch(), image(GRASS)], discs)
    settings = {"template": FOLDER + "/SettingsScreen",
                "components": [{"type": "SettingsScreen", "languageScreen": {"ref": "demo_languages"}}]}
    languages = {"template": FOLDER + "/LanguageScreen",
                 "components": [{"type": "LanguageScreen", "id": "demo_languages"}]}
    resolve = {"template": FOLDER + "/SaveResolveWindow", "id": "demo_resolve"}
    start = {"type": "MonoBehaviourEventTrigger",
             "delegates": [{"eventId": 0, "callback": {"calls": [{"target": {"ref": "demo_settings"},
                                                                  "method": "Open"}]}}]}
    settings["components"][0]["id"] = "demo_settings"
    canvas = node("Canvas", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                              "anchoredPosition": [0, 0], "sizeDelta": [WIDTH, HEIGHT]},
                             {"type": "Canvas"},
                             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [WIDTH, HEIGHT],
                              "matchWidthOrHeight": 0.5},
                             {"type": "GraphicRaycaster"}, start],
                  [ground, settings, languages, resolve])
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "clearFlags": 1, "backgroundColor": SKY}]}
    events = {"name": "EventSystem", "components": [{"type": "EventSystem"}]}
    managers = {"name": "Managers", "components": [
        {"type": "DIContainer", "registeredScriptableObjects": [{"asset": "localization/Locale"}], "plainServices": []},
        {"type": "LocalizationManager", "localeFile": {"asset": "localization/Locale"},
         "languages": [{"language": i} for i in range(12)]},
        {"type": "AudioManager"}, {"type": "Cheats"}]}
    return {"roots": [managers, camera, events, canvas]}


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value, ensure_ascii=False) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = parser.parse_args()
    root = os.path.normpath(args.assets)
    os.makedirs(os.path.join(root, FOLDER, "curves"), exist_ok=True)
    for name, keys in CURVES.items():
        write(os.path.join(root, FOLDER, "curves", name + ".json"),
              {"type": "AnimationCurveScriptableObject", "Value": {"keys": keys}})
    write(os.path.join(root, FOLDER, "SettingsScreen.json"), settings_screen())
    write(os.path.join(root, FOLDER, "LanguageScreen.json"), language_screen())
    write(os.path.join(root, FOLDER, "SaveResolveWindow.json"), save_resolve_window())
    write(os.path.join(root, "scenes", "SettingsDemo.scene.json"), demo_scene())


if __name__ == "__main__":
    main()
