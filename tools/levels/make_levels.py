#!/usr/bin/env python3
"""Writes the level templates (assets/templates/levels/levelN.json) from the table LEVELS below. A
template file cannot place another template, so each level carries its own copies of the zombie
figure (assets/templates/zombies/zombie.json) and of the props made here. Run it from the project
folder after changing a description or the zombie, and commit what it writes:

    python3 tools/levels/make_levels.py

Every level stands in the same frame: a floor, the land around it (the verge) and scenery in the
level's look, and an arena whose side walls follow the edges of the portrait camera's view, so
zombies can never walk out of the picture. The near end is the barricade with the ZombieTarget (or
a plain fence, for levels whose zombies wander). Coordinates: x to the right, z away from the
camera (which stands at (0, 6, -7) looking 22 degrees down); presses fly straight only in the
middle half of the screen, |x| < 1.4 + 0.15 z on the ground, so what is meant to be shot sits there.
"""
import copy
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
ZOMBIE = json.load(open(os.path.join(ASSETS, "templates", "zombies", "zombie.json")))

MISSILE_MATERIALS = ["materials/missiles/red", "materials/missiles/gold", "materials/missiles/chrome-blue",
                     "materials/missiles/lime"]
BLOCK_COLOURS = ["materials/block-coral", "materials/block-teal", "materials/block-yellow", "materials/block"]

NEAR, FAR = 1.6, 27.0  # the arena's barricade and back wall
BELT = 2.2  # a conveyor's height: its underside clears a zombie (1.8)


def arena_half_width(z):
    """Inside the view's edge (2.84 + 0.30 z on the ground) by a little more than a wall."""
    return 2.7 + 0.27 * z


def thing(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), components=(), children=(), **flags):
    made = {"name": name, "transform": {"position": list(position), "rotation": list(rotation), "scale": list(scale)},
            "components": list(components), "children": list(children)}
    made.update(flags)
    return made


