/*
 * Keeps a list of behaviours in tree order for each frame callback, and a queue of those whose
 * Start is due. Additions at the end of the tree are appended, or held in deferred_ while a pass
 * runs; other placements mark the order dirty. Removal only flags a slot. settle(), called by
 * list() before a pass, merges, drops or rebuilds.
 */
#include "platform/core/BehaviourPasses.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bh {

void BehaviourPasses::add(Behaviour& behaviour) {
  behaviour.sequence_ = nextSequence_++;
  if (behaviour.callbacks_ & passCallbacks) {
    if (freeSlots_.empty()) {
      behaviour.slot_ = static_cast<std::uint32_t>(live_.size());
      live_.push_back(0);
    } else {
      behaviour.slot_ = freeSlots_.back();
      freeSlots_.pop_back();
    }
    GameObject& object = behaviour.gameObject();
    const bool inTree = object.isPlacedInScene();
    // Outside the tree it joins when its tree is placed; on the last object of the tree it is last.
    if (inTree && object.transform().children().empty() && atEnd(object)) append(behaviour);
    else if (inTree) dirty_ = true;
  }
  // Comes last because it writes the live flag of the slot just given.
  behaviour.refreshState();
}

void BehaviourPasses::remove(Behaviour& behaviour) {
  // Set to null rather than erased, so the indexes of the other queued behaviours stay right.
  if (behaviour.startQueued_) starts_[behaviour.startIndex_].behaviour = nullptr;
  if (behaviour.slot_ == Behaviour::noSlot) return;
  // Lists may still name this slot. The flag makes live() false, so a running pass skips the entry
  // without touching the destroyed behaviour.
  live_[behaviour.slot_] = goneFlag;
  released_.push_back(behaviour.slot_);
  behaviour.slot_ = Behaviour::noSlot;
}

void BehaviourPasses::entered(GameObject& top) {
  if (dirty_ || !top.isPlacedInScene()) return;
  if (atEnd(top)) collect(top);
  else dirty_ = true;
}

bool BehaviourPasses::atEnd(const GameObject& object) const {
  // On the last branch of the tree: the last child at every level, under the last root.
  const Transform* at = &object.transform();
  for (; at->parent(); at = at->parent())
    if (at->parent()->children().back() != at) return false;
  return !roots_.empty() && roots_.back() == &at->gameObject();
}

void BehaviourPasses::append(Behaviour& behaviour) {
  auto& lists = passing_ ? deferred_ : lists_;  // a running pass walks lists_
  for (int callback = 0; callback < passCount; ++callback)
    if (behaviour.callbacks_ & (1u << callback)) lists[callback].push_back({&behaviour, behaviour.slot_});
}

void BehaviourPasses::collect(GameObject& object) {
  const auto& components = object.components();
  for (std::size_t i = 1; i < components.size(); ++i)  // the transform is no behaviour
    if (components[i]->callbacks_ & passCallbacks) append(static_cast<Behaviour&>(*components[i]));
  for (Transform* child : object.transform().children()) collect(child->gameObject());
}

const std::vector<BehaviourPasses::Entry>& BehaviourPasses::list(Callback callback) {
  settle();
  return lists_[static_cast<std::size_t>(callback)];
}

void BehaviourPasses::settle() {
  if (dirty_) {
    rebuild();
  } else {
    for (int callback = 0; callback < passCount; ++callback) {
      auto& list = lists_[callback];
      auto& deferred = deferred_[callback];
      list.insert(list.end(), deferred.begin(), deferred.end());
      deferred.clear();
      // Runs after the merge, so a behaviour both added and destroyed during a pass is dropped
      // too.
      if (!released_.empty()) std::erase_if(list, [&](const Entry& entry) { return live_[entry.slot] == goneFlag; });
    }
  }
  // Slots become reusable only now; earlier, a new behaviour's live flag could revive an entry
  // pointing at a destroyed one.
  for (std::uint32_t slot : released_) live_[slot] = 0;
  freeSlots_.insert(freeSlots_.end(), released_.begin(), released_.end());
  released_.clear();
}

void BehaviourPasses::rebuild() {
  for (auto& list : lists_) list.clear();
  for (auto& list : deferred_) list.clear();
  const bool wasPassing = passing_;
  // Makes append() write to lists_ rather than deferred_ while the tree is collected.
  passing_ = false;
  for (GameObject* root : roots_) collect(*root);
  passing_ = wasPassing;
  dirty_ = false;
}

void BehaviourPasses::queueStart(Behaviour& behaviour) {
  behaviour.startQueued_ = true;
  behaviour.startIndex_ = static_cast<std::uint32_t>(starts_.size());
  starts_.push_back({&behaviour, behaviour.sequence_});
}

void BehaviourPasses::sortStarts() {
  auto byCreation = [](const QueuedStart& a, const QueuedStart& b) { return a.sequence < b.sequence; };
  // Mostly queued in creation order already; an object activated later is the exception.
  if (std::is_sorted(starts_.begin(), starts_.end(), byCreation)) return;
  // Sorting moves entries, so startIndex_ is written again for remove() to find them. Sequences 5,
  // 9, 7 become 5, 7, 9, and behaviour 7 goes from index 2 to 1.
  std::stable_sort(starts_.begin(), starts_.end(), byCreation);
  for (std::size_t i = 0; i < starts_.size(); ++i)
    if (starts_[i].behaviour) starts_[i].behaviour->startIndex_ = static_cast<std::uint32_t>(i);
}

}  // namespace bh
