#pragma once
// Checked object descriptions, read from scene and template files. A description that exists has
// passed every check, so making objects from it cannot fail on bad data.
//
// Game code reads and changes a template through the components it describes:
//   Missile* missile = missileTemplate->getComponent<Missile>();
//   missile->velocity = aim;  // every instance made from now on carries it
//   missileTemplate->getComponent<MeshRenderer>("Body")->setSharedMaterial(glow);
// These are prototypes: made on first use from the file's values, on no object and in no scene
// (their gameObject() throws MissingObject). Loaded templates are shared by name, so a change is
// seen through every Asset<Template> of that name until the file is read again. References to
// objects of the file are not copied: each instance's point at its own objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh {

class ComponentType;
struct InstanceContext;

struct ComponentDescription {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<std::function<void(Component&, const InstanceContext&)>> fields;

  // Made on the first call. Instances copy its value fields (and enabled flag) after the file's.
  Component& prototype() const;
  // Null until prototype() made it; then instantiation copies from it.
  const Component* existingPrototype() const { return prototype_.get(); }

private:
  // The checked description never changes; the prototype is the part game code may change.
  mutable std::unique_ptr<Component> prototype_;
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

  // The object at a child path ("Body/Nozzle"), one level at a time, the first of a name; this one
  // for ""; null when there is none. Empty steps are skipped, as Transform::find does.
  const ObjectDescription* find(std::string_view path) const;

  // The prototype of the first component here that is a T; null when there is none.
  template <class T>
  T* getComponent() const {
    for (auto& component : components)
      if (auto* found = dynamic_cast<T*>(&component.prototype())) return found;
    return nullptr;
  }
};

// A template: one root object, instantiated as often as the game likes.
struct Template {
  std::string name;
  ObjectDescription root;

  // The prototype of the first T on the root, or on the object at a child path of the root.
  template <class T>
  T* getComponent(std::string_view path = "") const {
    const ObjectDescription* object = root.find(path);
    return object ? object->getComponent<T>() : nullptr;
  }
};

struct SceneDescription {
  std::string name;
  std::vector<ObjectDescription> roots;
};

}  // namespace bh
