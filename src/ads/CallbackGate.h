#pragma once
// SDK callbacks arrive on the SDK's thread, and may arrive after the component that asked for them
// has gone. A gate runs each of them under the component's lock while the component lives, so they
// never race its main-thread steps (which take the same lock), and turns them away once the
// component's OnDestroy has closed it. The lock is recursive: a callback may run the component's own
// operations (a closed interstitial loads the next one), which lock again.
#include <memory>
#include <mutex>
#include <utility>

namespace bh::ads {

class CallbackGate {
public:
  using Lock = std::unique_lock<std::recursive_mutex>;

  // Held by the component's own steps while they touch what its callbacks touch.
  Lock lock() const { return Lock(state_->mutex); }

  // `call` under the lock while the owner lives; afterwards `whenGone`, which must not touch the owner.
  template <class Call, class Gone>
  auto guard(Call call, Gone whenGone) const {
    return [state = state_, call = std::move(call), whenGone = std::move(whenGone)](auto&&... arguments) {
      Lock held(state->mutex);
      if (state->open) call(std::forward<decltype(arguments)>(arguments)...);
      else whenGone(std::forward<decltype(arguments)>(arguments)...);
    };
  }
  template <class Call>
  auto guard(Call call) const {
    return guard(std::move(call), [](auto&&...) {});
  }

  // The owner is going: later callbacks are turned away. Waits for one that is running.
  void close() {
    Lock held(state_->mutex);
    state_->open = false;
  }

private:
  struct State {
    std::recursive_mutex mutex;
    bool open = true;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace bh::ads
