#pragma once
// A named object in the scene tree carrying a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace bh {

class Scene;
class ComponentType;
class Engine;

// The roots of the loaded scene, for the searches below.
const std::vector<GameObject*>& sceneRoots();

class GameObject final : public Object {
public:
  // Creates an empty active object at the root of the active scene.
  static GameObject& create(std::string name, Transform* parent = nullptr);

  // The first active object of that name in the loaded scene, in tree order.
  static GameObject* find(std::string_view name);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findAllWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  // Static level geometry, as the file marked it; navigation meshes are built from it.
  bool isStatic() const { return isStatic_; }
  void setStatic(bool isStatic) { isStatic_ = isStatic; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  // In the scene's tree: its root has been placed; false while a template or scene is being built.
  bool isPlacedInScene() const;
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attachComponent(std::move(component), nullptr, ownCallbacks<T>());
    return added;
  }
  // Adds a component made by the registry (templates, the host).
  Component& addComponent(const ComponentType& type);

  template <class T>
  T* getComponent() const {
    for (auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    return found;
  }
  // Depth first, the object itself first.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    collectInChildren<T>(*this, includeInactive, found);
    return found;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    auto found = getComponentsInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }
  template <class T>
  T* getComponentInParent() {
    for (Transform* at = transform_; at; at = at->parent())
      if (auto* found = at->gameObject().getComponent<T>()) return found;
    return nullptr;
  }
  Component* getComponent(const ComponentType& type) const;
  // The transform is the first; the rest in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  GameObject(Scene& scene, std::string name);

  // `callbacks`: the frame callbacks the component's type overrides.
  void attachComponent(std::unique_ptr<Component> component, const ComponentType* type, CallbackMask callbacks);
  void refreshActiveInHierarchy();
  static void refreshActiveInHierarchy(const std::vector<GameObject*>& roots);
  void collectActivation(std::vector<GameObject*>& changed);
  void wake(Engine& engine, Behaviour& behaviour);
  void sleep(Engine& engine, Behaviour& behaviour);

  template <class T>
  static void collectInChildren(GameObject& object, bool includeInactive, std::vector<T*>& found) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (auto& component : object.components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    for (Transform* child : object.transform_->children())
      collectInChildren<T>(child->gameObject(), includeInactive, found);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once the object is placed in the scene
  bool destroyRequested_ = false;
  bool going_ = false;  // its destruction has begun: OnDisable and OnDestroy were sent
  std::size_t sceneIndex_ = 0;
  bool placed_ = false;
  bool isStatic_ = false;  // a root that has been put into the scene tree
  Scene* scene_;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return gameObject().getComponent<T>();
}

// Components on active objects of the loaded scene, in tree order (roots in creation order, depth
// first).
template <class T>
std::vector<T*> findObjectsOfType() {
  std::vector<T*> found;
  for (GameObject* root : sceneRoots()) {
    auto below = root->getComponentsInChildren<T>(false);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

template <class T>
T* findObjectOfType() {
  for (GameObject* root : sceneRoots())
    if (T* found = root->getComponentInChildren<T>(false)) return found;
  return nullptr;
}

}  // namespace bh
