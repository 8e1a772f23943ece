#!/usr/bin/env python3
"""Writes the game's level content as JSON under assets/.

    python3 tools/make_levels.py [--assets DIR]

What it writes (and nothing else):
  templates/chunks/<set>/*.json   chunk templates of the generated levels
  templates/pickups/*.json        pooled pickups, the chest and the knife's magnet
  scenes/*Level*.scene.json       one level scene per rule set
  materials/levels/Backdrop*.json the locations' backdrops
  tuning/levels/<set>.json        the level sets (keeps every other field and the ids)
  tuning/economy/Resources.json   only the `physicalPrafab` of the resource records

Geometry, in world units (the knife is about 1.2 long; a flat hop of about 3 units
sticks): every chunk is CHUNK_LENGTH long and joins its neighbours at floor height 0.
It starts with a wooden start platform on [0, 2] and ends with its end platform on
[L - 2, L] (checkpoint, or the finish on the level's last chunk); between them lie
the chunk's own platforms, 2 to 4 units apart. Nothing but the start platform stands
in x < 2.5 and nothing but the end platform in x > L - 2.5, so any chunk can follow
any other. Every wooden platform carries a pivot on top (its centre unless something
stands there): a knife that misses is put back there, upright.

The automatic thrower's training data (tuning/bot/Jungle.json) is computed from these
shapes by the train-bot tool (tools/bot_train); run it again after changing a chunk or
the kill level.
"""
import argparse
import copy
import json
import os
import sys

from ui_look import dumps

CHUNK_LENGTH = 12.0
CONFINER_BOTTOM = -4.0
CONFINER_TOP = 10.0
PLATFORM_DEPTH = 1.0

# Tuning assets used by the content (existing files).
WOOD = "tuning/materials/Wood"
METAL = "tuning/materials/Metal"
SPIKES = "tuning/materials/Spikes"
CAMERA = "tuning/camera/Default"

# ConditionType of DifficultyLevelActivator.
EQUAL, NOT_EQUAL, LESS, LESS_OR_EQUAL, GREATER, GREATER_OR_EQUAL = range(6)

# Render materials per location (existing files).
LOOKS = {
    "jungle": {"wood": "materials/demo/Wood", "top": "materials/demo/Green", "metal": "materials/sandbox/Metal",
               "spikes": "materials/sandbox/Spikes", "target": "materials/sandbox/Target",
               "flag": "materials/demo/Red", "pole": "materials/knives/Handle"},
    # The same colour for the same behaviour everywhere: the mines differ by their dark
    # timber tops, their blue flags and their shapes, not by what wood or metal looks like.
    "mines": {"wood": "materials/sandbox/Platform", "top": "materials/knives/Handle",
              "metal": "materials/sandbox/Metal", "spikes": "materials/sandbox/Spikes",
              "target": "materials/sandbox/Target", "flag": "materials/demo/Blue", "pole": "materials/knives/Steel"},
}
LOOKS["tutorial"] = LOOKS["jungle"]
CRATE_BAND = "materials/knives/Handle"


def audio_id(name):
    """The middleware id of a sound name: 32-bit FNV-1 of the lower-cased name."""
    h = 0x811C9DC5
    for ch in name.lower().encode("ascii"):
        h = (h * 0x01000193) & 0xFFFFFFFF
        h ^= ch
    return h


def r(v):
    """Rounds for stable, readable output."""
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def vec(*values):
    return [r(v) for v in values]


def asset(path):
    return {"asset": path}


def ref(ident):
    return {"ref": ident}


# ---------------------------------------------------------------- scene nodes

def node(name, position=None, components=None, children=None, ident=None, active=None, layer=None):
    n = {"name": name}
    if ident:
        n["id"] = ident
    if active is not None:
        n["active"] = active
    if layer is not None:
        n["layer"] = layer
    if position is not None:
        n["transform"] = {"position": vec(*position)}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def box_visual(size, material):
    """The components that draw a box."""
    return [{"type": "MeshFilter", "mesh": {"primitive": "Box", "size": vec(*size)}},
            {"type": "MeshRenderer", "materials": [asset(material)]}]


def solid_box(name, center, size, surface, look, material_key, pivot=None, ident=None, collision_id=None,
              extra=None, children=None, active=None):
    """A static box the knife meets: collider, look and knife-contact receiver."""
    comps = [{"type": "BoxCollider", "size": vec(size[0], size[1], PLATFORM_DEPTH)}]
    comps += box_visual((size[0], size[1], PLATFORM_DEPTH), look[material_key])
    receiver = {"type": "CollisionObject", "collisionMaterial": asset(surface)}
    if collision_id:
        receiver["id"] = collision_id
    comps.append(receiver)
    if pivot is not None:
        # Where a knife that missed is put back: on top, upright (pivot: x from the centre).
        comps.append({"type": "CustomPivot", "localPosition": vec(pivot, size[1] / 2, 0), "rotation": 0})
    if extra:
        comps += extra
    return node(name, (center[0], center[1], 0), comps, children, ident=ident, active=active)


