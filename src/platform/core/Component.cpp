#include "platform/core/Component.h"

#include "platform/core/BehaviourPasses.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bh {

Transform& Component::transform() const { return gameObject().transform(); }

void Component::missingGameObject() const {
  throw MissingObject("The " + typeName() + " of a template has no game object; instantiate the template first");
}

std::string Component::typeName() const {
  if (type_) return type_->name();
  // An unregistered type (a test's local class): its own name without the scopes around it.
  return withoutScopes(demangle(typeid(*this).name()));
}

Behaviour::~Behaviour() {
  if (gameObject_) gameObject_->scene().passes().remove(*this);
}

void Behaviour::refreshState() {
  if (!gameObject_) return;
  ready_ = enabled_ && gameObject_->activeInHierarchy();
  BehaviourPasses& passes = gameObject_->scene().passes();
  if (slot_ != noSlot) passes.setLive(slot_, ready_ && started_);
  if (ready_ && !started_ && !startQueued_) passes.queueStart(*this);
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  refreshState();  // before OnEnable or OnDisable, so a pass running now already sees it
  // A template's prototype only remembers the flag for its instances.
  if (!hasGameObject() || !gameObject().activeInHierarchy()) return;
  Engine& engine = Engine::current();
  if (enabled && !enableNotified_) {
    enableNotified_ = true;
    engine.guarded(*this, "OnEnable", [&] { OnEnable(); });
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    engine.guarded(*this, "OnDisable", [&] { OnDisable(); });
  }
}

}  // namespace bh
