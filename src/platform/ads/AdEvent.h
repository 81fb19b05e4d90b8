#pragma once
// One event of an ad (paid, impression, clicked, opened, closed, failed to open). Any thread may
// subscribe; the SDK fires it from its own thread, calling the subscribers in subscription order.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace bh::ads {

template <class... Args>
class AdEvent {
public:
  using Handler = std::function<void(Args...)>;

  void subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }

  // For the SDK. The list is copied first, so a handler may subscribe or fire again without deadlock.
  void fire(const Args&... args) const {
    std::vector<Handler> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers = handlers_;
    }
    for (const Handler& handler : handlers) handler(args...);
  }

  void clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }

private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace bh::ads