def wood(name, x0, x1, top, look, height=1.0, pivot_x=None, **kw):
    """A wooden platform the knife sticks into; pivot_x (world x) moves its respawn point off
    the centre, away from whatever stands on it."""
    kids = kw.pop("children", None) or []
    # A thin grass strip on top, for the look only.
    kids = [node("Top", (0, height / 2 - 0.05, 0), box_visual((x1 - x0, 0.12, PLATFORM_DEPTH + 0.02),
                                                               look["top"]))] + kids
    centre = (x0 + x1) / 2
    pivot = 0.0 if pivot_x is None else pivot_x - centre
    return solid_box(name, (centre, top - height / 2), (x1 - x0, height), WOOD, look, "wood",
                     pivot=pivot, children=kids, **kw)


def metal(name, x0, x1, top, height, look, **kw):
    return solid_box(name, ((x0 + x1) / 2, top - height / 2), (x1 - x0, height), METAL, look, "metal", **kw)


def spikes(name, x0, x1, top, look, height=0.6, **kw):
    """A strip of spikes that hurts the knife (damaging collision material)."""
    width = x1 - x0
    teeth = max(1, int(round(width / 0.4)))
    step = width / teeth
    outline = [[r(-width / 2), r(-height / 2)], [r(width / 2), r(-height / 2)]]
    for i in range(teeth, 0, -1):
        right = -width / 2 + i * step
        outline.append([r(right), r(-height / 2 + height * 0.35)])
        outline.append([r(right - step / 2), r(height / 2)])
    outline.append([r(-width / 2), r(-height / 2 + height * 0.35)])
    comps = [
        {"type": "BoxCollider", "size": vec(width, height, PLATFORM_DEPTH)},
        {"type": "MeshFilter", "mesh": {"primitive": "ExtrudedPolygon", "points": outline, "depth": PLATFORM_DEPTH}},
        {"type": "MeshRenderer", "materials": [asset(look["spikes"])]},
        {"type": "CollisionObject", "collisionMaterial": asset(SPIKES)},
    ]
    return node(name, ((x0 + x1) / 2, top - height / 2, 0), comps, **kw)


def activator(name, condition, difficulty, children, position=(0, 0, 0)):
    """A group switched on only when the chunk's difficulty satisfies the condition."""
    comps = [{"type": "DifficultyLevelActivator", "condition": condition, "difficulty": difficulty}]
    return node(name, position, comps, children)


def spawner(name, x, y, types, radius=0.35, counts=None):
    """Pickups of the listed types; the level generator sets the counts from the level's
    budget, and the spawner places them when it starts."""
    ident = name[0].lower() + name[1:]
    counts = counts or {}
    comps = [
        {"type": "ResourcesSpawner", "id": ident, "spawnRadius": r(radius), "spawnOffset": vec(0, 0),
         "zeroZ": True, "spawnData": [{"resourceType": t, "count": counts.get(t, 0)} for t in types]},
        {"type": "MonoBehaviourEventTrigger", "delegates": [{"eventId": 0, "callback": {"calls": [
            {"target": ref(ident), "method": "Spawn", "argument": {"type": "Bool", "boolValue": False}}]}}]},
    ]
    return node(name, (x, y, 0), comps)


