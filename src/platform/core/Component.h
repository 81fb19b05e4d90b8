#pragma once
// Components live on game objects; behaviours are the components the engine calls each frame.
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace bh {

class GameObject;
class Transform;
class ComponentType;
struct Collision;
class Collider;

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

  template <class T>
  T* getComponent() const;

private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentType;
  [[noreturn]] void missingGameObject() const;

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool destroyRequested_ = false;
};

// The callbacks are named as the game's code names them, so a reader can hold both side by side.
class Behaviour : public Component {
public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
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
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable was sent and OnDisable not yet
};

}  // namespace bh
