#include "platform/core/Engine.h"

#include <algorithm>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bh {
namespace {

Engine* currentEngine = nullptr;

void collectBehaviours(GameObject& object, std::vector<Behaviour*>& order) {
  for (auto& component : object.components())
    if (component->isBehaviour()) order.push_back(static_cast<Behaviour*>(component.get()));
  for (Transform* child : object.transform().children()) collectBehaviours(child->gameObject(), order);
}

}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>("", -1)), previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
  Engine* outer = currentEngine;
  currentEngine = this;
  unloadScene();
  mainThreadQueue_.close();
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

template <class F>
void Engine::runPass(Callback callback, const char* name, F&& call) {
  BehaviourPasses& passes = scene_->passes();
  // The list is left alone during the pass: behaviours created meanwhile have not started, and
  // destroyed ones stay in memory until the frame ends. Their live flags are read afresh, so one
  // disabled or deactivated by an earlier callback is skipped.
  const std::vector<BehaviourPasses::Entry>& list = passes.list(callback);
  passes.beginPass();
  for (const BehaviourPasses::Entry& entry : list)
    if (passes.live(entry.slot)) guarded(*entry.behaviour, name, [&] { call(*entry.behaviour); });
  passes.endPass();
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
  runPass(Callback::Update, "Update", [](Behaviour& behaviour) { behaviour.Update(); });
  delayedCalls_.runDue(clock_.time);
  mainThreadQueue_.runPosted();
  routines_.resumeFrame(clock_.frameCount, clock_.time);
  runPass(Callback::LateUpdate, "LateUpdate", [](Behaviour& behaviour) { behaviour.LateUpdate(); });
  for (auto& system : systems_) system->render(*this);
  runPass(Callback::OnGUI, "OnGUI", [](Behaviour& behaviour) { behaviour.OnGUI(); });
  for (auto& system : systems_) system->renderOverlay(*this);
  destroyPending();
  inFrame_ = false;
  for (auto& system : systems_) system->endOfFrame(*this);
}

void Engine::runStarts() {
  BehaviourPasses& passes = scene_->passes();
  passes.sortStarts();
  // By index: Start may create or enable behaviours, which join the queue and start in this pass too.
  for (std::size_t i = 0; i < passes.startCount(); ++i) {
    Behaviour* behaviour = passes.startAt(i);
    if (!behaviour) continue;
    behaviour->startQueued_ = false;
    // Disabled or deactivated since it was queued: queued again once it is enabled on an active object.
    if (behaviour->started_ || !behaviour->ready_) continue;
    behaviour->started_ = true;
    if (behaviour->slot_ != Behaviour::noSlot) passes.setLive(behaviour->slot_, true);
    if (behaviour->callbacks_ & callbackBit(Callback::Start)) guarded(*behaviour, "Start", [&] { behaviour->Start(); });
  }
  passes.clearStarts();
}

void Engine::runFixedSteps() {
  constexpr double tolerance = 1e-9;
  while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.frameTime + tolerance) {
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.fixedStepCount += 1;
    clock_.inFixedStep = true;
    clock_.time = clock_.fixedTime;
    clock_.deltaTime = clock_.fixedDeltaTime;
    runPass(Callback::FixedUpdate, "FixedUpdate", [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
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
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty())
    destroyBatch(std::exchange(componentDestroyQueue_, {}), std::exchange(destroyQueue_, {}));
}

void Engine::destroyBatch(std::vector<Ref<Component>> components, std::vector<Ref<GameObject>> objects) {
  // Everything that goes hears OnDisable and OnDestroy first, parents before children ...
  for (auto& component : components)
    if (Component* alive = component.get(); alive && alive->isBehaviour())
      forgetBehaviour(static_cast<Behaviour&>(*alive));
  for (auto& object : objects)
    if (GameObject* alive = object.get()) notifyTree(*alive);
  // ... then their routines and delayed calls go, one sweep each however many go ...
  auto going = [](const Component& component) { return component.destroyRequested(); };
  routines_.stopIf(going);
  delayedCalls_.cancelIf(going);
  // ... and then their memory.
  for (auto& component : components)
    if (Component* alive = component.get()) removeComponentNow(*alive);
  std::vector<GameObject*> tops;
  for (auto& object : objects) {
    GameObject* alive = object.get();
    if (!alive || !alive->going_) continue;
    Transform* parent = alive->transform().parent();
    if (!parent || !parent->gameObject().going_) tops.push_back(alive);  // else it goes with its parent
  }
  freeTrees(tops);
}

void Engine::forgetBehaviour(Behaviour& behaviour) {
  behaviour.destroyRequested_ = true;
  if (behaviour.destroyNotified_) return;  // destroyed alone and with its object in one batch
  behaviour.destroyNotified_ = true;
  if (behaviour.enableNotified_) {
    behaviour.enableNotified_ = false;
    guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
  }
  if (behaviour.awoken_) guarded(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
}

void Engine::removeComponentNow(Component& component) {
  GameObject& owner = component.gameObject();
  auto& list = owner.components_;
  auto found = std::find_if(list.begin(), list.end(), [&](auto& held) { return held.get() == &component; });
  if (found != list.end()) list.erase(found);
}

void Engine::notifyTree(GameObject& object) {
  if (object.going_) return;  // already told, as part of a tree destroyed in this batch
  object.going_ = true;
  object.destroyRequested_ = true;
  // Parents hear OnDestroy before their children, as they heard Awake first. By index: a callback
  // may add components.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    component.destroyRequested_ = true;
    if (component.behaviour_) forgetBehaviour(static_cast<Behaviour&>(component));
  }
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) notifyTree(child->gameObject());
}

void Engine::freeTrees(const std::vector<GameObject*>& tops) {
  if (tops.empty()) return;
  // Taken out of the tree in one pass per parent and one over the roots, however many go.
  std::vector<Transform*> parents;
  bool roots = false;
  for (GameObject* top : tops) {
    if (Transform* parent = top->transform().parent()) parents.push_back(parent);
    else roots = roots || top->placed_;
  }
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (Transform* parent : parents)
    std::erase_if(parent->children_, [](Transform* child) { return child->gameObject().going_; });
  // Pure removal keeps the order: the passes drop their entries as the behaviours are freed.
  if (roots) std::erase_if(scene_->roots_, [](GameObject* root) { return root->going_; });
  for (GameObject* top : tops) freeTree(*top);
}

void Engine::freeTree(GameObject& object) {
  // Children first; their parent goes too, so nobody reads its list of them any more.
  for (Transform* child : object.transform().children()) freeTree(child->gameObject());
  scene_->release(object);  // frees the object and its components
}

void Engine::unloadScene() {
  for (auto& system : systems_) system->sceneUnloading(*this, *scene_);
  // Nothing is freed while they are told, so the list of behaviours stays valid.
  std::vector<Behaviour*> behaviours;
  for (GameObject* root : scene_->roots()) collectBehaviours(*root, behaviours);
  for (Behaviour* behaviour : behaviours) forgetBehaviour(*behaviour);
  delayedCalls_.clear();
  routines_.clear();
  timedDestroys_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  scene_.reset();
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
