#!/usr/bin/env python3
"""Writes the user-interface root of the main scene (the "UI" root of
assets/scenes/Main.scene.json, with the interface root component and every screen under it), the
cheats window template and the template references of the cheats and save-resolve windows, and the
curves their tweens play (assets/templates/mainui/).

    python3 tools/make_main_ui.py [--assets DIR]

The rest of the main scene (its managers, camera rig, input, bot and localization) is read and
kept as it is; only the "UI" and "EventSystem" roots are written again, and the interface root
component moves from the managers to the canvas root.

The look follows the other interface generators (tools/ui_look.py): cream panels with a dark rim,
bold dark titles, white captions with a dark edge on bright buttons, laid out for a 540x960
portrait canvas. Every text is a localization key (assets/localization/Locale.csv).

Controls keep stable object names, which the tests and the scripted taps look for: "PlayButton"
(the main menu's play), "RoadMapPlayButton" (the play screen's), "MapTab" and "SettingsTab" (the tab bar), "LevelPlayButton" (the level
window), "AcceptButton" (the consent window), "YesButton" and "NoButton" (the quit question).

Canvas coordinates here run from the top-left corner, x right and y down; rect() turns them into
anchored positions.
"""
import argparse
import json
import os

from ui_look import SKY, CREAM, RIM, INK, WHITE, ORANGE, GREEN, TRACK, RED, GOLD, SHADE, NIGHT, dumps

WIDTH, HEIGHT = 540, 960
FOLDER = "templates/mainui"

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
    "MenuShow": [[0, 0, 0, 0], [0.2, 1, 0, 0]],
    "MenuHide": [[0, 1, 0, 0], [0.2, 0, 0, 0]],
}

BOLD = 1
UPPER_LEFT = 0
MIDDLE_CENTER = 4
OVERLAY = 1  # UIWindowType

TAB_WIDE, TAB_NARROW = 190, 170


def rect(x, y, w, h):
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "anchoredPosition": [x, -y], "sizeDelta": [w, h]}


def centered(w, h, dy=0):
    """A w x h rect at the middle of its parent, dy pixels down."""
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, -dy], "sizeDelta": [w, h]}


