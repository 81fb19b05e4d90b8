#!/usr/bin/env python3
"""Writes the level templates (assets/templates/levels/levelN.json) from the short descriptions
below. A template file cannot place another template, so each level carries its own copies of the
zombie figure (assets/templates/zombies/zombie.json) and of the props made here. Run it from the
project folder after changing a description or the zombie, and commit what it writes:

    python3 tools/levels/make_levels.py
"""
import copy
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
ZOMBIE = json.load(open(os.path.join(ASSETS, "templates", "zombies", "zombie.json")))

MISSILES = ["templates/missiles/rocket", "templates/missiles/dart", "templates/missiles/shell",
            "templates/missiles/bomb"]
MISSILE_MATERIALS = ["materials/missiles/red", "materials/missiles/gold", "materials/missiles/chrome-blue",
                     "materials/missiles/lime"]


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


def ground(size, material, edge):
    width, length = size
    floor = solid("Ground", (0, -0.5, length / 2 - 10), (width, 1, length), material)
    kerbs = [solid(name, (side * (width / 2 + 0.25), 0.2, length / 2 - 10), (0.5, 1.4, length), edge)
             for name, side in (("KerbLeft", -1), ("KerbRight", 1))]
    return [floor] + kerbs


def zombie(name, position, heading=180, idle=False):
    made = copy.deepcopy(ZOMBIE)
    made["name"] = name
    made["transform"] = {"position": list(position), "rotation": [0, heading, 0], "scale": [1, 1, 1]}
    for part in made["components"]:
        if part["type"] == "ZombieAI":
            part.setdefault("fields", {})["forceIdle"] = idle
    return made


def target(position):
    """Where zombies run to, with a barricade of planks behind it that they gather at."""
    x, y, z = position
    planks = [solid("Plank%d" % i, (x - 2.4 + i * 1.2, 0.4, z - 1.6), (1.0, 0.8, 0.25), "materials/props/wood",
                    rotation=(0, 0, (-1) ** i * 6)) for i in range(5)]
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


def crate(name, position, material, size=0.6):
    return thing(name, position, scale=(size, size, size),
                 components=[look("Box", material), component("BoxCollider"), component("Rigidbody", mass=0.6),
                             component("Block")])


def conveyor(level_name, name, start, length, speed, blocks):
    """A raised belt along +x carrying `blocks` (names of crates in this level), ending over a
    "PlatformEnd" volume that counts the untouched blocks that fall off."""
    x, y, z = start
    belt = thing(name, (x + length / 2, y, z), (0, 90, 0), (2, 0.4, length),
                 [look("Box", "materials/belt"), component("BoxCollider"),
                  component("PlatformMover", platformObjects=["%s/%s" % (level_name, block) for block in blocks], platformSpeed=speed,
                            textureOffsetSpeed=speed * 0.3)], static=True)
    legs = [solid("%sLeg%d" % (name, i), (x + 0.5 + i * (length - 1) / 2, (y - 0.2) / 2, z), (0.3, y - 0.2, 1.6),
                  "materials/props/metal") for i in range(3)]
    end = thing("PlatformEnd", (x + length + 1.2, 0.5, z), scale=(1.6, 1, 3.0),
                components=[component("BoxCollider", isTrigger=True)], tag="PlatformEnd")
    bin_ = solid("Bin", (x + length + 1.2, 0.15, z), (1.8, 0.3, 3.2), "materials/props/hazard-floor")
    return [belt, end, bin_] + legs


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


def level(number, supply, difficulty, missiles, objects):
    root = thing("Level%d" % number, components=[
        component("Level", missileCount=supply, missilePrefabs=MISSILES[:missiles],
                  missileMaterials=MISSILE_MATERIALS, levelDifficulty=difficulty),
        component("NavMeshSurface", agentRadius=0.35, agentHeight=1.8)], children=objects)
    return root


