#include "platform/core/Component.h"

#include "platform/core/BehaviourPasses.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bh {

Transform& Component::transform() const { return gameObject_->transform(); }

std::string Component::typeName() const {
  if (type_) return type_->name();
  // An unregistered type (a test's local class): its own name without the scopes around it.
  std::string name = demangle(typeid(*this).name());
  const std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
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
  if (!gameObject().activeInHierarchy()) return;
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