def crate(name, x, top, look, size=0.6, ident=None):
    """A wooden crate standing on a platform: the knife sticks in it, and two hits of the
    starting knife break it into planks that fly apart and vanish."""
    key = ident or (name[0].lower() + name[1:])
    half = size / 2
    # Four planks fill the crate's outline; they stay hidden and inert until it breaks.
    planks = []
    for i, (dx, dy, w, h) in enumerate([(-half / 2, half / 2, half, half), (half / 2, half / 2, half, half),
                                        (-half / 2, -half / 2, half, half), (half / 2, -half / 2, half, half)]):
        planks.append(node("Plank%d" % (i + 1), (dx, dy, 0), [
            {"type": "BoxCollider", "size": vec(w * 0.9, h * 0.9, size * 0.9)},
            {"type": "MeshFilter", "mesh": {"primitive": "Box", "size": vec(w * 0.9, h * 0.9, size * 0.9)}},
            {"type": "MeshRenderer", "materials": [asset(look["wood"])]},
            # A body of its own once it breaks, flying free of the crate in the play plane.
            {"type": "DestructableObjectPart", "id": "%sPart%d" % (key, i + 1), "freezeZ": True,
             "changeTransform": True, "hasLifeTime": True, "lifeTime": 1.5},
        ]))
    comps = [
        {"type": "BoxCollider", "id": key + "Collider", "size": vec(size, size, PLATFORM_DEPTH)},
        {"type": "RigidBody", "id": key + "Body", "isKinematic": True, "useGravity": False, "mass": 1},
        {"type": "CollisionObject", "collisionMaterial": asset(WOOD)},
        {"type": "DestructableObject", "m_maxHealth": 20, "damageTypeFilter": 2,
         "rigidbody": ref(key + "Body"), "colliders": [ref(key + "Collider")],
         "parts": [ref("%sPart%d" % (key, i + 1)) for i in range(len(planks))],
         "meshRenderer": ref(key + "Mesh"), "destructionForce": 3, "destructionForceRaduis": 1,
         "deathTime": 2},
    ]
    body = node("Body", components=[
        {"type": "MeshFilter", "mesh": {"primitive": "Box", "size": vec(size, size, PLATFORM_DEPTH)}},
        {"type": "MeshRenderer", "id": key + "Mesh", "materials": [asset(look["wood"])]},
    ], children=[
        # Dark bands across the faces read as a crate, not as another platform.
        node("Band1", (0, size * 0.3, 0), box_visual((size + 0.02, size * 0.12, PLATFORM_DEPTH + 0.02), CRATE_BAND)),
        node("Band2", (0, -size * 0.3, 0), box_visual((size + 0.02, size * 0.12, PLATFORM_DEPTH + 0.02), CRATE_BAND)),
    ])
    return node(name, (x, top + half, 0), comps, [body] + planks)


def C(name, x, top, **kw):
    return lambda look: crate(name, x, top, look, **kw)


def chest(name, x, top):
    return {"template": "templates/pickups/Chest", "name": name, "transform": {"position": vec(x, top + 0.4, 0)}}


# ---------------------------------------------------------------- chunks

class ChunkDesign:
    """One chunk: its own parts between the common start and end platforms."""

    def __init__(self, name, grade, parts, coins, bonus=None, chest_at=None):
        self.name = name
        self.grade = grade          # how hard it is at difficulty 0, for the tutorial pick
        self.parts = parts          # list of callables (look) -> node
        self.coins = coins          # [(x, y)] coin spawners
        self.bonus = bonus or []    # [(x, y)] spawners of the crafting material and gems
        self.chest_at = chest_at    # (x, top) of a chest, or None


def end_platform(look):
    """The chunk's right end: checkpoint flag, or the finish with its target board."""
    x0, x1 = CHUNK_LENGTH - 2, CHUNK_LENGTH
    flag = [
        node("Pole", (0.6, 0.9, 0.3), box_visual((0.06, 1.8, 0.06), look["pole"])),
        node("Flag", (0.85, 1.6, 0.3), box_visual((0.45, 0.3, 0.04), look["flag"])),
    ]
    checkpoint = node("Checkpoint", (0, 0.5, 0), [
        {"type": "CheckpointPlatform"},
        # The trigger the knife passes through when it lands on the end platform.
        {"type": "BoxCollider", "isTrigger": True, "center": vec(0, 1.25, 0), "size": vec(2, 2.5, 1)},
    ], flag, ident="checkpoint")
    board = solid_box("FinishTarget", (0.8, 1.25), (0.4, 2.5), WOOD, look, "target")
    finish = node("Finish", (0, 0.5, 0), [
        # A knife stuck on the end platform or in the board wins.
        {"type": "FinishArea", "id": "finishArea", "size": vec(2.4, 3.5), "offset": vec(0, 1.25)},
        {"type": "LevelFinishPlatform", "collisionObject": ref("endSurface"), "stuckArea": ref("finishArea")},
    ], [board], ident="finish")
    end = wood("EndPlatform", x0, x1, 0, look, collision_id="endSurface",
               extra=[{"type": "ChunkEndPlatform", "checkpointObject": ref("checkpoint"),
                       "finishObject": ref("finish")}],
               children=[checkpoint, finish])
    return end


def build_chunk(design, look):
    L = CHUNK_LENGTH
    children = [
        node("StartPoint", (1, 0, 0), ident="start"),
        wood("StartPlatform", 0, 2, 0, look),
    ]
    for make in design.parts:
        children.append(make(look))
    for i, (x, y) in enumerate(design.coins):
        children.append(spawner("Coins%d" % (i + 1), x, y, ["Coin", "Gem"]))
    for i, (x, y) in enumerate(design.bonus):
        children.append(spawner("Bonus%d" % (i + 1), x, y, ["Wood_1", "Gem"], radius=0.2))
    if design.chest_at:
        children.append(chest("Chest", *design.chest_at))
    children.append(end_platform(look))
    return {
        "name": design.name,
        "components": [
            {"type": "LevelChunk", "startPoint": ref("start"), "leftAnchor": vec(0, 0),
             "rightAnchor": vec(L, 0)},
            # The thrower's records of the chunk are its own, in its space.
            {"type": "BotTrainFrame"},
            # The chunk's share of the camera's play area.
            {"type": "BoxCollider2D", "offset": vec(L / 2, (CONFINER_BOTTOM + CONFINER_TOP) / 2),
             "size": vec(L, CONFINER_TOP - CONFINER_BOTTOM)},
        ],
        "children": children,
    }


