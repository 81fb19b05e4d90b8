/*
 * Builds and searches the objects of the scene tree and turns changes of activation into Awake,
 * OnEnable and OnDisable. Activation runs in two phases: collectActivation first settles the flags
 * down each tree, then refreshActiveInHierarchy sends every changed object's behaviours to wake or
 * sleep. A component added later skips the first phase, as attachComponent wakes it directly. Both
 * ways share the flags kept on the behaviour, so Awake runs once and OnEnable and OnDisable
 * alternate. Callbacks run through Engine::guarded and may add, deactivate or destroy objects, so
 * state is read again after them.
 */
#include "platform/core/GameObject.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace bh {
namespace {

template <class Visit>
GameObject* findInTree(GameObject& object, Visit&& matches) {
  // An inactive object ends the search of its whole branch, since activity is inherited from the
  // parent.
  if (!object.activeInHierarchy()) return nullptr;
  if (matches(object)) return &object;
  for (Transform* child : object.transform().children())
    if (GameObject* found = findInTree(child->gameObject(), matches)) return found;
  return nullptr;
}

template <class Visit>
GameObject* findInScene(Visit&& matches) {
  for (GameObject* root : Engine::current().scene().roots())
    if (GameObject* found = findInTree(*root, matches)) return found;
  return nullptr;
}

}  // namespace

const std::vector<GameObject*>& sceneRoots() { return Engine::current().scene().roots(); }

// The transform is wired by hand instead of through attachComponent, which puts it at index 0. The
// raw pointer stays valid when the vector grows, because only the owning pointers move.
GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform->gameObject_ = this;
  transform->type_ = ComponentRegistry::instance().find(std::type_index(typeid(Transform)));
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Comes before the components are released, so that references to this object already read as
  // null while their destructors run.
  markDead();
  for (auto& component : components_) component.reset();
}

GameObject& GameObject::create(std::string name, Transform* parent) {
  Scene& scene = Engine::current().scene();
  GameObject& object = scene.createDetached(std::move(name));
  scene.place(object, parent);
  return object;
}

GameObject* GameObject::find(std::string_view name) {
  return findInScene([&](GameObject& object) { return object.name() == name; });
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  return findInScene([&](GameObject& object) { return object.tag() == tag; });
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  // The visitor returns false even on a match, so the walk never stops early and reaches every
  // active object.
  findInScene([&](GameObject& object) {
    if (object.tag() == tag) found.push_back(&object);
    return false;
  });
  return found;
}

bool GameObject::isPlacedInScene() const {
  // Only the root's flag counts, so a child of an unplaced template reports false however deep it
  // sits.
  const Transform* at = transform_;
  while (at->parent()) at = at->parent();
  return at->gameObject().placed_;
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("A layer must be between 0 and 31, not " + std::to_string(layer));
    return;
  }
  layer_ = layer;
}

Component& GameObject::addComponent(const ComponentType& type) {
  auto component = type.create();
  Component& added = *component;
  attachComponent(std::move(component), &type, type.callbacks());
  return added;
}

// Compares type descriptors by address, so it finds the exact type only, while the template
// overload also accepts derived types.
Component* GameObject::getComponent(const ComponentType& type) const {
  for (auto& component : components_)
    if (component->type() == &type) return component.get();
  return nullptr;
}

void GameObject::attachComponent(std::unique_ptr<Component> component, const ComponentType* type,
                                 CallbackMask callbacks) {
  // Owner and type are set before the wake below, because Awake may already ask for them.
  component->gameObject_ = this;
  Component& added = *component;
  // typeid on the reference gives the dynamic type, for callers that pass no descriptor.
  added.type_ = type ? type : ComponentRegistry::instance().find(std::type_index(typeid(added)));
  components_.push_back(std::move(component));
  auto* behaviour = dynamic_cast<Behaviour*>(&added);
  if (!behaviour) return;
  // Lets collectActivation use a static_cast later instead of a dynamic_cast for each component.
  behaviour->behaviour_ = true;
  behaviour->callbacks_ = callbacks;
  scene_->passes().add(*behaviour);
  // Added to a live object: it wakes at once, as objects placed in the scene do.
  wake(Engine::current(), *behaviour);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() { refreshActiveInHierarchy({this}); }

void GameObject::collectActivation(std::vector<GameObject*>& changed) {
  const Transform* parent = transform_->parent();
  // A root takes its placement where a child takes its parent's state. With activeSelf_ true under
  // an inactive parent this gives false, so setActive(true) there sends no callbacks yet.
  const bool now = activeSelf_ && (parent ? parent->gameObject().activeInHierarchy_ : placed_);
  // The children depend on this flag alone from above, so an unchanged object ends the descent.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // At once, so a pass running now skips what was just deactivated.
  for (auto& component : components_)
    if (component->behaviour_) static_cast<Behaviour&>(*component).refreshState();
  // Added before its children, so callbacks run from parent to child.
  changed.push_back(this);
  for (Transform* child : transform_->children()) child->gameObject().collectActivation(changed);
}

void GameObject::refreshActiveInHierarchy(const std::vector<GameObject*>& roots) {
  // Every flag first, then the callbacks: an Awake sees the whole tree active and can find it.
  std::vector<GameObject*> changed;
  for (GameObject* root : roots) root->collectActivation(changed);
  // Weak references, because a callback may destroy objects that are still waiting in the list.
  std::vector<Ref<GameObject>> alive(changed.begin(), changed.end());
  Engine& engine = Engine::current();
  for (auto& reference : alive) {
    GameObject* object = reference.get();
    if (!object) continue;
    // Read once per object. If a callback flips the flag midway, wake and sleep check it again and
    // return.
    const bool now = object->activeInHierarchy_;
    // By index: a callback may add components to this object.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      auto* behaviour = dynamic_cast<Behaviour*>(object->components_[i].get());
      if (behaviour) now ? object->wake(engine, *behaviour) : object->sleep(engine, *behaviour);
    }
  }
}

void GameObject::wake(Engine& engine, Behaviour& behaviour) {
  if (!activeInHierarchy_) return;  // deactivated again by an earlier callback
  if (!behaviour.awoken_) {
    // Set before the call, so that a wake nested inside Awake does not run it a second time.
    behaviour.awoken_ = true;
    engine.guarded(behaviour, "Awake", [&] { behaviour.Awake(); });
  }
  // The flags are tested after Awake, which may have disabled the behaviour or deactivated its
  // object.
  if (behaviour.enabled_ && activeInHierarchy_ && !behaviour.enableNotified_) {
    behaviour.enableNotified_ = true;
    engine.guarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
  }
}

void GameObject::sleep(Engine& engine, Behaviour& behaviour) {
  if (activeInHierarchy_) return;
  // OnDisable answers an OnEnable that was sent, so a behaviour that was never enabled gets none.
  if (behaviour.enableNotified_) {
    behaviour.enableNotified_ = false;
    engine.guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
  }
  // Outside the condition above, so the routines of a disabled behaviour stop too.
  engine.routines().stopAll(behaviour);
}

}  // namespace bh
