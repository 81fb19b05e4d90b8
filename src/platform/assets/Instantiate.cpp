#include "platform/assets/Instantiate.h"

#include <map>

#include "platform/assets/FieldCodec.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace bh {
namespace {

struct PendingFields {
  Component* component;
  const ComponentDescription* description;
};

// Builds the objects detached from the scene, so none wakes before all exist.
class Builder {
public:
  explicit Builder(Scene& scene) : scene_(scene) {}

  GameObject& build(const ObjectDescription& description, Transform* parent, const std::string& prefix) {
    GameObject& object = scene_.createDetached(description.name, parent);
    const std::string path = prefix.empty() ? description.name : prefix + "/" + description.name;
    byPath_.emplace(path, &object);  // the first of a name keeps the path
    object.setTag(description.tag);
    object.setLayer(description.layer);
    object.setStatic(description.isStatic);
    object.setActive(description.active);
    object.transform().setLocalPosition(description.position);
    object.transform().setLocalRotation(description.rotation);
    object.transform().setLocalScale(description.scale);
    for (auto& component : description.components) {
      Component& added = object.addComponent(*component.type);
      if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) behaviour->setEnabled(enabledOf(component));
      pending_.push_back({&added, &component});
    }
    for (auto& child : description.children) build(child, &object.transform(), path);
    return object;
  }

  void applyFields() {
    InstanceContext context;
    context.object = [this](std::string_view path) -> GameObject* {
      auto found = byPath_.find(std::string(path));
      return found == byPath_.end() ? nullptr : found->second;
    };
    for (auto& [component, description] : pending_) {
      for (auto& assign : description->fields) assign(*component, context);
      // What game code changed on the template; references stay the ones just resolved.
      if (const Component* prototype = description->existingPrototype())
        description->type->copyValues(*component, *prototype);
    }
  }

private:
  static bool enabledOf(const ComponentDescription& component) {
    auto* prototype = dynamic_cast<const Behaviour*>(component.existingPrototype());
    return prototype ? prototype->enabled() : component.enabled;
  }

  Scene& scene_;
  std::map<std::string, GameObject*, std::less<>> byPath_;
  std::vector<PendingFields> pending_;
};

}  // namespace

GameObject& instantiate(const Template& source, Transform* parent) {
  Scene& scene = Engine::current().scene();
  Builder builder(scene);
  GameObject& root = builder.build(source.root, nullptr, "");
  builder.applyFields();
  scene.place(root, parent);  // the template's pose is taken in the parent's space
  return root;
}

GameObject& instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Scene& scene = Engine::current().scene();
  Builder builder(scene);
  GameObject& root = builder.build(source.root, nullptr, "");
  builder.applyFields();
  // Placing does not move the root, so give it the local pose that lands it at the world pose.
  if (parent) {
    root.transform().setLocalPose(parent->inverseTransformPoint(position), glm::inverse(parent->rotation()) * rotation);
  } else {
    root.transform().setLocalPose(position, rotation);
  }
  scene.place(root, parent);
  return root;
}

GameObject& instantiate(const Asset<Template>& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return instantiate(source.require(), position, rotation, parent);
}

void instantiateScene(const SceneDescription& description, Scene& scene) {
  Builder builder(scene);
  std::vector<GameObject*> roots;
  for (auto& root : description.roots) roots.push_back(&builder.build(root, nullptr, ""));
  builder.applyFields();
  scene.placeRoots(roots);
}

}  // namespace bh