def bottom(h, dy=0):
    """A full-width strip h high at the bottom of its parent, dy pixels up."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, dy], "sizeDelta": [0, h]}


def top(h):
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, h]}


def stretch(left=0, top_=0, right=0, bottom_=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom_ - top_) / 2],
            "sizeDelta": [-(left + right), -(top_ + bottom_)]}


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


def text(value, size, color=INK, align=MIDDLE_CENTER, bold=True, ref=None, kind="Text", raycast=False):
    t = {"type": kind, "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": raycast}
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


def caption(key, size, color=WHITE, ref=None, upper=True):
    comps = [stretch(), text(key, size, color), localized(key, ref=ref, upper=upper)]
    if color == WHITE:
        comps.append(outline(1.5))
    return node("Label", comps)


def framed(name, x, y, w, h, fill, children=None, ref=None, extra=None, rim=3, transform=None, active=True):
    inner = node("Fill", [stretch(rim, rim, rim, rim), image(fill)])
    comps = [transform or rect(x, y, w, h), image(RIM, raycast=True)] + (extra or [])
    return node(name, comps, [inner] + (children or []), ref=ref, active=active)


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


def button(name, x, y, w, h, color, key, ref, calls=None, size=24, transform=None, icon_name=None):
    children = [caption(key, size)]
    if icon_name:
        side = int(h * 0.6)
        children.append(icon(icon_name, rect(14, (h - side) / 2, side, side)))
    return framed(name, x, y, w, h, color, children, ref=ref + "_object",
                  extra=[button_component(calls, ref)], transform=transform)


def close_button(window, ref, w):
    return framed("CloseButton", w - 64, 12, 52, 52, WHITE, [icon("close", stretch(6, 6, 6, 6))],
                  ref=ref + "_object", extra=[button_component([call(window, "Cancel" if window != "cheats" else "Close")],
                                                               ref)])


def window_tweens(ref, panel_ref):
    return [{"type": "UITweenAnimation", "id": ref + "_open", "root": {"ref": panel_ref},
             "canvas": {"ref": ref + "_group"}, "changeCanvasAlpha": True,
             "scaleAnimation": curve("WindowOpenScale"), "alphaAnimation": curve("WindowOpenAlpha")},
            {"type": "UITweenAnimation", "id": ref + "_close", "root": {"ref": panel_ref},
             "canvas": {"ref": ref + "_group"}, "changeCanvasAlpha": True,
             "scaleAnimation": curve("WindowCloseScale"), "alphaAnimation": curve("WindowCloseAlpha")}]


def tween_window(name, ref, component, content, panel_ref, dim=SHADE):
    """A full-screen window: a dim that catches taps, and its panel that pops in and out."""
    component = dict(component, id=ref, openTween={"ref": ref + "_open"}, closeTween={"ref": ref + "_close"})
    shade = node("Dim", [stretch(), image(dim, raycast=True)])
    return node(name, [stretch(), {"type": "CanvasGroup", "id": ref + "_group"}, component] +
                window_tweens(ref, panel_ref), [shade, content], ref=ref + "_object", active=False)


def panel(w, h, children, ref, fill=CREAM, dy=0):
    return framed("Panel", 0, 0, w, h, fill, children, rim=4, transform=dict(centered(w, h, dy), id=ref))


def title(key, w, y=18, size=36, args=None, ref=None):
    return node("Title", [rect(0, y, w, 56), text(key, size, INK), localized(key, ref=ref, args=args)])


# ---------------------------------------------------------------- the screens

def road_map_screen():
    """The road map shows through: the screen itself draws nothing and catches no taps."""
    return node("RoadMapScreen", [stretch(), {"type": "RoadMapScreen", "id": "road_map",
                                              "levelWindow": {"ref": "level_window"}}],
                ref="road_map_object", active=False)


def road_map_overlay():
    return node("RoadMapOverlay", [stretch(), {"type": "RoadMapOverlayScreen", "id": "road_map_overlay",
                                               "roadMapScreen": {"ref": "road_map"}}],
                ref="road_map_overlay_object", active=False)


def tab(name, key, icon_name, ref, selected):
    normal = node("Normal", [stretch(3, 3, 3, 3), image(TRACK)], ref=ref + "_normal", active=not selected)
    chosen = node("Selected", [stretch(3, 3, 3, 3), image(ORANGE)], ref=ref + "_selected", active=selected)
    label = node("Label", [stretch(48, 0, 4, 0), text(key, 18, INK), localized(key)])
    button = {"type": "TabButton", "id": ref, "layoutElement": {"ref": ref + "_layout"}, "selectedWidth": TAB_WIDE,
              "normalWidth": TAB_NARROW, "visibleOnSelect": [{"ref": ref + "_selected"}],
              "visibleOnDeselect": [{"ref": ref + "_normal"}]}
    layout = {"type": "LayoutElement", "id": ref + "_layout", "preferredWidth": TAB_WIDE if selected else TAB_NARROW}
    return node(name, [rect(0, 0, 0, 64), image(RIM, raycast=True), layout, button],
                [normal, chosen, icon(icon_name, rect(8, 12, 40, 40)), label])


def main_menu():
    """A bar of tabs at the bottom (the map, the settings) and a big play button above it."""
    bar = node("TabBar", [bottom(64, 16),
                          {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": 7,
                           "childControlWidth": True, "childControlHeight": True, "childForceExpandWidth": False,
                           "childForceExpandHeight": True},
                          {"type": "TabsBar", "id": "tabs_bar",
                           "tabs": [{"tabButton": {"ref": "map_tab"}, "window": {"ref": "road_map_overlay"}},
                                    {"tabButton": {"ref": "settings_tab"}, "window": {"ref": "settings"}}]}],
               [tab("MapTab", "map", "map", "map_tab", True),
                tab("SettingsTab", "Settings", "settings", "settings_tab", False)])
    play = button("PlayButton", 0, 0, 280, 96, GREEN, "Play", "play_button", size=40, icon_name="play",
                  transform=dict(bottom(96, 100), anchorMin=[0.5, 0], anchorMax=[0.5, 0], sizeDelta=[280, 96]))
    content = node("Content", [stretch(), {"type": "CanvasGroup", "id": "menu_group"}], [play, bar], ref="menu_content")
    tweens = [{"type": "UITweenAnimation", "id": "menu_show", "canvas": {"ref": "menu_group"},
               "changeCanvasAlpha": True, "alphaAnimation": curve("MenuShow")},
              {"type": "UITweenAnimation", "id": "menu_hide", "canvas": {"ref": "menu_group"},
               "changeCanvasAlpha": True, "alphaAnimation": curve("MenuHide")}]
    menu = {"type": "MainMenuScreen", "id": "main_menu", "tabsBar": {"ref": "tabs_bar"},
            "playButton": {"ref": "play_button"},
            "hideIfWindowOpen": [{"ref": "character_selection"}, {"ref": "level_window"}, {"ref": "quit_window"}],
            "showTween": {"ref": "menu_show"}, "hideTween": {"ref": "menu_hide"}}
    return node("MainMenu", [stretch(), menu] + tweens, [content], ref="main_menu_object", active=False)


def road_map_play_screen():
    play = button("RoadMapPlayButton", 0, 0, 240, 84, GREEN, "Play", "road_play_button", size=34, icon_name="play",
                  calls=[call("main_menu", "HandlePlayClick")],
                  transform=dict(bottom(84, 200), anchorMin=[0.5, 0], anchorMax=[0.5, 0], sizeDelta=[240, 84]))
    return node("RoadMapPlay", [stretch(), {"type": "RoadMapPlayScreen", "id": "road_play",
                                            "playButton": {"ref": "road_play_button"}}], [play],
                ref="road_play_object", active=False)


def level_window():
    w, h = 400, 300
    play = button("LevelPlayButton", 60, 180, w - 120, 80, GREEN, "Play", "level_play_button", size=32,
                  icon_name="play")
    close = close_button("level_window", "level_close", w)
    content = panel(w, h, [title("Level", w, 40, 40, args=["1"], ref="level_header"), play, close], "level_panel")
    component = {"type": "RoadMapLevelWindow", "playButton": {"ref": "level_play_button"},
                 "levelHeader": {"ref": "level_header"}}
    return tween_window("LevelWindow", "level_window", component, content, "level_panel")


def top_bar():
    coin = icon("coin", rect(10, 10, 40, 40))
    count = node("Count", [rect(58, 6, 120, 48), text("0", 26, WHITE, 3, ref="coins_text"), outline(1.5)])
    counter = framed("Coins", 16, 16, 190, 60, NIGHT, [coin, count], ref="coins_object",
                     extra=[{"type": "UIResourceCounter", "id": "coins_counter", "resourceType": "Coin",
                             "counter": {"ref": "coins_text"}}])
    return node("TopBar", [top(92), {"type": "TopBar", "id": "top_bar", "coinsCounter": {"ref": "coins_counter"}}],
                [counter], ref="top_bar_object", active=False)


def quit_window():
    w, h = 420, 280
    yes = button("YesButton", 30, 170, 170, 76, RED, "yes", "quit_yes", calls=[call("quit_window", "Confirm")],
                 icon_name="check")
    no = button("NoButton", w - 200, 170, 170, 76, GREEN, "no", "quit_no", calls=[call("quit_window", "Cancel")],
                icon_name="back")
    body = node("Question", [rect(20, 40, w - 40, 110), text("quit_level", 30, INK), localized("quit_level")])
    return tween_window("QuitWindow", "quit_window", {"type": "UIConfirmationWindow"},
                        panel(w, h, [body, yes, no], "quit_panel"), "quit_panel")


def dialog_screen():
    w, h = 500, 220
    label = node("Text", [rect(24, 24, w - 48, h - 60), text("", 24, INK, UPPER_LEFT, bold=False),
                          localized("", ref="dialog_label", upper=False),
                          {"type": "TypeWritterTextEffect", "id": "dialog_typing", "lettersPerSecond": 40}])
    more = node("More", [rect(w - 56, h - 44, 32, 28), text(">>", 24, ORANGE)], ref="dialog_more")
    box = framed("Box", 0, 0, w, h, CREAM, [label, more], rim=4,
                 transform=dict(bottom(h, 40), anchorMin=[0.5, 0], anchorMax=[0.5, 0], sizeDelta=[w, h]))
    screen = {"type": "DialogScreen", "id": "dialog_screen", "dialogLabel": {"ref": "dialog_label"},
              "typeWritterEffect": {"ref": "dialog_typing"}, "nextDialogIndicator": {"ref": "dialog_more"}}
    return node("DialogScreen", [stretch(), image([0, 0, 0, 0.25], raycast=True), screen], [box],
                ref="dialog_object", active=False)


def video_window():
    w, h = 480, 270
    x, y = (WIDTH - w) // 2, (HEIGHT - h) // 2
    picture = node("Picture", [stretch(4, 4, 4, 4), {"type": "RawImage", "id": "video_image", "color": [1, 1, 1, 0],
                                                      "raycastTarget": False}])
    frame = node("Frame", [rect(x - 4, y - 4, w + 8, h + 8), image(RIM)], [picture])
    comps = [dict(stretch(), id="video_root"), {"type": "CanvasGroup", "id": "video_group"},
             {"type": "VideoPlayer", "id": "video_player"},
             {"type": "UIVideoPlayer", "id": "video_window", "openTween": {"ref": "video_open"},
              "closeTween": {"ref": "video_close"}, "videoPlayer": {"ref": "video_player"},
              "image": {"ref": "video_image"}, "fadeSpeed": 4}] + window_tweens("video", "video_root")
    return node("VideoWindow", comps, [node("Dim", [stretch(), image(SHADE, raycast=True)]), frame],
                ref="video_object", active=False)


def loading_window():
    """A night cover with the title and a filling bar, under a black cover that fades."""
    fill = node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                          "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, image(GOLD)], ref="loading_fill")
    bar = node("Progress", [rect(90, 520, 360, 28), image(RIM),
                            {"type": "Slider", "interactable": False, "fillRect": {"ref": "loading_fill"}, "value": 0},
                            {"type": "SliderTween", "id": "loading_progress", "fillSpeed": 2}],
               [node("FillArea", [stretch(4, 4, 4, 4)], [fill])])
    heading = node("Title", [rect(0, 420, WIDTH, 70), text("Loading", 40, WHITE), localized("Loading"), outline(2)])
    content = node("Content", [stretch(), image(NIGHT, raycast=True)], [heading, bar], ref="loading_content")
    cover = node("Cover", [stretch(), dict(image([0, 0, 0, 0], raycast=True), id="loading_cover")])
    fades = [{"type": "UITweenAnimation", "id": "loading_in", "graphics": [{"ref": "loading_cover"}],
              "overrideAlpha": True, "alphaAnimation": curve("CoverIn")},
             {"type": "UITweenAnimation", "id": "loading_out", "graphics": [{"ref": "loading_cover"}],
              "overrideAlpha": True, "alphaAnimation": curve("CoverOut")}]
    return node("LoadingWindow", [stretch(), {"type": "LoadingWindow", "id": "loading_window",
                                              "contentRoot": {"ref": "loading_content"},
                                              "fadeInTween": {"ref": "loading_in"},
                                              "fadeOutTween": {"ref": "loading_out"},
                                              "progressBar": {"ref": "loading_progress"}}] + fades,
                [content, cover], ref="loading_object", active=False)


def splash_screen():
    """The start-up cover: the sky, a big knife and the game's name; active from the start."""
    knife = icon("knife", centered(320, 320, -20))
    name = node("Name", [rect(0, 170, WIDTH, 90), text("KNIFE", 76, WHITE), outline(3)])
    hint = node("Hint", [rect(0, 820, WIDTH, 50), text("Loading", 26, WHITE), localized("Loading"), outline(1.5)])
    return node("Splash", [stretch(), image(SKY, raycast=True), {"type": "SplashScreen", "id": "splash"}],
                [name, knife, hint], ref="splash_object")


