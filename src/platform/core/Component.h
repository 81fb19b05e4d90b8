#pragma once
// Components live on game objects; behaviours are the components the engine calls each frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"

namespace bh {

class GameObject;
class Transform;
class ComponentType;
struct Collision;
class Collider;

// The callbacks the engine calls on every behaviour; a type overriding none of them costs nothing.
// The first four each have a pass over the scene every frame.
enum class Callback : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, Start };
constexpr int passCount = 4;
constexpr int callbackCount = 5;
using CallbackMask = std::uint8_t;
constexpr CallbackMask callbackBit(Callback callback) { return CallbackMask(1u << static_cast<unsigned>(callback)); }
constexpr CallbackMask allCallbacks = (1u << callbackCount) - 1;
constexpr CallbackMask passCallbacks = (1u << passCount) - 1;

class Component : public Object {
public:
  ~Component() override = default;

  // A template's prototype has no object: reaching it throws MissingObject.
  GameObject& gameObject() const {
    if (!gameObject_) missingGameObject();
    return *gameObject_;
  }
  Transform& transform() const;
  // False for a template's prototype (see Template::getComponent).
  bool hasGameObject() const { return gameObject_ != nullptr; }
  // The registered type, or null for a type nobody registered.
  const ComponentType* type() const { return type_; }
  // The registered type name, else the demangled C++ name.
  std::string typeName() const;

  // A component destroyed this frame still exists until the frame ends.
  bool destroyRequested() const { return destroyRequested_; }
  // A Behaviour, known without a dynamic_cast once attached.
  bool isBehaviour() const { return behaviour_; }

  template <class T>
  T* getComponent() const;

private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentType;
  [[noreturn]] void missingGameObject() const;

  friend class BehaviourPasses;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool destroyRequested_ = false;
  bool behaviour_ = false;      // set when attached, so walks need no dynamic_cast
  CallbackMask callbacks_ = 0;  // the callbacks its type overrides; 0 unless a behaviour
};

// The callbacks are named as the game's code names them, so a reader can hold both side by side.
class Behaviour : public Component {
public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in hierarchy; kept up to date as either changes.
  bool isActiveAndEnabled() const { return ready_; }
  bool started() const { return started_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts and triggers, reported after each physics step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

private:
  friend class Engine;
  friend class GameObject;
  friend class BehaviourPasses;
  // Tells the scene's passes what changed: whether the passes call it, whether Start is due.
  void refreshState();

  static constexpr std::uint32_t noSlot = ~0u;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable was sent and OnDisable not yet
  bool ready_ = false;           // enabled and active in hierarchy
  bool startQueued_ = false;
  bool destroyNotified_ = false;  // OnDestroy was sent
  std::uint32_t startIndex_ = 0;  // in the scene's start queue, while queued
  std::uint32_t slot_ = noSlot;   // in the scene's dense live flags; only behaviours with frame callbacks
  std::uint64_t sequence_ = 0;    // creation order, for Start
};

namespace callback_detail {
using Plain = void (Behaviour::*)();
}

// The frame callbacks T declares itself. `&T::Update` names Behaviour's own exactly when T does not
// override it; when the name cannot be taken here (a private override, an overload), it counts as
// overridden, which only costs a call that does nothing.
template <class T>
constexpr CallbackMask ownCallbacks() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
#define BH_OWN_CALLBACK(name)                                                                                          \
  ([] {                                                                                                                \
    if constexpr (requires { &T::name; }) return std::is_same_v<decltype(&T::name), callback_detail::Plain> ? 0u : 1u; \
    else return 1u;                                                                                                    \
  }()                                                                                                                  \
   << static_cast<unsigned>(Callback::name))
    return CallbackMask(BH_OWN_CALLBACK(FixedUpdate) | BH_OWN_CALLBACK(Update) | BH_OWN_CALLBACK(LateUpdate) |
                        BH_OWN_CALLBACK(OnGUI) | BH_OWN_CALLBACK(Start));
#undef BH_OWN_CALLBACK
  }
}

}  // namespace bh
