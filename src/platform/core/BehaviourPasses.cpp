#include "platform/core/BehaviourPasses.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bh {

void BehaviourPasses::add(Behaviour& behaviour) {
  behaviour.sequence_ = nextSequence_++;
  if (behaviour.callbacks_) {
    if (freeSlots_.empty()) {
      behaviour.slot_ = static_cast<std::uint32_t>(live_.size());
      live_.push_back(0);
    } else {
      behaviour.slot_ = freeSlots_.back();
      freeSlots_.pop_back();
    }
    dirty_ = true;
  }
  behaviour.refreshState();
}

void BehaviourPasses::remove(Behaviour& behaviour) {
  if (behaviour.slot_ == Behaviour::noSlot) return;
  live_[behaviour.slot_] = 0;
  freeSlots_.push_back(behaviour.slot_);
  behaviour.slot_ = Behaviour::noSlot;
  dirty_ = true;
}

const std::vector<BehaviourPasses::Entry>& BehaviourPasses::list(Callback callback,
                                                                 const std::vector<GameObject*>& roots) {
  if (dirty_) rebuild(roots);
  return lists_[static_cast<std::size_t>(callback)];
}

void BehaviourPasses::rebuild(const std::vector<GameObject*>& roots) {
  for (auto& list : lists_) list.clear();
  for (GameObject* root : roots) collect(*root);
  dirty_ = false;
}

void BehaviourPasses::collect(GameObject& object) {
  const auto& components = object.components();
  for (std::size_t i = 1; i < components.size(); ++i) {  // the transform is no behaviour
    const Component& component = *components[i];
    if (!component.callbacks_) continue;
    auto& behaviour = static_cast<Behaviour&>(*components[i]);  // only behaviours carry callbacks
    for (int callback = 0; callback < callbackCount; ++callback)
      if (component.callbacks_ & (1u << callback)) lists_[callback].push_back({&behaviour, behaviour.slot_});
  }
  for (Transform* child : object.transform().children()) collect(child->gameObject());
}

void BehaviourPasses::queueStart(Behaviour& behaviour) {
  behaviour.startQueued_ = true;
  starts_.push_back({Ref<Behaviour>(behaviour), behaviour.sequence_});
}

std::vector<Ref<Behaviour>> BehaviourPasses::takeStarts() {
  auto byCreation = [](const QueuedStart& a, const QueuedStart& b) { return a.sequence < b.sequence; };
  // Mostly queued in creation order already; an object activated later is the exception.
  if (!std::is_sorted(starts_.begin(), starts_.end(), byCreation))
    std::stable_sort(starts_.begin(), starts_.end(), byCreation);
  std::vector<Ref<Behaviour>> taken;
  taken.reserve(starts_.size());
  for (auto& queued : starts_) taken.push_back(std::move(queued.behaviour));
  starts_.clear();
  return taken;
}

}  // namespace bh
