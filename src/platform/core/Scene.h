#pragma once
// A loaded scene: the objects it owns, its root order and the per-scene state of subsystems.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/BehaviourPasses.h"

namespace bh {

class GameObject;
class Transform;

// Per-scene state a subsystem keeps (the physics world, the navigation mesh); ends with the scene.
class SceneService {
public:
  virtual ~SceneService() = default;
};

class Scene {
public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // Root objects in creation order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  // An object outside the tree, under a detached `parent` if given; it wakes when `place` puts
  // its root into the scene.
  GameObject& createDetached(std::string name, Transform* parent = nullptr);
  // Puts a detached root under `parent` (or at the root) and activates the tree: Awake, OnEnable.
  void place(GameObject& root, Transform* parent);
  // Puts several detached roots into the scene at once; all are in the tree before any wakes.
  void placeRoots(const std::vector<GameObject*>& roots);

  // The frame callback passes over this scene's behaviours.
  BehaviourPasses& passes() { return passes_; }

  template <class T>
  T& service() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>(*this);
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* findService() const {
    auto found = services_.find(std::type_index(typeid(T)));
    return found == services_.end() ? nullptr : static_cast<T*>(found->second.get());
  }

private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  void addRoot(GameObject& object, int index = -1);
  void removeRoot(GameObject& object);
  std::unique_ptr<GameObject> release(GameObject& object);

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  BehaviourPasses passes_{roots_};
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
};

}  // namespace bh
