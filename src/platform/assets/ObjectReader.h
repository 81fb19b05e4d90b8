#pragma once
// Reads object descriptions from JSON and checks every value against the component registry.
//
//   { "name": "Missile", "tag": "Untagged", "layer": 0, "active": true, "static": false,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Missile", "enabled": true, "fields": { "speed": 12 } } ],
//     "children": [ ... ] }
//
// A template file is one such object; a scene file is { "objects": [ ... ] }. Object references
// are paths from a root of the same file ("Canvas/ShopWindow"); the first object of a name wins.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/Template.h"

namespace bh {

class Assets;

// Limits that keep hostile files from exhausting the stack, which reading and making objects
// descend recursively: a root is at depth 1 and its objects nest at most this deep.
constexpr int maxObjectDepth = 64;
// Files read one inside another: a template field loads its template while the naming file is read.
constexpr int maxTemplateNesting = 16;

// Throw LoadError naming `label` and the JSON pointer of the first bad value.
Template readTemplate(const nlohmann::json& file, const std::string& label, Assets* assets);
SceneDescription readScene(const nlohmann::json& file, const std::string& label, Assets* assets);

}  // namespace bh