def W(name, x0, x1, top, **kw):
    return lambda look: wood(name, x0, x1, top, look, **kw)


def M(name, x0, x1, top, height, **kw):
    return lambda look: metal(name, x0, x1, top, height, look, **kw)


def S(name, x0, x1, top, **kw):
    return lambda look: spikes(name, x0, x1, top, look, **kw)


def When(name, condition, difficulty, *parts):
    return lambda look: activator(name, condition, difficulty, [p(look) for p in parts])


CHUNKS = [
    ChunkDesign("Chunk01_Meadow", 0, [
        W("Platform1", 3.5, 6.0, 0),
        W("Platform2", 7.0, 9.2, 0.5),
        When("Hard", GREATER_OR_EQUAL, 4, M("Crate", 5.4, 6.0, 0.8, 0.8)),
    ], coins=[(2.9, 1.4), (6.5, 1.9), (9.6, 1.6)]),
    ChunkDesign("Chunk02_Steps", 1, [
        W("Step1", 3.0, 4.6, 1.0),
        W("Step2", 5.6, 7.2, 2.0),
        W("Step3", 8.0, 9.4, 1.0),
        When("PitSpikes", GREATER_OR_EQUAL, 3, S("Spikes1", 2.5, 9.5, -2.4)),
    ], coins=[(3.8, 2.6), (6.4, 3.6), (8.7, 2.6)], bonus=[(5.1, 3.4)]),
    ChunkDesign("Chunk03_Logs", 1, [
        W("Log1", 3.2, 5.4, 0.6, pivot_x=3.9),
        W("Log2", 6.4, 8.0, 0.0),
        W("Log3", 8.6, 9.4, 0.8),
        When("Easy", LESS, 2, W("Helper", 5.4, 6.4, -0.6)),
        When("Hard", GREATER_OR_EQUAL, 3, S("Spikes1", 5.4, 6.4, -1.6), M("Stump", 7.5, 8.0, 0.7, 0.7)),
    ], coins=[(4.3, 1.8), (7.2, 1.4)], chest_at=(4.9, 0.6)),
    ChunkDesign("Chunk04_Crates", 2, [
        W("Shelf1", 3.0, 5.0, 0.5, pivot_x=3.6),
        C("BreakableCrate", 4.6, 0.5),
        W("Shelf2", 6.0, 8.0, 0.0),
        M("Crate", 7.3, 8.0, 0.8, 0.8),
        W("Shelf3", 8.5, 9.5, 1.0),
        When("Ceiling", GREATER_OR_EQUAL, 3, M("Ceiling", 3.5, 7.5, 5.0, 0.5)),
    ], coins=[(4.0, 1.7), (6.8, 1.5), (9.0, 2.3)], bonus=[(5.5, 2.6)]),
    ChunkDesign("Chunk05_SpikePit", 2, [
        W("Edge1", 3.0, 4.6, 0.0),
        W("Edge2", 7.4, 9.4, 0.5),
        When("Easy", LESS_OR_EQUAL, 2, W("Raft", 5.2, 6.6, -0.4)),
        When("Spikes", GREATER_OR_EQUAL, 1, S("PitSpikes", 4.6, 7.4, -2.5)),
    ], coins=[(5.9, 1.6), (8.4, 1.7)]),
    ChunkDesign("Chunk06_Pillars", 3, [
        W("Pillar1", 3.4, 4.4, 1.0, height=3.0),
        W("Pillar2", 5.8, 6.8, 0.2, height=2.2),
        W("Pillar3", 8.2, 9.2, 1.4, height=3.4),
        When("FloorSpikes", GREATER_OR_EQUAL, 2, S("Spikes1", 2.5, 9.5, -2.8)),
    ], coins=[(3.9, 2.2), (6.3, 1.6), (8.7, 2.7)], bonus=[(7.5, 3.0)]),
    ChunkDesign("Chunk07_Canopy", 3, [
        W("Branch1", 3.0, 4.4, 1.2),
        W("Branch2", 5.4, 6.8, 2.4, pivot_x=5.75),
        W("Branch3", 7.8, 9.4, 1.2),
        M("Trunk", 6.9, 7.5, 0.9, 0.9),
        When("Thorns", GREATER_OR_EQUAL, 4, S("Thorns1", 2.5, 9.5, -2.4)),
        When("Easy", LESS, 3, W("BranchTip", 4.7, 5.4, 2.4)),
    ], coins=[(3.7, 2.4), (6.1, 3.6), (8.6, 2.4)], chest_at=(6.35, 2.4)),
    ChunkDesign("Chunk08_Gauntlet", 4, [
        W("Rock1", 3.0, 4.2, 0.5),
        W("Rock2", 5.2, 6.4, 1.5),
        W("Rock3", 7.4, 8.6, 0.8),
        M("Blade", 6.6, 7.0, 4.6, 1.0),
        When("Spikes", GREATER_OR_EQUAL, 2, S("PitSpikes", 2.5, 9.5, -2.6)),
        When("Hard", GREATER_OR_EQUAL, 5, M("Guard", 8.2, 8.6, 1.6, 0.8)),
    ], coins=[(3.6, 1.7), (5.8, 2.7), (8.0, 2.0)], bonus=[(9.3, 1.8)]),
]

