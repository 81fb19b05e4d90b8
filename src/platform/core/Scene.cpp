/*
 * Owns a scene's objects in one flat list and keeps the ordered roots as plain pointers beside it.
 * An object is created detached, then placed, which enters its root and refreshes the active state
 * of the tree. Changes to the roots are passed on to the behaviour passes, which read the same
 * list.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bh {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Components may still reach their subsystem's state as they go, so objects go first.
  roots_.clear();
  objects_.clear();
  services_.clear();
}

GameObject& Scene::createDetached(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& object = *objects_.back();
  object.sceneIndex_ = objects_.size() - 1;
  if (parent) object.transform().attach(parent, -1);
  return object;
}

void Scene::place(GameObject& root, Transform* parent) {
  if (parent) {
    root.transform().attach(parent, -1);
  } else {
    // Marks the root as listed, which setParent checks before taking it out of the roots.
    root.placed_ = true;
    addRoot(root);
  }
  root.refreshActiveInHierarchy();
}

void Scene::placeRoots(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) {
    root->placed_ = true;
    addRoot(*root);
  }
  GameObject::refreshActiveInHierarchy(roots);
}

void Scene::addRoot(GameObject& object, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(&object);
    passes_.entered(object);
  } else {
    roots_.insert(roots_.begin() + index, &object);
    // An insert changes the order of roots already there, so the passes are marked dirty rather
    // than told of one new object.
    passes_.markDirty();
  }
}

void Scene::removeRoot(GameObject& object) {
  std::erase(roots_, &object);
  passes_.markDirty();
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
  const std::size_t index = object.sceneIndex_;
  if (index >= objects_.size() || objects_[index].get() != &object) return nullptr;
  std::unique_ptr<GameObject> released = std::move(objects_[index]);
  // The last object fills the gap, so nothing else shifts: releasing index 1 of 4 moves index 3 to
  // 1. Its stored index must follow, or its own release would fail the check above.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->sceneIndex_ = index;
  }
  objects_.pop_back();
  return released;
}

}  // namespace bh