def component(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def look(mesh, material):
    return component("MeshRenderer", mesh=mesh, material=material)


def solid(name, position, size, material, rotation=(0, 0, 0), mesh="Box", static=True, children=()):
    """Level geometry: static boxes are walls and floors of the navigation mesh."""
    return thing(name, position, rotation, size, [look(mesh, material), component("BoxCollider")], children,
                 static=static)


def shape(name, position, size, material, mesh="Box", rotation=(0, 0, 0)):
    """Scenery: drawn only, so it neither stops missiles nor enters the navigation mesh."""
    return thing(name, position, rotation, size, [look(mesh, material)])


def wall_between(name, start, end, height, material, thickness=0.5):
    (x0, z0), (x1, z1) = start, end
    length = math.hypot(x1 - x0, z1 - z0)
    heading = math.degrees(math.atan2(x1 - x0, z1 - z0))
    return solid(name, ((x0 + x1) / 2, height / 2, (z0 + z1) / 2), (thickness, height, length), material,
                 rotation=(0, round(heading, 3), 0))


def grounds(floor, verge, edge):
    """The floor zombies walk on, the land around it, and the arena's side and back walls."""
    made = [solid("Ground", (0, -0.5, 14), (26, 1, 40), floor),
            shape("Verge", (0, -0.55, 45), (160, 1, 150), verge)]
    for name, side in (("WallLeft", -1), ("WallRight", 1)):
        made.append(wall_between(name, (side * arena_half_width(NEAR - 0.6), NEAR - 0.6),
                                 (side * arena_half_width(FAR + 0.5), FAR + 0.5), 0.7, edge))
    made.append(solid("WallBack", (0, 0.35, FAR + 0.5), (2 * arena_half_width(FAR + 0.5) + 0.5, 0.7, 0.5), edge))
    return made


def zombie(name, position, heading=180, idle=False):
    made = copy.deepcopy(ZOMBIE)
    made["name"] = name
    made["transform"] = {"position": list(position), "rotation": [0, heading, 0], "scale": [1, 1, 1]}
    for part in made["components"]:
        if part["type"] == "ZombieAI":
            part.setdefault("fields", {})["forceIdle"] = idle
    return made


def barricade(position, with_target=True):
    """Where zombies run to, with a barricade of planks behind it that they gather at; the planks
    close the arena's near end. Without the target it is only a fence, and zombies wander."""
    x, y, z = position
    planks = [solid("Plank%d" % i, (x - 2.4 + i * 1.2, 0.4, z - 1.6), (1.0, 0.8, 0.25), "materials/props/wood",
                    rotation=(0, 0, (-1) ** i * 6)) for i in range(5)]
    if not with_target:
        return planks
    return [thing("Target", position, components=[component("ZombieTarget")])] + planks


def barrel(name, position, exploding=True):
    parts = [component("Rigidbody", mass=2, isKinematic=True),
             component("CapsuleCollider", radius=0.45, height=1.2, center=[0, 0.6, 0])]
    if exploding:
        parts.append(component("Explodable", explosionPrefab="templates/effects/explosion"))
    bands = [thing("Band%d" % i, (0, 0.25 + 0.7 * i, 0), scale=(0.94, 0.04, 0.94),
                   components=[look("Cylinder", "materials/props/metal")]) for i in range(2)]
    body = thing("Body", (0, 0.6, 0), scale=(0.9, 0.6, 0.9), components=[look("Cylinder", "materials/props/barrel")])
    mark = thing("Mark", (0, 0.65, -0.46), scale=(0.35, 0.35, 1), components=[look("Quad", "materials/props/hazard")])
    return thing(name, position, components=parts, children=[body, mark] + bands)


def barrel_spot(name, position):
    """Keeps zombies from walking through a standing barrel (the barrel's own body is not static)."""
    return thing(name, position, components=[component("NavMeshBox", center=[0, 0.6, 0], size=[1.0, 1.2, 1.0])],
                 static=True)


def crate(name, position, material, size=0.6):
    return thing(name, position, scale=(size, size, size),
                 components=[look("Box", material), component("BoxCollider"), component("Rigidbody", mass=0.6),
                             component("Block")])


def conveyor(level_name, name, start, length, speed, blocks):
    """A belt along +x carrying `blocks` (names of crates in this level), high enough for zombies to
    walk under. Its "PlatformEnd" volume covers the belt's last stretch, so an untouched crate is
    counted while it still rides at belt speed: after a fall from this height it would already be
    moving fast enough (1.3 units/s) to count as knocked. The crates then drop onto a pad."""
    x, y, z = start
    top = y + 0.2
    belt = thing(name, (x + length / 2, y, z), (0, 90, 0), (2, 0.4, length),
                 [look("Box", "materials/belt"), component("BoxCollider"),
                  component("PlatformMover", platformObjects=["%s/%s" % (level_name, block) for block in blocks],
                            platformSpeed=speed, textureOffsetSpeed=speed * 0.3)], static=True)
    legs = [solid("%sLeg%d" % (name, i), (x + 0.5 + i * (length - 1) / 2, (y - 0.2) / 2, z), (0.3, y - 0.2, 1.6),
                  "materials/props/metal") for i in range(3)]
    end = thing(name + "End", (x + length + 0.5, top + 0.7, z), scale=(1.6, 1.4, 2.4),
                components=[component("BoxCollider", isTrigger=True)], tag="PlatformEnd")
    pad = shape(name + "Bin", (x + length + 0.9, 0.02, z), (2.2, 0.04, 3.0), "materials/props/hazard")
    return [belt, end, pad] + legs


def coin(name, position):
    face = thing("Face", scale=(0.8, 0.06, 0.8), rotation=(90, 0, 0), components=[look("Cylinder", "materials/props/coin")])
    return thing(name, position, layer=8, components=[component("Bonus"), component("SphereCollider", radius=0.5,
                                                                                     isTrigger=True)],
                 children=[face])


def windmill(name, position, speed):
    arms = [thing("Arm%d" % i, rotation=(0, 0, 90 * i), scale=(0.4, 3.6, 0.2),
                  components=[look("Box", "materials/props/wood"), component("BoxCollider")]) for i in range(2)]
    hub = thing("Hub", (0, 0, -0.2), (90, 0, 0), (0.5, 0.2, 0.5), components=[look("Cylinder", "materials/props/metal")])
    mast = solid(name + "Mast", (position[0], position[1] / 2, position[2] + 0.3), (0.35, position[1], 0.35),
                 "materials/props/metal")
    turning = thing(name, position, components=[component("Rotate", speed=speed, axis="z")], children=arms + [hub])
    return [turning, mast]


def swinging_wall(name, position, distance, speed):
    return thing(name, position, scale=(3, 1.6, 0.4),
                 components=[look("Box", "materials/props/stone"), component("BoxCollider"),
                             component("Swing", speed=speed, duration=distance / speed, axis="x")])


def reflector(name, position, heading):
    frame = thing("Frame", (0, 0, 0.06), scale=(1.1, 1.1, 0.5), components=[look("Box", "materials/props/metal")])
    return thing(name, position, (0, heading, 0), (2.4, 2.4, 0.12),
                 components=[look("Box", "materials/props/mirror"), component("BoxCollider"),
                             component("Reflector", reflectMultiplier=8)], children=[frame])


def hand(name, position, heading=0):
    """A white pointing glove, fingertip down, for the tutorial steps."""
    glove = "materials/props/glove"
    parts = [thing("Palm", (0, 0.55, 0), scale=(0.5, 0.5, 0.25), components=[look("Box", glove)]),
             thing("Finger", (-0.12, 0.05, 0), scale=(0.14, 0.3, 0.14), components=[look("Capsule", glove)]),
             thing("Thumb", (0.28, 0.5, 0), (0, 0, -40), (0.13, 0.22, 0.13), components=[look("Capsule", glove)]),
             thing("Cuff", (0, 0.92, 0), scale=(0.56, 0.22, 0.32), components=[look("Box", "materials/props/cuff")])]
    return thing(name, position, (0, heading, 0), (1.3, 1.3, 1.3), components=[component("HandMove")], children=parts)


def tutorial_step(level_name, name, position):
    return thing(name, components=[component("Tutorial", handPrefabs=["%s/%s/Hand" % (level_name, name)])],
                 children=[hand("Hand", position)])


# Scenery, drawn only. Each piece stands on the ground (y 0) with its origin at its foot.

def tree(name, x, z, size, crown):
    return thing(name, (x, 0, z), scale=(size, size, size), children=[
        shape("Trunk", (0, 0.6, 0), (0.25, 0.6, 0.25), "materials/scenery/trunk", "Cylinder"),
        shape("Crown", (0, 1.7, 0), (1.3, 1.4, 1.3), crown, "Sphere")])


def pine(name, x, z, size, crown):
    return thing(name, (x, 0, z), scale=(size, size, size), children=[
        shape("Trunk", (0, 0.4, 0), (0.22, 0.4, 0.22), "materials/scenery/trunk", "Cylinder"),
        shape("Low", (0, 1.1, 0), (1.3, 0.9, 1.3), crown, "Sphere"),
        shape("High", (0, 1.9, 0), (0.8, 1.1, 0.8), crown, "Sphere")])


def rock(name, x, z, size, material):
    return shape(name, (x, 0.1 * size, z), (size, 0.7 * size, 0.8 * size), material, "Sphere", (0, x * 37 % 90, 0))


def tomb(name, x, z, size, material):
    return thing(name, (x, 0, z), (0, (x * 53) % 20 - 10, 0), (size, size, size), children=[
        shape("Stone", (0, 0.45, 0), (0.6, 0.9, 0.16), material),
        shape("Top", (0, 0.9, 0), (0.6, 0.16, 0.6), material, "Cylinder", (90, 0, 0))])


def house(name, x, z, size, roof):
    walls = "materials/scenery/brick" if roof.endswith("plaster") else "materials/scenery/plaster"
    return thing(name, (x, 0, z), (0, (x * 29) % 30 - 15, 0), (size, size, size), children=[
        shape("Walls", (0, 0.8, 0), (2.0, 1.6, 1.6), walls),
        shape("Roof", (0, 1.6, 0), (1.45, 1.45, 1.8), roof, "Box", (0, 0, 45)),
        shape("Door", (0, 0.45, -0.81), (0.45, 0.9, 0.04), "materials/scenery/trunk")])


def lamp(name, x, z, size, light):
    return thing(name, (x, 0, z), scale=(size, size, size), children=[
        shape("Post", (0, 1.2, 0), (0.12, 1.2, 0.12), "materials/props/metal", "Cylinder"),
        shape("Lamp", (0, 2.5, 0), (0.4, 0.4, 0.4), light, "Sphere")])


def cactus(name, x, z, size, material):
    return thing(name, (x, 0, z), scale=(size, size, size), children=[
        shape("Stem", (0, 1.0, 0), (0.45, 1.0, 0.45), material, "Capsule"),
        shape("Arm", (0.35, 1.2, 0), (0.25, 0.4, 0.25), material, "Capsule")])


def hill(name, x, z, width, height, material):
    return shape(name, (x, 0, z), (width, 2 * height, 0.6 * width), material, "Sphere")


PIECES = {"tree": tree, "pine": pine, "rock": rock, "tomb": tomb, "house": house, "lamp": lamp, "cactus": cactus}

# A level's look: floor, verge, arena walls, cover, the scenery pieces around it (kind, size range,
# material) and the colour of the distant hills against the shared sky.
LOOKS = {
    "meadow": ("materials/ground", "materials/verge-meadow", "materials/props/stone", "materials/props/stone",
               [("tree", (0.9, 1.4), "materials/scenery/foliage"), ("rock", (0.6, 1.2), "materials/scenery/rock")],
               "materials/scenery/hill"),
    "sand": ("materials/ground-sand", "materials/verge-sand", "materials/props/wood", "materials/props/wood",
             [("cactus", (0.8, 1.3), "materials/scenery/foliage"), ("rock", (0.8, 1.6), "materials/ground-clay")],
             "materials/ground-dune"),
    "moss": ("materials/ground-moss", "materials/verge-forest", "materials/props/stone", "materials/props/stone",
             [("pine", (1.0, 1.6), "materials/scenery/foliage-dark"), ("rock", (0.6, 1.0), "materials/scenery/rock")],
             "materials/scenery/hill"),
    "autumn": ("materials/ground-autumn", "materials/verge-autumn", "materials/props/wood", "materials/props/wood",
               [("tree", (0.9, 1.4), "materials/scenery/foliage-autumn"), ("house", (0.9, 1.2), "materials/scenery/roof")],
               "materials/scenery/hill-dusk"),
    "clay": ("materials/ground-clay", "materials/verge-clay", "materials/props/metal", "materials/props/stone",
             [("rock", (0.8, 1.8), "materials/ground-rust"), ("cactus", (0.8, 1.2), "materials/scenery/foliage-dark")],
             "materials/ground-rust"),
    "ice": ("materials/ground-ice", "materials/verge-snow", "materials/props/metal", "materials/props/stone",
            [("rock", (0.8, 1.6), "materials/scenery/ice"), ("pine", (0.9, 1.3), "materials/scenery/foliage-snow")],
            "materials/scenery/ice"),
    "snow": ("materials/ground-snow", "materials/verge-snow", "materials/props/wood", "materials/scenery/rock",
             [("pine", (1.0, 1.6), "materials/scenery/foliage-snow"), ("house", (0.9, 1.1), "materials/scenery/roof")],
             "materials/verge-snow"),
    "forest": ("materials/ground-moss", "materials/verge-forest", "materials/props/wood", "materials/props/stone",
               [("pine", (1.1, 1.8), "materials/scenery/foliage-dark"), ("tree", (1.0, 1.5), "materials/scenery/foliage")],
               "materials/scenery/foliage-dark"),
    "town": ("materials/ground-slate", "materials/verge-meadow", "materials/scenery/brick", "materials/props/stone",
             [("house", (0.9, 1.3), "materials/scenery/roof"), ("lamp", (1.0, 1.0), "materials/lamp")],
             "materials/scenery/hill"),
    "rust": ("materials/ground-rust", "materials/verge-clay", "materials/props/metal", "materials/props/stone",
             [("rock", (0.8, 1.6), "materials/scenery/rock"), ("lamp", (1.0, 1.0), "materials/lamp")],
             "materials/scenery/hill-dusk"),
    "dune": ("materials/ground-dune", "materials/verge-sand", "materials/props/wood", "materials/props/wood",
             [("cactus", (0.9, 1.4), "materials/scenery/foliage"), ("house", (0.9, 1.1), "materials/scenery/plaster")],
             "materials/ground-sand"),
    "graveyard": ("materials/ground-ash", "materials/verge-ash", "materials/props/stone", "materials/scenery/bone",
                  [("tomb", (0.9, 1.3), "materials/props/stone"), ("tree", (0.9, 1.3), "materials/scenery/foliage-dark")],
                  "materials/scenery/hill-dusk"),
    "lilac": ("materials/ground-lilac", "materials/verge-lilac", "materials/props/stone", "materials/props/stone",
              [("rock", (0.8, 1.6), "materials/scenery/hill-dusk"), ("tree", (0.9, 1.3), "materials/scenery/bone")],
              "materials/scenery/hill-dusk"),
    "night": ("materials/ground-night", "materials/verge-night", "materials/scenery/hedge", "materials/props/stone",
              [("lamp", (1.0, 1.1), "materials/lamp"), ("tree", (1.0, 1.5), "materials/scenery/foliage-dark")],
              "materials/verge-night"),
    "orchard": ("materials/ground-olive", "materials/verge-forest", "materials/props/wood", "materials/props/stone",
                [("tree", (0.9, 1.3), "materials/scenery/foliage"), ("tree", (0.8, 1.1), "materials/scenery/foliage-autumn")],
                "materials/scenery/hill"),
    "coast": ("materials/ground-teal", "materials/verge-sand", "materials/props/wood", "materials/props/wood",
              [("rock", (0.8, 1.6), "materials/scenery/rock"), ("house", (0.9, 1.1), "materials/scenery/plaster")],
              "materials/scenery/ice"),
    "fort": ("materials/ground-peach", "materials/verge-clay", "materials/scenery/brick", "materials/props/stone",
             [("house", (0.9, 1.2), "materials/scenery/roof"), ("lamp", (1.0, 1.0), "materials/lamp")],
             "materials/scenery/hill-dusk"),
    "harbour": ("materials/ground-cobalt", "materials/verge-snow", "materials/props/metal", "materials/props/stone",
                [("house", (0.9, 1.2), "materials/scenery/plaster"), ("lamp", (1.0, 1.1), "materials/lamp")],
                "materials/scenery/hill"),
    "canyon": ("materials/ground-brick", "materials/verge-clay", "materials/props/stone", "materials/props/stone",
               [("rock", (1.0, 2.0), "materials/ground-rust"), ("cactus", (0.9, 1.3), "materials/scenery/foliage")],
               "materials/ground-rust"),
    "volcano": ("materials/ground-ash", "materials/verge-ash", "materials/props/metal", "materials/scenery/brick",
                [("rock", (1.0, 2.0), "materials/scenery/lava"), ("rock", (0.8, 1.6), "materials/scenery/rock")],
                "materials/scenery/lava"),
}


def scenery(number, name):
    """Two rows of pieces behind the back wall, inside the picture's edges (so none is cut off), and
    a row of distant hills; placed by a generator seeded with the level number, so each level keeps
    its own."""
    floor, verge, edge, cover, pieces, hills = LOOKS[name]
    pick = random.Random(number)
    spots = [(-10.5 + i * 3 + pick.uniform(-0.6, 0.6), FAR + pick.uniform(2.5, 4)) for i in range(8)]
    spots += [(-12 + i * 4 + pick.uniform(-1, 1), FAR + pick.uniform(7, 10)) for i in range(7)]
    made = []
    for i, (x, z) in enumerate(spots):
        kind, sizes, material = pieces[pick.randrange(len(pieces))]
        made.append(PIECES[kind]("%s%d" % (kind.capitalize(), i), round(x, 2), round(z, 2),
                                 round(pick.uniform(*sizes), 2), material))
    for i in range(7):
        made.append(hill("Hill%d" % i, round(-48 + i * 16 + pick.uniform(-4, 4), 2), round(56 + pick.uniform(-5, 5), 2),
                         round(pick.uniform(18, 30), 1), round(pick.uniform(3, 7), 1), hills))
    return made


# Each look's sky (the camera's skybox while the level plays; the fog follows its horizon).
SKIES = {
    "meadow": "materials/sky", "moss": "materials/sky", "forest": "materials/sky", "orchard": "materials/sky",
    "town": "materials/sky", "harbour": "materials/sky", "coast": "materials/sky",
    "sand": "materials/skies/desert", "dune": "materials/skies/desert", "clay": "materials/skies/desert",
    "canyon": "materials/skies/desert",
    "autumn": "materials/sky-dusk", "rust": "materials/sky-dusk", "fort": "materials/sky-dusk",
    "ice": "materials/skies/frost", "snow": "materials/skies/frost",
    "graveyard": "materials/skies/overcast", "lilac": "materials/skies/lilac",
    "night": "materials/skies/night", "volcano": "materials/skies/ember",
}


# The level table. Zombie groups: ("run", x, z, n) n free zombies gathered at (x, z); ("idle", x, z,
# heading) one forced-idle zombie. Props: ("barrels", [(x, z), ...]); ("cover", x, z, width);
# ("conveyor", x, z, length, speed, columns, rows) a belt from x along +x carrying crates;
# ("windmill", x, hub height, z, speed); ("swing", x, z, distance, speed); ("mirror", x, z, heading);
# ("wall", x, z, width) a long wall zombies go round. A conveyor's front crate rides at least 14 s
# before it reaches the belt's end: 24 % of a level's crates there fail it. Hints are the hand positions of the tutorial
# steps, one step per launch. Missiles unlock in the order given, one more per upgrade level.
def L(look, supply, difficulty, missiles, zombies, props=(), hints=(), coins=(), target=True, base=(0, 8)):
    return dict(look=look, supply=supply, difficulty=difficulty, missiles=missiles.split(), zombies=zombies,
                props=props, hints=hints, coins=coins, target=target, base=base)


LEVELS = [
    # 1: aim at zombies standing still.
    L("meadow", 8, 0, "rocket", [("idle", -2.5, 10, 170), ("idle", 1.5, 14, 190), ("idle", 3, 7.5, 200)],
      [("barrels", [(-4.5, 13), (4.5, 16)])], hints=[(-0.5, 2.6, 10), (3.5, 2.8, 14), (5, 2.6, 7.5)],
      coins=[(-2, 5), (4, 11)]),
    # 2: crates ride a conveyor to the bin; knock them off before they get there, then the runners.
    L("sand", 12, 1, "rocket dart", [("run", -2, 22, 2), ("run", 3, 24, 1)],
      [("conveyor", -3.2, 12, 6.4, 0.25, 3, 2), ("windmill", -6.2, 4.5, 21, 1.2)],
      hints=[(0.2, 3.3, 12), (3.5, 3.2, 22)], coins=[(4, 18)]),
    # 3: a barrel crowd on the runners' way, and guards that idle behind cover.
    L("moss", 11, 1, "rocket dart shell",
      [("run", -1, 23.5, 3), ("idle", -3, 13.8, 160), ("idle", 3.2, 14.3, 200)],
      [("barrels", [(-1, 15), (0, 15.8), (1, 15.1)]), ("cover", -3, 12.2, 2.4), ("cover", 3.2, 12.7, 2.4)],
      hints=[(2.2, 2.8, 15.4), (-1, 3.6, 13.8)], coins=[(0, 9)]),
    # 4: two crowds of runners and two barrel crowds between them and the barricade.
    L("autumn", 8, 1, "rocket dart", [("run", -2, 22.7, 4), ("run", 3, 23.5, 3)],
      [("barrels", [(-2.2, 15), (-1.2, 15.6), (-2.4, 16.2)]), ("barrels", [(2, 18), (3, 18.4)])],
      coins=[(-4, 10)]),
    # 5: a longer conveyor while runners come.
    L("clay", 10, 1, "dart rocket", [("run", -3, 23.5, 2), ("run", 2, 23, 2)],
      [("conveyor", -5.2, 14, 7.8, 0.3, 5, 2)], coins=[(3, 20)]),
    # 6: mirrors throw missiles aside; a guard stands behind one.
    L("ice", 8, 1, "rocket shell", [("run", 0, 23.5, 3), ("run", -4, 22, 2), ("idle", 2.2, 17.5, 190)],
      [("mirror", -3.2, 14, 55), ("mirror", 2.2, 15.5, -20)], coins=[(-2, 8)]),
    # 7: guards behind cover all over the field.
    L("snow", 13, 1, "rocket dart shell",
      [("idle", -3, 12.6, 170), ("idle", 2.5, 14.6, 190), ("idle", -1, 18.6, 180), ("idle", 3.5, 21.6, 200),
       ("idle", -4, 23.6, 160), ("run", 0, 23.5, 2)],
      [("cover", -3, 11, 2.2), ("cover", 2.5, 13, 2.2), ("cover", -1, 17, 2.4), ("cover", 3.5, 20, 2.4),
       ("cover", -4, 22, 2.4)], coins=[(1, 9)]),
    # 8: a windmill turns its arms across the lane.
    L("orchard", 9, 2, "rocket dart", [("run", -2, 23.5, 3), ("run", 2, 23.5, 3)],
      [("windmill", 0, 3.2, 15, 1.0), ("barrels", [(3, 19), (3.8, 19.7)])], coins=[(-3, 12)]),
    # 9: swinging walls sweep the lane in front of two guards.
    L("town", 11, 2, "rocket shell dart", [("run", 0, 23.5, 3), ("idle", -1, 19, 180), ("idle", 1.5, 12.5, 185)],
      [("swing", 1.5, 10.5, 4, 1.6), ("swing", -2, 17, 4, 1.2)], coins=[(3, 15)]),
    # 10: a horde and a barrel crowd right on its way.
    L("rust", 8, 2, "rocket bomb", [("run", 0, 21.6, 8)],
      [("barrels", [(-1.4, 16), (-0.4, 16.7), (0.7, 16.2), (1.5, 17), (-0.2, 17.7)])], coins=[(-4, 14)]),
    # 11: two conveyors at once.
    L("dune", 14, 1, "dart rocket shell", [("run", 2, 23.5, 3)],
      [("conveyor", -4.6, 10.5, 6, 0.28, 3, 2), ("conveyor", -5.8, 17, 8, 0.35, 4, 2)], coins=[(-5, 22)]),
    # 12: the graveyard: guards behind tombstones and two packs of runners.
    L("graveyard", 16, 2, "rocket dart shell",
      [("idle", -2.5, 13.4, 170), ("idle", 2.5, 15.4, 190), ("idle", -0.5, 20.4, 180), ("idle", 3.8, 22.4, 200),
       ("run", -2, 23.5, 3), ("run", 3, 23.5, 2)],
      [("cover", -2.5, 12.2, 1.6), ("cover", 2.5, 14.2, 1.6), ("cover", -0.5, 19.2, 1.6), ("cover", 3.8, 21.2, 1.6)],
      coins=[(0, 10)]),
    # 13: a hall of mirrors.
    L("lilac", 10, 2, "rocket dart bomb", [("run", -2, 23.5, 3), ("run", 2.5, 23.5, 3), ("idle", 0, 23, 180)],
      [("mirror", -3.6, 13, 45), ("mirror", 3.6, 16, -45), ("mirror", -1.8, 19.5, 20)], coins=[(2, 11)]),
    # 14: the first fast zombies.
    L("coast", 7, 3, "dart rocket", [("run", -3, 23.5, 2), ("run", 3, 23.5, 2), ("run", 0, 23.5, 2)],
      [("barrels", [(0, 12), (-1, 12.6), (1, 12.6)])], coins=[(-3, 8)]),
    # 15: a conveyor with a windmill behind it.
    L("autumn", 11, 2, "rocket dart shell", [("run", -2, 23.5, 3), ("run", 3, 23.5, 2)],
      [("conveyor", -5, 12.5, 7, 0.3, 4, 2), ("windmill", 1, 3.4, 20, -1.1)], coins=[(4, 17)]),
    # 16: the fort: a wall with one gate, guards behind it.
    L("fort", 10, 2, "rocket shell dart bomb", [("run", 0, 22.7, 4), ("idle", -3, 18, 175), ("idle", 3.2, 18.4, 185)],
      [("wall", -5.5, 16.5, 8.5), ("wall", 5.5, 16.5, 8.5)], coins=[(0, 12)]),
    # 17: a swinging wall guards the barricade; barrels wait on the runners' way.
    L("canyon", 9, 2, "dart rocket bomb", [("run", -3, 23.5, 3), ("run", 2, 23.5, 3)],
      [("swing", 1.5, 9, 4, 1.4), ("barrels", [(-1.5, 18), (-0.6, 18.6), (0.4, 18.2)])], coins=[(-3, 13)]),
    # 18: a night raid of fast zombies.
    L("night", 9, 3, "rocket dart shell", [("run", -3, 23.5, 3), ("run", 3, 23.5, 3), ("run", 0, 23.5, 2)],
      [("barrels", [(-2, 17), (-1.2, 17.6)]), ("barrels", [(2, 14), (2.8, 14.5)])], coins=[(0, 9)]),
    # 19: a long conveyor and a mirror beside it.
    L("harbour", 11, 2, "dart rocket shell bomb", [("run", -1, 23.5, 3)],
      [("conveyor", -6.2, 15, 9, 0.35, 6, 2), ("mirror", 4.2, 21, -50)], coins=[(-4, 22)]),
    # 20: no barricade to run to: the zombies wander the field.
    L("snow", 18, 2, "rocket dart",
      [("run", -3, 14, 1), ("run", 2.5, 16, 1), ("run", -1, 21, 2), ("run", 4, 24, 1), ("run", -5, 24, 1)],
      [("cover", 0, 11, 2), ("cover", -3.5, 18, 2)], target=False, base=(0, 16)),
    # 21: two windmills turning against each other, guards behind them.
    L("forest", 10, 3, "rocket shell dart", [("run", 0, 23.5, 3), ("idle", -2.5, 16.5, 175), ("idle", 2.5, 20.5, 185)],
      [("windmill", -2.5, 3.2, 14.5, 1.0), ("windmill", 2.5, 3.4, 18.5, -1.0)], coins=[(0, 10)]),
    # 22: everything at once, fast.
    L("rust", 10, 3, "dart rocket bomb shell", [("run", -2, 23.5, 3), ("run", 3, 23.5, 2)],
      [("conveyor", -5, 12, 7.5, 0.3, 4, 2), ("barrels", [(2.5, 18), (3.3, 18.6)]), ("mirror", -4.6, 18.5, 50)],
      coins=[(4, 22)]),
    # 23: a wandering horde around barrel crowds, fast.
    L("volcano", 19, 3, "rocket bomb dart", [("run", -2.5, 15, 4), ("run", 2.5, 21, 4)],
      [("barrels", [(-1, 13), (-0.2, 13.6)]), ("barrels", [(-0.2, 21.4), (-0.5, 22.5)])], target=False, base=(0, 16)),
    # 24: the finale: guards behind cover, a swinging wall, a conveyor far enough back that shots at
    # the guards pass below it, a windmill and two packs.
    L("graveyard", 14, 3, "rocket dart shell bomb",
      [("run", -3, 23.5, 3), ("run", 3, 23.5, 3), ("idle", -3.4, 14.2, 175), ("idle", 3.6, 15.2, 185)],
      [("conveyor", -4.8, 20, 7.2, 0.3, 4, 2), ("cover", -3.4, 13, 2), ("cover", 3.6, 14, 2),
       ("swing", 0, 17, 4, 1.4), ("windmill", 0, 3.6, 24.5, 1.1), ("barrels", [(-0.5, 10.5), (0.5, 11)])],
      coins=[(0, 13)]),
]

# Offsets of a pack of free zombies around its spot, a little more than two agents apart.
PACK = [(0, 0), (1.1, 0.5), (-1.1, 0.5), (0.5, 1.3), (-0.6, 1.4), (1.6, 1.7), (-1.7, 1.8), (0, 2.4)]


def zombies_of(groups):
    made, free, idle = [], 0, 0
    for group in groups:
        if group[0] == "idle":
            _, x, z, heading = group
            made.append(zombie("Guard%d" % idle, (x, 0, z), heading=heading, idle=True))
            idle += 1
            continue
        _, x, z, count = group
        for dx, dz in PACK[:count]:
            made.append(zombie("Zombie%d" % free, (x + dx, 0, z + dz)))
            free += 1
    return made


def props_of(level_name, props, cover):
    made, counts = [], {}

    def named(kind):
        counts[kind] = counts.get(kind, 0) + 1
        return "%s%d" % (kind, counts[kind] - 1)

    for prop in props:
        kind, args = prop[0], prop[1:]
        if kind == "barrels":
            for x, z in args[0]:
                name = named("Barrel")
                made += [barrel(name, (x, 0, z)), barrel_spot(name + "Spot", (x, 0, z))]
        elif kind == "cover":
            x, z, width = args
            made.append(solid(named("Cover"), (x, 0.7, z), (width, 1.4, 0.6), cover))
        elif kind == "wall":
            x, z, width = args
            made.append(solid(named("Wall"), (x, 0.9, z), (width, 1.8, 0.6), "materials/scenery/brick"))
        elif kind == "conveyor":
            x, z, length, speed, columns, rows = args
            belt = named("Conveyor")
            crates = []
            for row in range(rows):
                for column in range(columns):
                    name = "%sCrate%d" % (belt, len(crates))
                    crates.append(crate(name, (round(x + 0.5 + column * 0.7, 2), round(BELT + 0.51 + row * 0.61, 2), z),
                                        BLOCK_COLOURS[(column + row) % 4]))
            made += crates + conveyor(level_name, belt, (x, BELT, z), length, speed, [c["name"] for c in crates])
        elif kind == "windmill":
            x, height, z, speed = args
            made += windmill(named("Windmill"), (x, height, z), speed)
        elif kind == "swing":
            x, z, distance, speed = args
            # Starts at one end of its sweep, moving towards the other.
            made.append(swinging_wall(named("SwingingWall"), (x + distance / 2, 0.8, z), distance, speed))
        elif kind == "mirror":
            x, z, heading = args
            made.append(reflector(named("Mirror"), (x, 1.4, z), heading))
        else:
            raise ValueError("unknown prop " + kind)
    return made


def least_supply(entry):
    """One missile for each thing to shoot and two to spare: a pack of runners, a guard, a
    conveyor's crates (two), and every wanderer, since wanderers drift apart. The supplies in the
    table sit above this: about what a player who presses at the first zombie in sight used at
    worst, plus two, and at least twice what the autoplayer uses, plus two."""
    groups = 0
    for group in entry["zombies"]:
        groups += group[3] if group[0] == "run" and not entry["target"] else 1
    conveyors = sum(1 for prop in entry["props"] if prop[0] == "conveyor")
    return groups + 2 * conveyors + 2


def level(number, entry):
    name = "Level%d" % number
    if entry["supply"] < least_supply(entry):
        raise ValueError("level %d: a supply of %d is below %d" % (number, entry["supply"], least_supply(entry)))
    floor, verge, edge, cover, _, _ = LOOKS[entry["look"]]
    objects = grounds(floor, verge, edge) + barricade((0, 0, 3), entry["target"])
    objects.append(thing("BasePoint", (entry["base"][0], 0, entry["base"][1])))
    objects += zombies_of(entry["zombies"]) + props_of(name, entry["props"], cover)
    objects += [tutorial_step(name, "Step%d" % i, position) for i, position in enumerate(entry["hints"])]
    objects += [coin("Coin%d" % i, (x, 1, z)) for i, (x, z) in enumerate(entry["coins"])]
    objects += scenery(number, entry["look"])
    return thing(name, components=[
        component("Level", missileCount=entry["supply"],
                  missilePrefabs=["templates/missiles/" + missile for missile in entry["missiles"]],
                  missileMaterials=MISSILE_MATERIALS, levelDifficulty=entry["difficulty"],
                  skyMaterial=SKIES[entry["look"]]),
        component("NavMeshSurface", agentRadius=0.35, agentHeight=1.8)], children=objects)


def main():
    folder = os.path.join(ASSETS, "templates", "levels")
    os.makedirs(folder, exist_ok=True)
    for number, entry in enumerate(LEVELS, start=1):
        with open(os.path.join(folder, "level%d.json" % number), "w") as out:
            json.dump(level(number, entry), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