# The mines have shapes of their own: low galleries under timber roofs, shafts that drop
# and climb, props and ore veins of metal between the planks, rails with a cart on them.
MINE_CHUNKS = [
    ChunkDesign("Mine01_Adit", 0, [
        W("Plank1", 3.2, 5.0, 0.3),
        W("Plank2", 6.2, 8.0, 0.8, pivot_x=6.8),
        C("OreCrate", 7.6, 0.8),
        When("Roof", GREATER_OR_EQUAL, 3, M("Roof", 3.0, 8.0, 4.4, 0.4)),
    ], coins=[(4.1, 1.5), (7.1, 2.0)]),
    ChunkDesign("Mine02_Shaft", 1, [
        W("Ledge1", 3.0, 4.4, -0.8),
        W("Ledge2", 5.4, 6.8, 0.4),
        W("Ledge3", 7.8, 9.4, 1.2),
        When("ShaftSpikes", GREATER_OR_EQUAL, 2, S("ShaftSpikes", 2.5, 9.5, -2.8)),
    ], coins=[(3.7, 0.4), (6.1, 1.6), (8.6, 2.4)], bonus=[(4.9, 2.0)]),
    ChunkDesign("Mine03_Rails", 1, [
        W("Rail1", 3.0, 6.0, -0.3, pivot_x=3.6),
        M("Cart", 4.8, 5.6, 0.4, 0.7),
        W("Rail2", 7.0, 9.4, 0.3),
        When("Easy", LESS, 2, W("Sleeper", 6.0, 7.0, -0.9)),
    ], coins=[(4.0, 0.9), (8.2, 1.5)], chest_at=(6.6, 0.3)),
    ChunkDesign("Mine04_Props", 2, [
        W("Prop1", 3.4, 4.6, 1.4, height=3.4),
        W("Prop2", 6.0, 7.4, 0.6, height=2.6),
        W("Prop3", 8.2, 9.4, 1.0, height=3.0),
        When("Crossbeam", GREATER_OR_EQUAL, 3, M("Crossbeam", 3.4, 7.4, 4.8, 0.4)),
    ], coins=[(4.0, 2.6), (6.7, 1.8), (8.8, 2.2)], bonus=[(5.3, 3.2)]),
    ChunkDesign("Mine05_Drop", 2, [
        W("Lip", 3.0, 4.8, 0.8),
        W("Sump", 5.8, 7.2, -0.6),
        W("Step", 8.0, 9.4, 0.2),
        When("Easy", LESS_OR_EQUAL, 2, W("Board", 4.8, 5.8, -1.0)),
        When("Spikes", GREATER_OR_EQUAL, 1, S("DropSpikes", 4.8, 5.8, -2.4)),
    ], coins=[(3.9, 2.0), (6.5, 0.6), (8.7, 1.4)]),
    ChunkDesign("Mine06_OreVein", 3, [
        W("Floor1", 3.0, 4.2, 0.2),
        M("Vein", 4.2, 5.0, 1.6, 1.6),
        W("Floor2", 5.6, 7.0, 1.0),
        W("Floor3", 8.0, 9.4, 0.5),
        When("Spikes", GREATER_OR_EQUAL, 3, S("VeinSpikes", 7.0, 8.0, -2.2)),
    ], coins=[(3.6, 1.4), (6.3, 2.2), (8.7, 1.7)], bonus=[(4.6, 2.4)]),
    ChunkDesign("Mine07_Timbering", 3, [
        W("Stair1", 3.0, 4.4, -0.5),
        W("Stair2", 5.2, 6.6, -1.2),
        W("Stair3", 7.4, 9.0, -0.2),
        When("LowRoof", GREATER_OR_EQUAL, 4, M("LowRoof", 2.5, 9.5, 3.6, 0.4)),
    ], coins=[(3.7, 0.7), (5.9, 0.0), (8.2, 1.0)], chest_at=(4.0, -0.5)),
    ChunkDesign("Mine08_Collapse", 4, [
        W("Rubble1", 3.0, 4.0, 0.6),
        W("Rubble2", 5.0, 6.0, 1.6),
        W("Rubble3", 7.0, 8.0, 0.6),
        # High enough that the arc from the middle heap passes under it.
        M("FallenBeam", 5.9, 6.4, 5.2, 1.0),
        When("Spikes", GREATER_OR_EQUAL, 2, S("CollapseSpikes", 2.5, 9.5, -2.6)),
        When("Hard", GREATER_OR_EQUAL, 5, M("Strut", 7.7, 8.0, 1.2, 0.6)),
    ], coins=[(3.5, 1.8), (5.5, 2.8), (7.5, 1.8)], bonus=[(9.2, 1.6)]),
]