def level_one():
    """The first level teaches aiming: its zombies stand idling, one hand hint per launch."""
    zombies = [zombie("Zombie%d" % i, (x, 0, z), heading=heading, idle=True)
               for i, (x, z, heading) in enumerate([(-2.5, 10, 170), (1.5, 14, 190), (3, 7.5, 200)])]
    return level(1, 8, 0, 1,
                 ground((22, 46), "materials/ground", "materials/props/stone") + target((0, 0, 3)) +
                 [thing("BasePoint", (0, 0, 8))] + zombies +
                 [barrel("Barrel0", (-4.5, 0, 13)), barrel("Barrel1", (4.5, 0, 16)),
                  tutorial_step("Level1", "Step0", (-0.5, 2.6, 10)),
                  tutorial_step("Level1", "Step1", (3.5, 2.8, 14)),
                  tutorial_step("Level1", "Step2", (5, 2.6, 7.5)),
                  coin("Coin0", (-2, 1, 5)), coin("Coin1", (4, 1, 11))])


def level_two():
    crates = ["Crate%d" % i for i in range(8)]
    colours = ["materials/block-coral", "materials/block-teal", "materials/block-yellow", "materials/block"]
    stacked = [crate(name, (-3.3 + (i % 4) * 0.7, 1.41 + (i // 4) * 0.61, 11), colours[i % 4])
               for i, name in enumerate(crates)]
    zombies = [zombie("Zombie%d" % i, (x, 0, z)) for i, (x, z) in enumerate([(-3, 20), (-1, 23), (2, 19), (4, 22)])]
    """Crates ride the conveyor towards the bin while zombies come; a windmill and a mirror wall."""
    return level(2, 10, 1, 2,
                 ground((22, 46), "materials/ground-sand", "materials/props/wood") + target((0, 0, 3)) +
                 [thing("BasePoint", (0, 0, 7))] + zombies + stacked +
                 conveyor("Level2", "Conveyor", (-3.8, 0.9, 11), 7.3, 0.35, crates) +
                 windmill("Windmill", (-5, 4.5, 17), 1.2) +
                 [reflector("Mirror", (5, 1.4, 16), -60), barrel("Barrel0", (2.5, 0, 16)), coin("Coin0", (4, 1, 18))])


def level_three():
    free = [zombie("Zombie%d" % i, (x, 0, z)) for i, (x, z) in enumerate([(-4, 22), (-1.5, 20), (3, 23), (0.5, 25)])]
    idle = [zombie("Guard%d" % i, (x, 0, z), heading=heading, idle=True)
            for i, (x, z, heading) in enumerate([(-3.5, 12.5, 160), (3.8, 13, 200)])]
    cover = [solid("Cover%d" % i, (x, 0.7, z), (2.6, 1.4, 0.6), "materials/props/stone")
             for i, (x, z) in enumerate([(-3.5, 11), (3.8, 11.5)])]
    crowd = [barrel("Barrel%d" % i, (x, 0, z)) for i, (x, z) in enumerate([(-1.2, 16), (0, 16.8), (1.2, 16.1)])]
    """Guards idle behind cover, a swinging wall sweeps the lane, barrels stand in a crowd."""
    return level(3, 10, 2, 3,
                 ground((22, 46), "materials/ground-moss", "materials/props/stone") + target((0, 0, 3)) +
                 [thing("BasePoint", (0, 0, 8))] + free + idle + cover + crowd +
                 [swinging_wall("SwingingWall", (-1.5, 0.8, 7), 3, 1.5), coin("Coin0", (0, 1, 9)),
                  coin("Coin1", (-5, 1, 18)), reflector("Mirror", (-5.5, 1.4, 17), 60)] +
                 windmill("Windmill", (6, 4, 20), -1))


def main():
    folder = os.path.join(ASSETS, "templates", "levels")
    os.makedirs(folder, exist_ok=True)
    for number, make in enumerate([level_one, level_two, level_three], start=1):
        with open(os.path.join(folder, "level%d.json" % number), "w") as out:
            json.dump(make(), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
