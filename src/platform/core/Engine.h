#pragma once
// The engine: the loaded scene, the clock, the frame order and the subsystems hooked into it.
// Game code reaches it through static facades (Time, GameObject::find, invoke ...), which use the
// current engine: the one created last.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace bh {

class Behaviour;
class Component;
class GameObject;

class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  // One frame in the engine's order, `deltaTime` unscaled seconds after the previous one.
  void runFrame(float deltaTime);
  // True from the first step of a frame until its end-of-frame work is done.
  bool inFrame() const { return inFrame_; }

  Scene& scene() { return *scene_; }
  // Unloads the current scene and makes `next` current. The systems hear sceneUnloading first (the
  // physics world empties itself at once), then the behaviours hear OnDisable and OnDestroy; pending
  // calls and routines are dropped.
  void replaceScene(std::unique_ptr<Scene> next);
  // The subsystems are told after a scene's objects are all awake.
  void notifySceneLoaded();

  Clock& clock() { return clock_; }

  // Asked by the game (the device's quit); the frame loop that runs the engine ends.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  RoutineScheduler& routines() { return routines_; }
  // Where other threads hand work to the main thread; it runs after the delayed calls.
  MainThreadQueue& mainThreadQueue() { return mainThreadQueue_; }

  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& added = *system;
    // Found by what it is, even when handed over as a plain System.
    System& base = added;
    systemsByType_[std::type_index(typeid(base))] = system.get();
    systems_.push_back(std::move(system));
    return added;
  }
  template <class T>
  T* findSystem() const {
    auto found = systemsByType_.find(std::type_index(typeid(T)));
    return found == systemsByType_.end() ? nullptr : static_cast<T*>(found->second);
  }

  void destroy(GameObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);

  // Runs one callback; a missing object or other failure is logged and the frame goes on.
  template <class F>
  static void guarded(const Component& component, const char* callback, F&& call) {
    try {
      call();
    } catch (const std::exception& failure) {
      reportFailure(component, callback, failure);
    } catch (...) {  // anything thrown must not end the game
      reportFailure(component, callback, std::runtime_error("an exception that is not a std::exception"));
    }
  }
  static void reportFailure(const Component& component, const char* callback, const std::exception& failure);

private:
  template <class F>
  void runPass(Callback callback, const char* name, F&& call);
  void runStarts();
  void runFixedSteps();
  void destroyPending();
  void destroyBatch(std::vector<Ref<Component>> components, std::vector<Ref<GameObject>> objects);
  void notifyTree(GameObject& object);
  void freeTrees(const std::vector<GameObject*>& tops);
  void freeTree(GameObject& object);
  void removeComponentNow(Component& component);
  void forgetBehaviour(Behaviour& behaviour);
  void unloadScene();

  struct TimedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due = 0;
  };

  Clock clock_;
  std::unique_ptr<Scene> scene_;
  DelayedCalls delayedCalls_;
  RoutineScheduler routines_;
  // Before the systems, so a system's threads can still post while it shuts down.
  MainThreadQueue mainThreadQueue_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  Engine* previous_ = nullptr;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

// Removal of an object or component at the end of this frame, or `delay` game seconds later.
void destroy(GameObject& object, float delay = 0);
void destroy(Component& component, float delay = 0);

}  // namespace bh
