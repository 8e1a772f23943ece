#!/usr/bin/env python3
"""Writes the interface's icons, assets/icons/<name>.svg: simple, bold shapes with a dark
outline and one bright fill from the shared palette (ui_look.py), on a 128x128 square.

    python3 tools/make_icons.py [--assets DIR]

Images name them as sprites ({"asset": "icons/play.svg"}); the engine reads SVG through
SDL2_image, which draws a plain subset: paths, polygons, circles, rectangles, strokes.
"""
import argparse
import math
import os

from ui_look import (ICON_OUTLINE, ICON_LIGHT, ICON_PLAY, ICON_GOLD, ICON_GEM, ICON_ENERGY, ICON_STEEL,
                     ICON_WOOD, ICON_BLUE, ICON_RED, ICON_PAPER)

SIZE = 128
EDGE = 8  # outline width


def hex_colour(c):
    return "#" + "".join("%02x" % round(v * 255) for v in c[:3])


INK = hex_colour(ICON_OUTLINE)


def outlined(fill):
    return 'fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (hex_colour(fill), INK, EDGE)


def polygon(points, fill):
    pts = " ".join("%g,%g" % (round(x, 2), round(y, 2)) for x, y in points)
    return '<polygon points="%s" %s/>' % (pts, outlined(fill))


def circle(cx, cy, r, fill):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, outlined(fill))


def box(x, y, w, h, fill, radius=6):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, radius, outlined(fill))


def line(points, colour, width):
    d = "M " + " L ".join("%g %g" % p for p in points)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, colour, width))


def stroke(points, fill, width=16):
    """A thick line in `fill` with the outline around it."""
    return line(points, INK, width + 2 * EDGE) + line(points, hex_colour(fill), width)