# Chunk sets of the locations; the tutorial takes the jungle's three gentlest.
CHUNK_SETS = {
    "jungle": [c.name for c in CHUNKS],
    "mines": [c.name for c in MINE_CHUNKS],
    "tutorial": [c.name for c in sorted(CHUNKS, key=lambda c: c.grade)[:3]],
}


# ---------------------------------------------------------------- pickups

def pickup(name, resource, material, sound, primitive):
    return {
        "name": name,
        "components": [
            {"type": "PoolableBehaviour", "id": "pooled"},
            # The knife collects it by flying into this trigger.
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.35},
            {"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 0.1},
            {"type": "GatherableResource", "resourceType": resource, "poolableBehaviour": ref("pooled"),
             "pickSound": {"name": sound, "id": audio_id(sound)}},
            {"type": "MagnetableObject", "scaleTransform": ref("model"), "delay": 0.1},
        ],
        "children": [node("Model", components=[{"type": "MeshFilter", "mesh": primitive},
                                               {"type": "MeshRenderer", "materials": [asset(material)]}],
                          ident="model")],
    }


PICKUPS = {
    "Coin": pickup("Coin", "Coin", "materials/knives/Gold", "COIN_ONGATHER",
                   {"primitive": "Sphere", "radius": 0.22, "segments": 16, "rings": 8}),
    "Gem": pickup("Gem", "Gem", "materials/demo/Blue", "RESOURCE_ONGATHER",
                  {"primitive": "Box", "size": [0.3, 0.3, 0.3]}),
    "Wood_1": pickup("Wood_1", "Wood_1", "materials/demo/Wood", "RESOURCE_ONGATHER",
                     {"primitive": "Capsule", "radius": 0.12, "height": 0.5, "segments": 12, "capRings": 4}),
}

CHEST = {
    "name": "Chest",
    "components": [
        {"type": "BoxCollider", "size": [0.9, 0.8, 1]},
        {"type": "CollisionObject", "collisionMaterial": asset(WOOD)},
        # Two hits of the starting knife open it; it pays straight into the wallet.
        {"type": "Chest", "m_maxHealth": 20, "damageTypeFilter": 2, "resourceType": "Coin", "count": 10},
    ],
    "children": [
        node("Body", (0, -0.1, 0), box_visual((0.9, 0.6, 0.9), "materials/sandbox/Platform")),
        node("Lid", (0, 0.3, 0), box_visual((0.95, 0.2, 0.95), "materials/knives/Gold")),
    ],
}

MAGNET = {
    "name": "Magnet",
    "components": [
        {"type": "SphereCollider", "id": "sphere", "isTrigger": True, "radius": 1},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 0.1},
        {"type": "Magnet", "sphereCollider": ref("sphere")},
    ],
}


# ---------------------------------------------------------------- level scenes

MODE_SCENES = {
    # scene name: (mode components on the level root)
    "JungleLevel": [],
    "JungleLivesLevel": [{"type": "LivesModeComponent"}],
    "JungleThrowsLevel": [{"type": "ThrowsCountModeComponent", "initValue": 40}],
    "JungleStuckLevel": [{"type": "StuckCountWinModeComponent", "countToWin": 5}],
    "MinesLevel": [],
    "TutorialLevel": [],
}

KILL_SCENE = "JungleKillLevel"
# The kill level has its own geometry, high above the generated levels' road, so that
# the automatic thrower's recorded places of the two never mix.
KILL_BASE_Y = 40.0
KILL_TARGET_HEALTH = 10
KILL_ROOF_HEIGHT = 4.6  # above the start platform


# Each location's own backdrop, far behind the play layer and soft beside it: a flat colour
# the camera sees past the platforms (no collider: only the look).
BACKDROPS = {
    "Jungle": ("materials/levels/BackdropJungle", [0.16, 0.3, 0.26, 1]),
    "Mines": ("materials/levels/BackdropMines", [0.2, 0.17, 0.15, 1]),
    "Tutorial": ("materials/levels/BackdropTutorial", [0.22, 0.32, 0.42, 1]),
}


