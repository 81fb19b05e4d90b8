#include "platform/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace bh {

void MainThreadQueue::post(Action action) {
  std::lock_guard lock(mutex_);
  if (!closed_) posted_.push_back(std::move(action));
}

void MainThreadQueue::runPosted() {
  {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return;
    running_.swap(posted_);
  }
  // Unlocked while running: an action may post again (it runs next frame) and other threads go on posting.
  for (Action& action : running_) {
    try {
      action();
    } catch (const std::exception& failure) {
      log::error(std::string("Exception in an action posted to the main thread: ") + failure.what());
    } catch (...) {
      log::error("Exception in an action posted to the main thread: not a std::exception");
    }
  }
  running_.clear();
}

void MainThreadQueue::close() {
  std::vector<Action> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(posted_);
  }
  // Destroyed unlocked: an action's captures may post on their way out.
}

std::size_t MainThreadQueue::size() const {
  std::lock_guard lock(mutex_);
  return posted_.size();
}

}  // namespace bh
