#pragma once
// Checked object descriptions, read from scene and template files. A description that exists has
// passed every check, so making objects from it cannot fail on bad data.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

class Component;
class ComponentType;
struct InstanceContext;

struct ComponentDescription {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<std::function<void(Component&, const InstanceContext&)>> fields;
};

struct ObjectDescription {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool isStatic = false;  // static level geometry: navigation meshes are built from it
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  std::vector<ComponentDescription> components;
  std::vector<ObjectDescription> children;
};

// A template: one root object, instantiated as often as the game likes.
struct Template {
  std::string name;
  ObjectDescription root;
};

struct SceneDescription {
  std::string name;
  std::vector<ObjectDescription> roots;
};

}  // namespace bh