def consent_window():
    w, h = 460, 420
    body = node("Text", [rect(28, 96, w - 56, 180),
                         text("AcceptPolicy", 24, INK, MIDDLE_CENTER, bold=False, ref="consent_text", kind="TextWithLinks",
                              raycast=True),
                         localized("AcceptPolicy", upper=False)])
    accept = framed("AcceptButton", 60, 300, w - 120, 84, GREEN,
                    [caption("accept", 30), icon("check", rect(14, 17, 50, 50))], ref="consent_accept",
                    extra=[{"type": "Button", "id": "consent_accept_button", "targetGraphic": {"ref": "consent_accept"}}])
    content = panel(w, h, [title("privacy", w, 24, 36), body, accept], "consent_panel")
    component = {"type": "AcceptGDPRWindow", "textWithLinks": {"ref": "consent_text"},
                 "acceptButton": {"ref": "consent_accept_button"}}
    return tween_window("ConsentWindow", "consent", component, content, "consent_panel")


def templated(path, component_type, ref, overrides=None):
    """A window from its template, closed at the start."""
    c = {"type": component_type, "id": ref}
    c.update(overrides or {})
    return {"template": path, "active": False, "components": [c]}


def ui_root():
    controller = {"type": "UIController", "id": "ui_controller",
                  "splashScreen": {"ref": "splash"}, "mainScreen": {"ref": "main_menu"},
                  "topBar": {"ref": "top_bar"}, "roadMapScreen": {"ref": "road_map"},
                  "characterSelectionScreen": {"ref": "character_selection"},
                  "loadingWindow": {"ref": "loading_window"}, "acceptGdprWindow": {"ref": "consent"},
                  "quitWindow": {"ref": "quit_window"}, "dialogScreen": {"ref": "dialog_screen"},
                  "videoPlayerWindow": {"ref": "video_window"},
                  "cheatsWindowResource": {"asset": FOLDER + "/CheatsWindowResource"},
                  "saveResolveWindowResource": {"asset": FOLDER + "/SaveResolveWindowResource"}}
    canvas = [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
               "anchoredPosition": [0, 0], "sizeDelta": [WIDTH, HEIGHT]},
              {"type": "Canvas"},
              {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [WIDTH, HEIGHT],
               "matchWidthOrHeight": 0.5},
              {"type": "GraphicRaycaster"}, controller]
    settings = templated("templates/settings/SettingsScreen", "SettingsScreen", "settings",
                         {"languageScreen": {"ref": "languages"}})
    languages = templated("templates/settings/LanguageScreen", "LanguageScreen", "languages")
    selection = templated("templates/knifeselection/CharacterSelectionScreen", "CharacterSelectionScreen",
                          "character_selection")
    # Later children draw above earlier ones: the map's windows, the menus, the in-level windows,
    # the covers, and the consent window over the splash that waits for it.
    children = [road_map_screen(), road_map_overlay(), road_map_play_screen(), main_menu(), top_bar(), selection,
                level_window(), settings, languages, quit_window(), dialog_screen(), video_window(),
                loading_window(), splash_screen(), consent_window()]
    return node("UI", canvas, children)


