#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bh {
namespace {

Engine* currentEngine = nullptr;

void collectBehaviours(GameObject& object, std::vector<Behaviour*>& order) {
  for (auto& component : object.components())
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) order.push_back(behaviour);
  for (Transform* child : object.transform().children()) collectBehaviours(child->gameObject(), order);
}

}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>("", -1)), previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
  Engine* outer = currentEngine;
  currentEngine = this;
  unloadScene();
  systems_.clear();
  currentEngine = outer == this ? previous_ : outer;
}

Engine& Engine::current() {
  if (!currentEngine) throw MissingObject("There is no engine running");
  return *currentEngine;
}

Engine* Engine::currentOrNull() { return currentEngine; }

void Engine::reportFailure(const Component& component, const char* callback, const std::exception& failure) {
  const bool missing = dynamic_cast<const MissingObject*>(&failure) != nullptr;
  log::error(std::string(missing ? "MissingObject" : "Exception") + " in " + component.typeName() + "." + callback +
             ": " + failure.what());
}

void Engine::behaviourAdded(Behaviour& behaviour) {
  pendingStart_.emplace_back(behaviour);
  orderDirty_ = true;
}

const std::vector<Behaviour*>& Engine::behavioursInTreeOrder() {
  if (orderDirty_) {
    order_.clear();
    for (GameObject* root : scene_->roots()) collectBehaviours(*root, order_);
    orderDirty_ = false;
  }
  return order_;
}

template <class F>
void Engine::forEachStarted(const char* callback, F&& call) {
  // A copy, because a callback may change the tree and so the order; objects created during the
  // pass are not started yet, and destroyed ones stay in memory until the frame ends, so the
  // pointers stay valid. The buffer is kept between passes, so a frame allocates nothing here.
  pass_ = behavioursInTreeOrder();
  for (Behaviour* behaviour : pass_) {
    if (!behaviour->started_ || !behaviour->isActiveAndEnabled()) continue;
    guarded(*behaviour, callback, [&] { call(*behaviour); });
  }
}

void Engine::runFrame(float deltaTime) {
  const float frameDelta = std::min(std::max(deltaTime, 0.0f), clock_.maximumDeltaTime);
  clock_.frameCount += 1;
  clock_.unscaledDeltaTime = frameDelta;
  clock_.unscaledTime += frameDelta;
  clock_.frameDeltaTime = frameDelta * clock_.timeScale;
  clock_.frameTime += clock_.frameDeltaTime;
  clock_.time = clock_.frameTime;
  clock_.deltaTime = clock_.frameDeltaTime;
  inFrame_ = true;

  // Input first, so the fixed steps of this frame see this frame's press (the game reads touches
  // in its physics step); UI clicks are decided here too.
  for (auto& system : systems_) system->sampleInput(*this);
  runStarts();
  runFixedSteps();
  forEachStarted("Update", [](Behaviour& behaviour) { behaviour.Update(); });
  delayedCalls_.runDue(clock_.time);
  routines_.resumeFrame(clock_.frameCount, clock_.time);
  forEachStarted("LateUpdate", [](Behaviour& behaviour) { behaviour.LateUpdate(); });
  for (auto& system : systems_) system->render(*this);
  forEachStarted("OnGUI", [](Behaviour& behaviour) { behaviour.OnGUI(); });
  for (auto& system : systems_) system->renderOverlay(*this);
  destroyPending();
  inFrame_ = false;
  for (auto& system : systems_) system->endOfFrame(*this);
}

void Engine::runStarts() {
  // Start may create behaviours; they start in this pass too, in creation order.
  std::size_t index = 0;
  while (index < pendingStart_.size()) {
    Behaviour* behaviour = pendingStart_[index].get();
    if (!behaviour) {
      pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(index));
      continue;
    }
    if (!behaviour->isActiveAndEnabled()) {
      ++index;
      continue;
    }
    pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(index));
    behaviour->started_ = true;
    guarded(*behaviour, "Start", [&] { behaviour->Start(); });
  }
}

