#pragma once
// Calls of a component's own method by its registered name, after a delay in game seconds.
// A call dies with its component and with the scene.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bh {

struct MethodInfo;

class DelayedCalls {
public:
  // Logs an error and schedules nothing when the component has no method of that name.
  void add(Component& target, std::string_view method, double due);
  void cancel(const Component& target);
  void cancel(const Component& target, std::string_view method);
  // Drops the calls of every target `goes` picks, and those whose target is gone, in one pass.
  template <class F>
  void cancelIf(F&& goes) {
    std::erase_if(calls_, [&](auto& entry) {
      Component* target = entry.second.target.get();
      return !target || goes(*target);
    });
  }
  bool pending(const Component& target, std::string_view method) const;
  bool pending(const Component& target) const;
  // Runs the calls due by `now` in due order; calls added meanwhile wait for the next pass.
  void runDue(double now);
  void clear() { calls_.clear(); }
  std::size_t size() const { return calls_.size(); }

private:
  struct Call {
    Ref<Component> target;
    const Component* identity = nullptr;
    const MethodInfo* method = nullptr;
    std::string name;
  };
  std::multimap<std::pair<double, std::uint64_t>, Call> calls_;
  std::uint64_t sequence_ = 0;
};

// Calls `method` of `self` after `delay` game seconds.
void invoke(Component* self, std::string_view method, float delay);
void cancelInvoke(Component* self);
void cancelInvoke(Component* self, std::string_view method);
bool isInvoking(Component* self, std::string_view method);

}  // namespace bh
