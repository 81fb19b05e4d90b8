#pragma once
// Which behaviours of a scene each frame callback calls, and whose Start is due. A pass walks a
// list of the behaviours whose type overrides that callback, in tree order, and checks one dense
// flag per behaviour (started, enabled and active in hierarchy), which the behaviour keeps up to
// date as its state changes. So a frame costs one step per behaviour with work to do: the
// physics and render components, which override none, cost nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bh {

class GameObject;

class BehaviourPasses {
public:
  struct Entry {
    Behaviour* behaviour;
    std::uint32_t slot;
  };

  // A behaviour attached to an object of this scene; its state is read from it at once.
  void add(Behaviour& behaviour);
  // From the behaviour's destructor.
  void remove(Behaviour& behaviour);
  // The tree or the set of behaviours changed: the lists are rebuilt before the next pass.
  void markDirty() { dirty_ = true; }

  // The behaviours overriding `callback`, in tree order (roots in order, depth first). Rebuilt
  // here when dirty, so call it only before a pass, never during one.
  const std::vector<Entry>& list(Callback callback, const std::vector<GameObject*>& roots);
  // Started, enabled and active in hierarchy: a pass calls it.
  bool live(std::uint32_t slot) const { return live_[slot] != 0; }
  void setLive(std::uint32_t slot, bool live) { live_[slot] = live; }

  // Start is due once a behaviour is enabled on an active object; queued then, run in creation order.
  void queueStart(Behaviour& behaviour);
  // Takes the queue, sorted by creation; starts queued meanwhile wait in the emptied queue.
  std::vector<Ref<Behaviour>> takeStarts();
  bool startsPending() const { return !starts_.empty(); }

private:
  struct QueuedStart {
    Ref<Behaviour> behaviour;
    std::uint64_t sequence;
  };
  void rebuild(const std::vector<GameObject*>& roots);
  void collect(GameObject& object);

  std::vector<std::uint8_t> live_;  // by slot
  std::vector<std::uint32_t> freeSlots_;
  std::array<std::vector<Entry>, callbackCount> lists_;
  bool dirty_ = true;
  std::vector<QueuedStart> starts_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace bh