void Engine::runFixedSteps() {
  constexpr double tolerance = 1e-9;
  while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.frameTime + tolerance) {
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.fixedStepCount += 1;
    clock_.inFixedStep = true;
    clock_.time = clock_.fixedTime;
    clock_.deltaTime = clock_.fixedDeltaTime;
    forEachStarted("FixedUpdate", [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
    routines_.resumeFixed(clock_.fixedStepCount);
    for (auto& system : systems_) system->fixedStep(*this);
    clock_.inFixedStep = false;
  }
  clock_.time = clock_.frameTime;
  clock_.deltaTime = clock_.frameDeltaTime;
}

void Engine::destroy(GameObject& object, float delay) {
  if (delay > 0) {
    timedDestroys_.push_back({Ref<GameObject>(object), nullptr, clock_.time + delay});
    return;
  }
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::destroy(Component& component, float delay) {
  if (dynamic_cast<Transform*>(&component)) {
    log::error("Destroying the transform of '" + component.gameObject().name() +
               "' is not allowed; destroy the object instead");
    return;
  }
  if (delay > 0) {
    timedDestroys_.push_back({nullptr, Ref<Component>(component), clock_.time + delay});
    return;
  }
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void Engine::destroyPending() {
  std::erase_if(timedDestroys_, [&](TimedDestroy& timed) {
    if (timed.due > clock_.time) return false;
    if (GameObject* object = timed.object.get()) destroy(*object);
    if (Component* component = timed.component.get()) destroy(*component);
    return true;
  });
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& component : components)
      if (Component* alive = component.get()) destroyComponentNow(*alive);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& object : objects)
      if (GameObject* alive = object.get()) destroyTree(*alive);
  }
}

void Engine::forgetBehaviour(Behaviour& behaviour) {
  if (behaviour.enableNotified_) {
    behaviour.enableNotified_ = false;
    guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
  }
  if (behaviour.awoken_) guarded(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
  routines_.stopAll(behaviour);
  delayedCalls_.cancel(behaviour);
}

void Engine::destroyComponentNow(Component& component) {
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) forgetBehaviour(*behaviour);
  GameObject& owner = component.gameObject();
  auto& list = owner.components_;
  auto found = std::find_if(list.begin(), list.end(), [&](auto& held) { return held.get() == &component; });
  if (found != list.end()) list.erase(found);
  orderDirty_ = true;
}

void Engine::destroyTree(GameObject& object) {
  // Parents hear OnDestroy before their children, as they heard Awake first.
  for (std::size_t i = 0; i < object.components_.size(); ++i)
    if (auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get())) forgetBehaviour(*behaviour);
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) destroyTree(child->gameObject());
  Transform& transform = object.transform();
  if (transform.parent()) transform.detach();
  else if (object.placed_) scene_->removeRoot(object);
  orderDirty_ = true;
  object.scene_->release(object);  // frees the object and its components
}

void Engine::unloadScene() {
  const std::vector<GameObject*> roots = scene_->roots();
  for (GameObject* root : roots)
    for (Behaviour* behaviour : root->getComponentsInChildren<Behaviour>(true)) forgetBehaviour(*behaviour);
  for (auto& system : systems_) system->sceneUnloading(*this, *scene_);
  delayedCalls_.clear();
  routines_.clear();
  timedDestroys_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  pendingStart_.clear();
  scene_.reset();
  order_.clear();
  orderDirty_ = true;
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
  unloadScene();
  scene_ = std::move(next);
}

void Engine::notifySceneLoaded() {
  for (auto& system : systems_) system->sceneLoaded(*this, *scene_);
}

void destroy(GameObject& object, float delay) { Engine::current().destroy(object, delay); }
void destroy(Component& component, float delay) { Engine::current().destroy(component, delay); }

}  // namespace bh
