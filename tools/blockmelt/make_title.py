#!/usr/bin/env python3
"""Writes the block-melt title scene, assets/scenes/blockmelt/Title.json.

The rain of MainMenuAnimation falls around (0, 12, 0) within 6 units, so the melting plate under it
is 16 wide; a small tower of blue recyclable blocks stands on it until the melting speed, ramping up
after 2 s, melts it away. The sky chooser sits in the top-left corner of a UI canvas.
Run from anywhere: python3 tools/blockmelt/make_title.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BLOCK_SIZE = [0.21, 0.15, 0.63]

# Dropdown label, sky material; the camera's own sky is the first, so the list starts on it.
SKIES = [
    ("Day", "materials/sky"),
    ("Dusk", "materials/sky-dusk"),
    ("Night", "materials/skies/night"),
    ("Frost", "materials/skies/frost"),
    ("Desert", "materials/skies/desert"),
    ("Ember", "materials/skies/ember"),
    ("Lilac", "materials/skies/lilac"),
    ("Overcast", "materials/skies/overcast"),
]

PALETTE = ["#f2a65aff", "#e8574aff", "#f5d24bff", "#6cc46aff", "#4fc1c9ff", "#b37fe0ff", "#f08fb8ff", "#f4f1e8ff"]

# Written by tools/blockmelt/level_pictures.sh; the grid shows those already made (a missing picture
# would refuse the whole scene).
LEVEL_PICTURES = ["textures/blockmelt/level%d" % n for n in range(1, 7)]


def level_pictures():
    made = [name for name in LEVEL_PICTURES if os.path.exists(os.path.join(ROOT, "assets", name + ".png"))]
    if len(made) < len(LEVEL_PICTURES):
        print("make_title.py: %d of %d level pictures made; run tools/blockmelt/level_pictures.sh"
              % (len(made), len(LEVEL_PICTURES)))
    return made


def camera():
    return {
        "name": "Main Camera", "tag": "MainCamera",
        "transform": {"position": [0, 11, -19], "rotation": [22, 0, 0]},
        "components": [
            {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 200}},
            {"type": "Skybox", "fields": {"material": SKIES[0][1]}},
        ],
    }


def sun():
    return {
        "name": "Sun", "transform": {"position": [0, 10, 0], "rotation": [55, -35, 0]},
        "components": [{"type": "Light", "fields": {"type": "Directional", "color": "#fff4e0", "intensity": 1.1,
                                                     "shadows": True}}],
    }


def surface():
    return {
        "name": "MeltingSurface", "static": True,
        "transform": {"position": [0, -0.25, 0], "scale": [14, 0.5, 14]},
        "components": [
            {"type": "BoxCollider"},
            {"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "materials/blockmelt/hotplate"}},
            {"type": "BlockMelt", "fields": {"meltingSpeed": 0}},
        ],
        "children": [{
            "name": "Rim", "transform": {"position": [0, -0.6, 0], "scale": [1.04, 0.8, 1.04]},
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "materials/blockmelt/rim"}}],
        }],
    }


def catcher():
    """Blocks that bounce off the plate would fall for ever and leave the rain; this plate far below
    melts them at once, which hides them for the rain to drop again."""
    return {
        "name": "Catcher", "static": True,
        "transform": {"position": [0, -40, 0], "scale": [400, 1, 400]},
        "components": [{"type": "BoxCollider"}, {"type": "BlockMelt", "fields": {"meltingSpeed": 1}}],
    }


def blue_blocks():
    """Crossed layers of three, like a small log tower, resting on the plate."""
    blocks = []
    height = BLOCK_SIZE[1]
    for layer in range(5):
        across = layer % 2 == 1
        for slot in (-1, 0, 1):
            offset = slot * 0.22
            position = [offset, height * (layer + 0.5), 0] if not across else [0, height * (layer + 0.5), offset]
            blocks.append({
                "name": "Blue%d" % len(blocks), "layer": 12,
                "transform": {"position": position, "rotation": [0, 90 if across else 0, 0], "scale": BLOCK_SIZE},
                "components": [
                    {"type": "Rigidbody", "fields": {"mass": 1}},
                    {"type": "BoxCollider"},
                    {"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "materials/blockmelt/blue"}},
                ],
            })
    return {"name": "BlueBlocks", "children": blocks}, ["BlueBlocks/" + b["name"] for b in blocks]


def animation(blue_paths):
    return {
        "name": "MainMenuAnimation",
        "components": [{"type": "MainMenuAnimation", "fields": {
            "blockPrefab": "templates/blockmelt/rainBlock",
            "colours": PALETTE,
            "blueBlocks": blue_paths,
            "blockMelt": "MeltingSurface",
        }}],
    }


def menu():
    return {
        "name": "Menu",
        "components": [{"type": "Menu", "fields": {"logo": "textures/icons/blockmelt-logo",
                                                   "levelImages": level_pictures()}}],
    }


def sky_chooser():
    return {
        "name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{
            "name": "SkyChooser",
            "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                      "anchoredPosition": [30, -30], "sizeDelta": [360, 80]}},
                {"type": "Image", "fields": {"color": "#1b2336e6", "cornerRadius": 16}},
                {"type": "Dropdown", "fields": {
                    "options": [label for label, _ in SKIES],
                    "captionText": "Canvas/SkyChooser/Caption",
                    "itemFontSize": 36,
                    "onValueChangedCalls": [{"object": "Canvas/SkyChooser", "component": "SkyboxChanger",
                                             "method": "ChangeSkybox"}],
                }},
                {"type": "SkyboxChanger", "fields": {"Skyboxes": [material for _, material in SKIES]}},
            ],
            "children": [{
                "name": "Caption",
                "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                          "sizeDelta": [0, 0]}},
                    {"type": "Text", "fields": {"text": SKIES[0][0], "fontSize": 40, "color": "#ffffffff",
                                                "raycastTarget": False}},
                ],
            }],
        }],
    }


def main():
    blues, blue_paths = blue_blocks()
    scene = {"objects": [camera(), sun(), surface(), catcher(), blues, animation(blue_paths), menu(), sky_chooser()]}
    path = os.path.join(ROOT, "assets", "scenes", "blockmelt", "Title.json")
    with open(path, "w") as out:
        json.dump(scene, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