def arc(cx, cy, r, a0, a1, colour, width):
    """An open arc from angle a0 to a1 (degrees, y down)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) > 180 else 0
    d = "M %g %g A %g %g 0 %d 1 %g %g" % (round(x0, 2), round(y0, 2), r, r, large, round(x1, 2), round(y1, 2))
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (d, colour, width)


def thick_arc(cx, cy, r, a0, a1, fill, width=12):
    return arc(cx, cy, r, a0, a1, INK, width + 2 * EDGE) + arc(cx, cy, r, a0, a1, hex_colour(fill), width)


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arrow(direction):
    """A fat arrow pointing left (-1) or right (1)."""
    shape = [(16, 64), (62, 18), (62, 44), (112, 44), (112, 84), (62, 84), (62, 110)]
    if direction > 0:
        shape = [(SIZE - x, y) for x, y in shape]
    return [polygon(shape, ICON_LIGHT)]


def play():
    return [polygon([(36, 16), (112, 64), (36, 112)], ICON_LIGHT)]


def settings():
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5 - 11.25)
        r = 56 if i % 2 == 0 else 42
        for da in (-5.6, 5.6):
            teeth.append((64 + r * math.cos(a + math.radians(da)), 64 + r * math.sin(a + math.radians(da))))
    return [polygon(teeth, ICON_STEEL), circle(64, 64, 16, ICON_OUTLINE)]


def back():
    return [thick_arc(64, 72, 34, -90, 100, ICON_LIGHT, 16), polygon([(20, 38), (62, 10), (62, 66)], ICON_LIGHT)]


def close():
    return [stroke([(30, 30), (98, 98)], ICON_RED, 20), stroke([(98, 30), (30, 98)], ICON_RED, 20)]


def coin():
    return [circle(64, 64, 52, ICON_GOLD), circle(64, 64, 34, ICON_GOLD),
            line([(64, 46), (64, 82)], INK, 10)]


def gem():
    return [polygon([(38, 20), (90, 20), (116, 48), (64, 112), (12, 48)], ICON_GEM),
            line([(12, 48), (116, 48)], INK, 6), line([(44, 48), (64, 112), (84, 48)], INK, 6),
            line([(38, 20), (44, 48), (64, 20), (84, 48), (90, 20)], INK, 6)]


def energy():
    return [polygon([(74, 8), (24, 72), (58, 72), (48, 120), (104, 52), (68, 52), (84, 8)], ICON_ENERGY)]


def lock():
    return [thick_arc(64, 52, 26, 180, 360, ICON_STEEL, 12), line([(38, 52), (38, 60)], INK, 28),
            line([(90, 52), (90, 60)], INK, 28), line([(38, 52), (38, 60)], hex_colour(ICON_STEEL), 12),
            line([(90, 52), (90, 60)], hex_colour(ICON_STEEL), 12),
            box(18, 58, 92, 60, ICON_GOLD, 10), circle(64, 82, 8, ICON_OUTLINE), line([(64, 86), (64, 100)], INK, 8)]


def star():
    return [polygon(star_points(64, 68, 58, 26), ICON_GOLD)]


def map_icon():
    return [polygon([(10, 28), (46, 14), (82, 28), (118, 14), (118, 100), (82, 114), (46, 100), (10, 114)],
                    ICON_PAPER),
            line([(46, 14), (46, 100)], INK, 6), line([(82, 28), (82, 114)], INK, 6),
            line([(24, 88), (40, 66), (62, 74), (80, 50), (100, 40)], hex_colour(ICON_RED), 6)]


def knife():
    return [polygon([(12, 116), (64, 44), (84, 64)], ICON_STEEL),
            stroke([(86, 42), (114, 14)], ICON_WOOD, 16), stroke([(58, 42), (86, 70)], ICON_GOLD, 8)]


def store():
    return [box(18, 44, 92, 72, ICON_ENERGY, 10), thick_arc(64, 46, 22, 180, 360, ICON_LIGHT, 8)]


def speaker():
    return polygon([(14, 48), (38, 48), (66, 22), (66, 106), (38, 80), (14, 80)], ICON_LIGHT)


def sound():
    return [speaker(), thick_arc(70, 64, 22, -45, 45, ICON_LIGHT, 8), thick_arc(70, 64, 42, -45, 45, ICON_LIGHT, 8)]


def music():
    return [line([(50, 94), (50, 24), (106, 14), (106, 84)], INK, 26),
            line([(50, 94), (50, 24), (106, 14), (106, 84)], hex_colour(ICON_BLUE), 10),
            circle(36, 96, 18, ICON_BLUE), circle(92, 86, 18, ICON_BLUE)]


def vibration():
    return [box(40, 14, 48, 100, ICON_STEEL, 10), box(50, 28, 28, 62, ICON_BLUE, 3),
            line([(24, 40), (14, 52), (24, 64), (14, 76), (24, 88)], INK, 8),
            line([(104, 40), (114, 52), (104, 64), (114, 76), (104, 88)], INK, 8)]


def language():
    return [circle(64, 64, 52, ICON_BLUE),
            '<ellipse cx="64" cy="64" rx="22" ry="52" fill="none" stroke="%s" stroke-width="7"/>' % INK,
            line([(12, 64), (116, 64)], INK, 7), line([(22, 38), (106, 38)], INK, 7), line([(22, 90), (106, 90)], INK, 7)]


def mail():
    return [box(10, 26, 108, 76, ICON_PAPER, 8), line([(14, 32), (64, 72), (114, 32)], INK, 8)]


def cloud():
    puffs = [box(16, 66, 102, 40, ICON_LIGHT, 20), circle(44, 70, 28, ICON_LIGHT), circle(72, 56, 34, ICON_LIGHT),
             circle(96, 76, 22, ICON_LIGHT)]
    # The same shapes again without their outlines hide the outlines inside the cloud.
    return puffs + [p.replace('stroke="%s"' % INK, 'stroke="none"') for p in puffs]


def check():
    return [stroke([(22, 66), (52, 96), (106, 34)], ICON_PLAY, 20)]


ICONS = {
    "play": play, "settings": settings, "back": back, "close": close, "coin": coin, "gem": gem,
    "energy": energy, "lock": lock, "star": star, "map": map_icon, "knife": knife, "store": store,
    "sound": sound, "music": music, "vibration": vibration, "language": language, "mail": mail,
    "cloud": cloud, "check": check, "arrow_left": lambda: arrow(-1), "arrow_right": lambda: arrow(1),
}


def svg(parts):
    body = "\n".join("  " + p for p in parts)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (SIZE, SIZE, SIZE, SIZE, body))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    args = parser.parse_args()
    folder = os.path.join(args.assets, "icons")
    os.makedirs(folder, exist_ok=True)
    for name, draw in ICONS.items():
        with open(os.path.join(folder, name + ".svg"), "w") as out:
            out.write(svg(draw()))
    print("wrote %d icons to %s" % (len(ICONS), folder))


if __name__ == "__main__":
    main()
