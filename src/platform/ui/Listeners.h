#pragma once
// Listeners added by code to a widget's event; adding or removing during a call is safe.
#include <functional>
#include <utility>
#include <vector>

namespace bh::ui {

template <class... Args>
class Listeners {
public:
  using Listener = std::function<void(Args...)>;

  int add(Listener listener) {
    entries_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void remove(int id) {
    std::erase_if(entries_, [id](auto& entry) { return entry.first == id; });
  }
  void removeAll() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  void invoke(Args... args) const {
    const auto snapshot = entries_;
    for (auto& [id, listener] : snapshot) listener(args...);
  }

private:
  std::vector<std::pair<int, Listener>> entries_;
  int nextId_ = 1;
};

}  // namespace bh::ui
