#pragma once
// Actions handed over from other threads (an SDK's callbacks) to run on the main thread. Any thread
// may post; the engine runs what was posted before each frame's run point, after the delayed calls,
// so an action posted during a frame runs in that frame at the earliest and one posted by an action
// waits for the next frame. Actions outlive scene loads: they belong to the engine, not the scene.
#include <functional>
#include <mutex>
#include <vector>

namespace bh {

class MainThreadQueue {
public:
  using Action = std::function<void()>;

  // Thread-safe. Posting to a queue that has been closed drops the action.
  void post(Action action);
  // Main thread: runs every action posted so far, in posting order. A failing action is logged and
  // the rest still run.
  void runPosted();
  // Drops what is queued and refuses later posts (the engine is going away).
  void close();
  std::size_t size() const;

private:
  mutable std::mutex mutex_;
  std::vector<Action> posted_;
  std::vector<Action> running_;  // kept between runs so the per-frame swap does not allocate
  bool closed_ = false;
};

}  // namespace bh
