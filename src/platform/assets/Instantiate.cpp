#include "platform/assets/Instantiate.h"

#include <vector>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/ObjectPaths.h"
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

  // `parentNode` is the parent's place in the file's paths (`ObjectPaths::none` for a root), and
  // `reachable` whether any path reaches the parent.
  GameObject& build(const ObjectDescription& description, Transform* parent, int parentNode, bool reachable) {
    GameObject& object = scene_.createDetached(description.name, parent);
    // The first of a name keeps the path; a later namesake and all below it are unreachable.
    const int node = reachable ? paths_.add(parentNode, description.name) : ObjectPaths::none;
    if (node != ObjectPaths::none) byNode_.push_back(&object);  // nodes are numbered in the order added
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
    for (auto& child : description.children) build(child, &object.transform(), node, node != ObjectPaths::none);
    return object;
  }
  GameObject& buildRoot(const ObjectDescription& description) {
    return build(description, nullptr, ObjectPaths::none, true);
  }

  void applyFields() {
    InstanceContext context;
    context.object = [this](std::string_view path) -> GameObject* {
      const int node = paths_.find(path);
      return node == ObjectPaths::none ? nullptr : byNode_[static_cast<std::size_t>(node)];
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
  ObjectPaths paths_;  // holds views of the descriptions' names, which outlive the builder
  std::vector<GameObject*> byNode_;
  std::vector<PendingFields> pending_;
};

}  // namespace

GameObject& instantiate(const Template& source, Transform* parent) {
  Scene& scene = Engine::current().scene();
  Builder builder(scene);
  GameObject& root = builder.buildRoot(source.root);
  builder.applyFields();
  scene.place(root, parent);  // the template's pose is taken in the parent's space
  return root;
}

GameObject& instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Scene& scene = Engine::current().scene();
  Builder builder(scene);
  GameObject& root = builder.buildRoot(source.root);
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
  for (auto& root : description.roots) roots.push_back(&builder.buildRoot(root));
  builder.applyFields();
  scene.placeRoots(roots);
}

}  // namespace bh