def cheats_window():
    """The developer's menu: its own canvas at the scene's top level, a title and a close button."""
    w, h = 420, 300
    close = close_button("cheats", "cheats_closer", w)
    note = node("Note", [rect(24, 100, w - 48, 160), text("cheats_note", 22, INK, bold=False),
                         localized("cheats_note", upper=False)])
    content = panel(w, h, [title("cheats", w, 24, 36), note, close], "cheats_panel")
    window = tween_window("CheatsWindow", "cheats", {"type": "UITweenWindow"}, content, "cheats_panel")
    window["active"] = False
    window["components"] = [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                             "anchoredPosition": [0, 0], "sizeDelta": [WIDTH, HEIGHT]},
                            {"type": "Canvas", "sortingOrder": 10},
                            {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [WIDTH, HEIGHT],
                             "matchWidthOrHeight": 0.5},
                            {"type": "GraphicRaycaster"}] + window["components"][1:]
    return window


def resource(path):
    return {"type": "ScriptableResource", "path": path}


# ---------------------------------------------------------------- the main scene

def main_scene(existing):
    roots = [r for r in existing["roots"] if r.get("name") not in ("UI", "EventSystem")]
    for r in roots:
        if r.get("name") == "Managers":
            r["components"] = [c for c in r["components"] if c.get("type") != "UIController"]
    return {"roots": roots + [{"name": "EventSystem", "components": [{"type": "EventSystem"}]}, ui_root()]}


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
    write(os.path.join(root, FOLDER, "CheatsWindow.json"), cheats_window())
    write(os.path.join(root, FOLDER, "CheatsWindowResource.json"), resource(FOLDER + "/CheatsWindow"))
    write(os.path.join(root, FOLDER, "SaveResolveWindowResource.json"), resource("templates/settings/SaveResolveWindow"))
    scene_path = os.path.join(root, "scenes", "Main.scene.json")
    with open(scene_path, encoding="utf-8") as f:
        existing = json.load(f)
    write(scene_path, main_scene(existing))


if __name__ == "__main__":
    main()
