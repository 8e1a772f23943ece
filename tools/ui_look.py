"""What the interface generators share: the palette of the game's screens and the JSON layout
of the files they write (short arrays and objects kept on one line, so diffs stay readable)."""
import json

# A soft blue background, cream panels with a dark rim, bold dark titles, bright controls.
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
RED = [0.90, 0.25, 0.22, 1]
GOLD = [0.98, 0.80, 0.20, 1]
SHADE = [0.05, 0.04, 0.08, 0.55]
NIGHT = [0.16, 0.12, 0.26, 1]
GRASS = [0.42, 0.70, 0.36, 1]

# Icons (tools/make_icons.py): a bold dark outline around one bright fill, drawn on a 128 square.
ICON_OUTLINE = INK
ICON_LIGHT = WHITE
ICON_PLAY = GREEN
ICON_GOLD = GOLD
ICON_GEM = PURPLE
ICON_ENERGY = ORANGE
ICON_STEEL = [0.82, 0.86, 0.90, 1]
ICON_WOOD = [0.62, 0.38, 0.20, 1]
ICON_BLUE = BLUE
ICON_RED = RED
ICON_PAPER = CREAM


def dumps(value, indent=0, width=110, ensure_ascii=True):
    """JSON with short arrays and objects kept on one line."""
    flat = json.dumps(value, separators=(", ", ": "), ensure_ascii=ensure_ascii)
    if len(flat) + indent <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 1, width, ensure_ascii) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1 + len(json.dumps(k)) + 2, width, ensure_ascii)
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
