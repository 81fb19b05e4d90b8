#!/usr/bin/env python3
"""Writes the block-melt level scenes (assets/scenes/blockmelt/LevelN.json) from the table LEVELS
below. Run it from the project folder after changing a level, and commit what it writes:

    python3 tools/blockmelt/make_levels.py

Every level stands on the same stage: a floor whose top is at y = 0, seen by the "Main Camera"
from (0, 3.62, -1.83) looking 52 degrees down at (0, 0, 1), 4.6 units away, so that x in [-2.4, 2.4]
and z in [-1, 2.8] fill a landscape screen; on a portrait one the camera's FieldOfViewFit widens the
view until the same width stays in it. Hot plates lie flush with the floor (their tops 5 mm above
it), so a block pushed onto one keeps sliding and melts where it stops; each plate sits in a pen of
low walls that also holds the bodies waiting for it, so what a bomb throws about stays near the
plate. Coordinates: x to the right, z away from the camera.

Pieces, each placed by its centre on the floor (x, z):
- blocks (layer 8, 2 points): meltable boxes of BLOCK_SIZE with a knock sound;
- spheres (layer 11, 1 point): meltable balls of diameter d, whose mass follows their size;
- mines: resting bombs that go off when something touches them;
- crates: breakable walls (Destructible) that give way, to their pieces, to a heavy enough hit;
- walls and curbs: static boxes.
Each level also shows its `tip` at the bottom of the screen for a few seconds (the root object
"LevelTips"), and its camera turns while the secondary mouse button is held (LookCamera).
After changing a level, find presses that clear it again at every step phase and put them in the
table of tests/game/blockmelt/LevelPlayTest.cpp, which plays each level with its presses.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "scenes", "blockmelt")

BLOCK_SIZE = (0.6, 0.35, 0.6)
BLOCK_MASS = 20
BLOCK_COLOURS = ["materials/block-coral", "materials/block-teal", "materials/block-yellow"]
KNOCKS = ["sounds/block_knock1", "sounds/block_knock2", "sounds/block_knock3"]
SPHERE_DENSITY = 40  # mass per unit of x scale: a 0.5 ball weighs 20, as a block does
PLATE_TOP = 0.005
PEN_THICKNESS, PEN_HEIGHT = 0.15, 0.45

# One entry per level, in play order. tip: the line shown at the bottom a second after the start
# (at most about 50 characters, or it wraps out of its one-line box);
# plates: (x, z, width, depth, tail), the pen round each reaching `tail` behind it (in front of it
# when negative); blocks: (x, z) or (x, z, yaw);
# spheres: (x, z, diameter); mines: (x, z); crates: (x, z, width, height, depth, maxImpact);
# walls: (x, z, width, height, depth); stacks: (x, z, count) blocks piled up.
LEVELS = [
    # Teaches: three blocks wait behind a plate; a bomb behind them pushes them on.
    dict(name="First melt", sky="materials/sky", throws=2, required=4,
         tip="Bomb the floor behind the blocks to push them on.",
         plates=[(0, 0.3, 3.0, 1.4, 1.3)],
         blocks=[(-0.8, 1.45), (0, 1.45), (0.8, 1.45)]),
    # Spheres roll further than blocks slide, and are worth 1.
    dict(name="Rolling", sky="materials/skies/overcast", throws=3, required=5,
         tip="Balls roll further than blocks, and melt for 1.",
         plates=[(0, 0.2, 3.6, 1.8, 1.3)],
         spheres=[(-1.2, 1.45, 0.5), (-0.4, 1.45, 0.5), (0.4, 1.45, 0.5), (1.2, 1.45, 0.5)],
         blocks=[(-0.6, 2.1), (0.6, 2.1)]),
    # Two plates in pens of their own: a bomb on the divide between them sends blocks both ways.
    dict(name="Two plates", sky="materials/skies/desert", throws=3, required=8,
         tip="A bomb on the divide sends blocks both ways.",
         plates=[(-1.3, 0.3, 1.9, 1.4, 1.3), (1.3, 0.3, 1.9, 1.4, 1.3)],
         blocks=[(-1.75, 1.45), (-0.85, 1.45), (-1.3, 2.05), (0.85, 1.45), (1.75, 1.45), (1.3, 2.05)]),
    # A crate wall stands between the blocks and the plate: a block must be driven through it.
    dict(name="Crate wall", sky="materials/skies/lilac", throws=3, required=6,
         tip="Drive a block hard through the crate wall.",
         plates=[(0, 0.2, 3.4, 1.2, 1.6)],
         crates=[(0, 1.0, 3.4, 0.5, 0.12, 40)],
         blocks=[(-0.9, 1.5), (0, 1.5), (0.9, 1.5), (-0.45, 2.1), (0.45, 2.1)]),
    # Mines go off when something reaches them, and push what stands around: hit a mine behind a
    # pair of blocks and both go off.
    dict(name="Minefield", sky="materials/skies/ember", throws=2, required=8,
         tip="Set off a mine: it pushes all around it.",
         plates=[(-1.3, 0.3, 1.9, 1.4, 1.6), (1.3, 0.3, 1.9, 1.4, 1.6)],
         mines=[(-1.3, 2.25), (1.3, 2.25)],
         blocks=[(-1.75, 1.45), (-0.85, 1.45), (0.85, 1.45), (1.75, 1.45)],
         spheres=[(-1.3, 1.5, 0.45), (1.3, 1.5, 0.45)]),
    # Two towers in front of the plate: knock them over backwards, storey by storey.
    dict(name="The towers", sky="materials/skies/night", throws=3, required=12,
         tip="Knock the towers over backwards onto the plate.",
         plates=[(0, 1.7, 4.2, 1.3, -1.7)],
         stacks=[(-1.2, 0.65, 3), (1.2, 0.65, 3)],
         spheres=[(0, 0.7, 0.5)],
         blocks=[(-0.55, 0.05), (0.55, 0.05)]),
]


def thing(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), components=(), children=(), **flags):
    made = {"name": name}
    made.update(flags)
    made["transform"] = {"position": [round(v, 4) for v in position], "rotation": list(rotation),
                         "scale": [round(v, 4) for v in scale]}
    made["components"] = list(components)
    if children:
        made["children"] = list(children)
    return made


def component(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def look(mesh, material, shadows=True):
    return component("MeshRenderer", mesh=mesh, material=material) if shadows else \
        component("MeshRenderer", mesh=mesh, material=material, castShadows=False)


def stage(sky):
    return [
        thing("Main Camera", (0, 3.62, -1.83), (52, 0, 0), tag="MainCamera",
              components=[component("Camera", fieldOfView=60), component("Skybox", material=sky),
                          component("FieldOfViewFit", verticalFieldOfView=60, minimumHorizontalFieldOfView=64),
                          component("LookCamera")]),
        thing("Sun", (0, 10, 0), (55, -35, 0),
              components=[component("Light", type="Directional", color="#fff1e0", intensity=1.1, shadows=True)]),
        thing("Floor", (0, -0.5, 6), scale=(40, 1, 40), static=True,
              components=[look("Box", "materials/blockmelt/floor"), component("BoxCollider")]),
        thing("Play", components=[component("BombThrower", bomb="templates/blockmelt/bomb"),
                                  component("LevelScreen")]),
    ]


def plate(index, x, z, width, depth, tail):
    return thing(f"HotPlate{index}", (x, PLATE_TOP - 0.1, z), scale=(width, 0.2, depth), static=True,
                 components=[look("Box", "materials/blockmelt/plate-glow", shadows=False), component("BoxCollider"),
                             component("BlockMelt", globalLogic="GlobalLogic")])


def pen(index, x, z, width, depth, tail):
    """The walls round a plate and the stretch of floor behind it where its bodies wait (`tail` deep),
    so that what a bomb throws about stays inside and comes to rest on the plate or beside it."""
    t, h = PEN_THICKNESS, PEN_HEIGHT
    front = z - depth / 2 - max(-tail, 0) - t / 2
    back = z + depth / 2 + max(tail, 0) + t / 2
    middle, length = (front + back) / 2, back - front + t
    rim = lambda name, px, pz, sx, sz: thing(name, (px, h / 2, pz), scale=(sx, h, sz), static=True,
                                            components=[look("Box", "materials/blockmelt/hotplate-rim"),
                                                        component("BoxCollider")])
    return [rim(f"Pen{index}Front", x, front, width + 2 * t, t),
            rim(f"Pen{index}Back", x, back, width + 2 * t, t),
            rim(f"Pen{index}Left", x - width / 2 - t / 2, middle, t, length - 2 * t),
            rim(f"Pen{index}Right", x + width / 2 + t / 2, middle, t, length - 2 * t)]


def block(index, x, z, yaw=0, y=0.0):
    return thing(f"Block{index}", (x, y + BLOCK_SIZE[1] / 2, z), (0, yaw, 0), BLOCK_SIZE, layer=8,
                 components=[component("Rigidbody", mass=BLOCK_MASS), component("BoxCollider"),
                             look("Box", BLOCK_COLOURS[index % len(BLOCK_COLOURS)]),
                             component("AudioSource", clip=KNOCKS[index % len(KNOCKS)]),
                             component("SoundHandler")])


def sphere(index, x, z, diameter):
    return thing(f"Sphere{index}", (x, diameter / 2, z), scale=(diameter, diameter, diameter), layer=11,
                 components=[component("Rigidbody", mass=SPHERE_DENSITY * diameter, angularDrag=2),
                             component("SphereCollider"), look("Sphere", "materials/blockmelt/sphere"),
                             component("MeltableSpheres", density=SPHERE_DENSITY)])


def mine(index, x, z):
    """Kinematic and hovering a little above the floor (a touch of the floor would set it off at
    once); a body that reaches it sets it off."""
    return thing(f"Mine{index}", (x, 0.25, z), scale=(0.4, 0.4, 0.4),
                 components=[component("Rigidbody", isKinematic=True), component("SphereCollider"),
                             look("Sphere", "materials/blockmelt/mine"),
                             component("Bomb", explosionForce=4500, explosionRadius=1.4)])


def crate(index, x, z, width, height, depth, max_impact):
    """A breakable wall and, hidden, the planks it breaks into."""
    pieces = []
    count = max(2, round(width / 0.5))
    for i in range(count):
        px = x - width / 2 + (i + 0.5) * width / count
        for j, py in enumerate((height * 0.25, height * 0.75)):
            pieces.append(thing(f"Plank{i}_{j}", (px, py, z), (0, 0, 8 if (i + j) % 2 else -8),
                                (width / count * 0.9, height * 0.45, depth),
                                components=[component("Rigidbody", mass=2), component("BoxCollider"),
                                            look("Box", "materials/blockmelt/crate")]))
    broken = thing(f"Crate{index}Pieces", active=False, children=pieces)
    wall = thing(f"Crate{index}", (x, height / 2, z), scale=(width, height, depth), static=True,
                 components=[look("Box", "materials/blockmelt/crate"), component("BoxCollider"),
                             component("Destructible", maxImpact=max_impact, replacement=f"Crate{index}Pieces")])
    return [broken, wall]


def wall(index, x, z, width, height, depth):
    return thing(f"Wall{index}", (x, height / 2, z), scale=(width, height, depth), static=True,
                 components=[look("Box", "materials/blockmelt/wall"), component("BoxCollider")])


# The tip's box: dark and a little larger than the GUI's default, so it reads over any floor.
TIP_SKIN = {"box": {"background": "#101521d9", "textColor": "#f4f1e8", "fontSize": 15, "cornerRadius": 8}}


def tips(text):
    return thing("LevelTips", components=[component("LevelTips", levelTip=text, skin=TIP_SKIN)])


def level(entry):
    objects = stage(entry["sky"])
    meltable = []
    for i, p in enumerate(entry.get("plates", []), 1):
        objects.append(plate(i, *p))
        objects += pen(i, *p)
    for i, w in enumerate(entry.get("walls", []), 1):
        objects.append(wall(i, *w))
    for i, c in enumerate(entry.get("crates", []), 1):
        objects += crate(i, *c)
    index = 0
    for b in entry.get("blocks", []):
        index += 1
        objects.append(block(index, *b))
        meltable.append(f"Block{index}")
    for x, z, count in entry.get("stacks", []):
        for level_number in range(count):
            index += 1
            objects.append(block(index, x, z, 90 * (level_number % 2), level_number * BLOCK_SIZE[1]))
            meltable.append(f"Block{index}")
    for i, s in enumerate(entry.get("spheres", []), 1):
        objects.append(sphere(i, *s))
        meltable.append(f"Sphere{i}")
    for i, m in enumerate(entry.get("mines", []), 1):
        objects.append(mine(i, *m))
    objects.append(tips(entry["tip"]))
    objects.append(thing("GlobalLogic", components=[
        component("GlobalLogic", requiredScore=entry["required"], throws=entry["throws"], meltableObjects=meltable)]))
    return {"objects": objects}


def main():
    os.makedirs(OUT, exist_ok=True)
    for number, entry in enumerate(LEVELS, 1):
        with open(os.path.join(OUT, f"Level{number}.json"), "w") as out:
            json.dump(level(entry), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