def backdrop(scene):
    location = next(k for k in BACKDROPS if scene.startswith(k))
    return node("Backdrop", (30, 3, 12), box_visual((160, 60, 0.1), BACKDROPS[location][0]))


def backdrop_material(color):
    return {"type": "Material", "shader": "Unlit", "color": color}


def chunked_scene(name, modes):
    root = node("Level", components=[
        {"type": "MazeGameMode", "cameraSettings": asset(CAMERA), "startPoint": ref("fallbackStart")},
    ] + modes, children=[
        # Used only when no chunk could be generated.
        node("FallbackStart", (1, 0, 0), ident="fallbackStart"),
        backdrop(name),
    ])
    return {"roots": [root]}


def kill_scene():
    look = LOOKS["jungle"]
    y = KILL_BASE_Y
    # A corridor under a metal roof: each target is a post from the left end of a ledge up to
    # the roof, hit across the gap before it and killed in turn from left to right; once it is
    # gone the ledge behind it is the next landing.
    ledges = [("Ledge1", 3.6, 6.2, 0.5), ("Ledge2", 7.6, 10.2, 1.0), ("Ledge3", 11.6, 14.2, 0.5),
              ("Ledge4", 15.6, 18.2, 1.2), ("Ledge5", 19.6, 22.6, 0.5)]
    roof = y + KILL_ROOF_HEIGHT
    parts = [wood("StartPlatform", 0, 2.5, y, look)]
    parts += [wood(name, x0, x1, y + top, look) for name, x0, x1, top in ledges]
    parts.append(spikes("PitSpikes", 2.5, 22.6, y - 2.6, look))
    parts.append(metal("Roof", -0.5, 23.0, roof + 0.5, 0.5, look))
    targets = [("Target%d" % i, ledges[i][1] + 0.4, y + ledges[i][3]) for i in range(1, len(ledges))]
    target_nodes = []
    for i, (tname, tx, top) in enumerate(targets):
        obj = "targetObject%d" % (i + 1)
        # A killed target disappears, and the knife stuck in it falls.
        hide = {"calls": [{"target": ref(obj), "method": "SetActive",
                           "argument": {"type": "Bool", "boolValue": False}}]}
        height = roof - top
        target_nodes.append(solid_box(tname, (tx, top + height / 2), (0.8, height), WOOD, look, "target", ident=obj, extra=[
            {"type": "DamagableObject", "id": "target%d" % (i + 1), "m_maxHealth": KILL_TARGET_HEALTH,
             "damageTypeFilter": 2},
            {"type": "DamagableObjectEventTrigger", "OnDie": hide},
        ]))
    # No chunks are generated here, so the spawners carry their own counts (the level's
    # budget is left empty: the scene starts its spawners before the level is initialised).
    coins = [spawner("Coins%d" % (i + 1), x, y + dy, ["Coin", "Gem"], counts={"Coin": 2})
             for i, (x, dy) in enumerate([(3.0, 1.6), (6.9, 2.4), (10.9, 2.6), (14.9, 2.4), (18.9, 2.6)])]
    width = 24.0
    root = node("Level", components=[
        {"type": "MazeGameMode", "cameraSettings": asset(CAMERA), "startPoint": ref("start")},
        {"type": "KillTargetsWinModeComponent", "targets": [ref("target%d" % (i + 1)) for i in range(len(targets))]},
        # The level's own play area (no chunks are generated here).
        {"type": "BoxCollider2D", "offset": vec(width / 2 - 1, y + 3), "size": vec(width + 2, 14)},
    ], children=[node("StartPoint", (1.2, y, 0), ident="start")] + parts + target_nodes + coins)
    return {"roots": [root]}


# ---------------------------------------------------------------- level sets

LEVEL_SETS = {
    # id: (masterLevel, chunksCount, difficultyDelta, chunksFolder, resources)
    "Jungle": [
        ("Jungle_01", "JungleLevel", 2, -4, "jungle", [("Coin", 5)]),
        ("Jungle_02", "JungleLivesLevel", 2, -2, "jungle", [("Coin", 6), ("Wood_1", 1)]),
        ("Jungle_03", "JungleThrowsLevel", 3, -1, "jungle", [("Coin", 7)]),
        ("Jungle_04", KILL_SCENE, 0, 0, "", []),
        ("Jungle_05", "JungleStuckLevel", 3, 1, "jungle", [("Coin", 9), ("Gem", 1)]),
        ("Jungle_06", "JungleLevel", 3, 4, "jungle", [("Coin", 10), ("Wood_1", 1)]),
    ],
    "Mines": [
        ("Mines_01", "MinesLevel", 2, -4, "mines", [("Coin", 5)]),
        ("Mines_02", "MinesLevel", 2, -2, "mines", [("Coin", 6), ("Wood_1", 1)]),
        ("Mines_03", "MinesLevel", 2, 0, "mines", [("Coin", 7)]),
        ("Mines_04", "MinesLevel", 3, 1, "mines", [("Coin", 8), ("Wood_1", 1)]),
        ("Mines_05", "MinesLevel", 3, 3, "mines", [("Coin", 9), ("Gem", 1)]),
        ("Mines_06", "MinesLevel", 3, 5, "mines", [("Coin", 10), ("Wood_1", 1)]),
    ],
    "Tutorial": [
        ("Tutorial_01", "TutorialLevel", 1, -6, "tutorial", [("Coin", 5)]),
        ("Tutorial_02", "TutorialLevel", 2, -6, "tutorial", [("Coin", 6), ("Wood_1", 1)]),
        ("Tutorial_03", "TutorialLevel", 2, -4, "tutorial", [("Coin", 7)]),
    ],
}

