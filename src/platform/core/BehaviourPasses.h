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

  // `roots`: the scene's, for the tree order.
  explicit BehaviourPasses(const std::vector<GameObject*>& roots) : roots_(roots) {}

  // A behaviour attached to an object of this scene; its state is read from it at once.
  void add(Behaviour& behaviour);
  // From the behaviour's destructor. Its entries are dropped before the next pass, order kept.
  void remove(Behaviour& behaviour);
  // `top` and its subtree just entered the scene tree, as the last child of its parent or the
  // last root. At the end of the tree order (the common case: a spawn, a scene's roots, a
  // child of the newest object) its behaviours are appended; elsewhere the lists are rebuilt.
  void entered(GameObject& top);
  // Anything else that reorders or removes part of the tree (not a destruction): rebuilt before
  // the next pass.
  void markDirty() { dirty_ = true; }

  // The behaviours overriding `callback`, in tree order (roots in order, depth first). Brought
  // up to date here, so the engine calls it before a pass and keeps it unchanged during one.
  const std::vector<Entry>& list(Callback callback);
  void beginPass() { passing_ = true; }
  void endPass() { passing_ = false; }
  // Started, enabled and active in hierarchy: a pass calls it.
  bool live(std::uint32_t slot) const { return live_[slot] == liveFlag; }
  void setLive(std::uint32_t slot, bool live) { live_[slot] = live ? liveFlag : 0; }

  // Start is due once a behaviour is enabled on an active object; queued then, run in creation
  // order. The engine walks the queue by index (Start may queue more at its end), then clears it.
  void queueStart(Behaviour& behaviour);
  void sortStarts();
  std::size_t startCount() const { return starts_.size(); }
  // Null when it was destroyed after being queued.
  Behaviour* startAt(std::size_t index) const { return starts_[index].behaviour; }
  void clearStarts() { starts_.clear(); }

private:
  struct QueuedStart {
    Behaviour* behaviour;
    std::uint64_t sequence;
  };
  static constexpr std::uint8_t liveFlag = 1;
  static constexpr std::uint8_t goneFlag = 2;  // released; its entries are still to be dropped

  bool atEnd(const GameObject& object) const;
  void append(Behaviour& behaviour);
  void collect(GameObject& object);
  void rebuild();
  void settle();

  const std::vector<GameObject*>& roots_;
  std::vector<std::uint8_t> live_;  // by slot
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> released_;  // reused only once no list names them
  std::array<std::vector<Entry>, passCount> lists_;
  std::array<std::vector<Entry>, passCount> deferred_;  // appended during a pass
  bool dirty_ = false;
  bool passing_ = false;
  std::vector<QueuedStart> starts_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace bh