PICKUP_RESOURCES = ["Coin", "Gem", "Wood_1"]


def chunks_folder(location):
    return "templates/chunks/" + location if location else ""


def update_level_set(path, set_name):
    with open(path) as f:
        data = json.load(f)
    wanted = {entry[0]: entry for entry in LEVEL_SETS[set_name]}
    ids = [lvl["id"] for lvl in data["data"]]
    missing = [i for i in wanted if i not in ids]
    if missing:
        raise SystemExit("%s: levels %s are not in the set; ids are kept, never added" % (path, missing))
    for lvl in data["data"]:
        entry = wanted.get(lvl["id"])
        if not entry:
            continue
        _, scene, count, delta, folder, resources = entry
        lvl["masterLevel"] = scene
        lvl["chunksCount"] = count
        lvl["difficultyDelta"] = delta
        lvl["chunksFolder"] = chunks_folder(folder)
        lvl["resources"] = [{"resourceType": t, "count": n} for t, n in resources]
    return data


def update_wallet(path):
    """Sets only the pickup template of the resource records."""
    with open(path) as f:
        data = json.load(f)
    for record in data["resourcesData"]:
        if record.get("type") in PICKUP_RESOURCES:
            record["physicalPrafab"] = asset("templates/pickups/" + record["type"])
    return data


# ---------------------------------------------------------------- output


def dumps_wallet(data):
    """The wallet keeps its one-record-per-line layout."""
    lines = ["{", '  "type": %s,' % json.dumps(data["type"]), '  "resourcesData": [']
    records = [json.dumps(rec, separators=(", ", ": ")) for rec in data["resourcesData"]]
    lines.append(",\n".join("    " + rec for rec in records))
    lines.append("  ]")
    rest = {k: v for k, v in data.items() if k not in ("type", "resourcesData")}
    if rest:
        lines[-1] += ","
        lines.append(",\n".join("  %s: %s" % (json.dumps(k), dumps(v, 2)) for k, v in rest.items()))
    lines.append("}")
    return "\n".join(lines) + "\n"


class Writer:
    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, rel, value, text=None):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        body = text if text is not None else dumps(value) + "\n"
        with open(path, "w") as f:
            f.write(body)
        self.written.append(rel)

    def clear_folder(self, rel):
        """Removes generated JSON files that no design names any more."""
        path = os.path.join(self.root, rel)
        if os.path.isdir(path):
            for name in os.listdir(path):
                if name.endswith(".json"):
                    os.remove(os.path.join(path, name))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = parser.parse_args(argv)
    out = Writer(os.path.normpath(args.assets))

    designs = {c.name: c for c in CHUNKS + MINE_CHUNKS}
    for location, names in CHUNK_SETS.items():
        folder = "templates/chunks/" + location
        out.clear_folder(folder)
        for name in names:
            out.write("%s/%s.json" % (folder, name), build_chunk(designs[name], LOOKS[location]))

    for name, value in PICKUPS.items():
        out.write("templates/pickups/%s.json" % name, value)
    out.write("templates/pickups/Chest.json", CHEST)
    out.write("templates/pickups/Magnet.json", MAGNET)

    for scene, modes in MODE_SCENES.items():
        out.write("scenes/%s.scene.json" % scene, chunked_scene(scene, copy.deepcopy(modes)))
    out.write("scenes/%s.scene.json" % KILL_SCENE, kill_scene())
    for material, color in BACKDROPS.values():
        out.write(material + ".json", backdrop_material(color))

    for set_name in LEVEL_SETS:
        rel = "tuning/levels/%s.json" % set_name
        # The sets keep their own layout.
        out.write(rel, None, json.dumps(update_level_set(os.path.join(out.root, rel), set_name), indent=2) + "\n")
    wallet = "tuning/economy/Resources.json"
    out.write(wallet, None, dumps_wallet(update_wallet(os.path.join(out.root, wallet))))

    for rel in out.written:
        print(rel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
