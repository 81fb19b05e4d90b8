/*
 * Postponed calls wait in a map ordered by due time, then by a running number, so calls due
 * together run in the order they were added. The method is looked up when a call is added, and
 * runDue takes the call out before running it. The free functions work on the current engine's
 * queue.
 */
#include "platform/core/DelayedCalls.h"

#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {

void DelayedCalls::add(Component& target, std::string_view method, double due) {
  const MethodInfo* found = target.type() ? target.type()->method(method) : nullptr;
  // A method with a parameter is refused, because runDue passes an empty argument.
  if (!found || found->takesArgument) {
    log::error("Trying to Invoke method: " + target.typeName() + "." + std::string(method) + " couldn't be called.");
    return;
  }
  calls_.emplace(std::make_pair(due, sequence_++), Call{Ref<Component>(target), &target, found, std::string(method)});
}

void DelayedCalls::cancel(const Component& target) {
  std::erase_if(calls_, [&](auto& entry) { return entry.second.identity == &target; });
}

void DelayedCalls::cancel(const Component& target, std::string_view method) {
  std::erase_if(calls_, [&](auto& entry) { return entry.second.identity == &target && entry.second.name == method; });
}

bool DelayedCalls::pending(const Component& target, std::string_view method) const {
  // A new component may reuse a dead one's address; alive() keeps the leftover call from counting.
  for (auto& [key, call] : calls_)
    if (call.identity == &target && call.name == method && call.target.alive()) return true;
  return false;
}

bool DelayedCalls::pending(const Component& target) const {
  for (auto& [key, call] : calls_)
    if (call.identity == &target && call.target.alive()) return true;
  return false;
}

void DelayedCalls::runDue(double now) {
  // Calls added during the pass number from here up and wait: with passStart 5, call 4 may run but
  // call 5 may not. Otherwise a method invoking itself with no delay would loop forever.
  const std::uint64_t passStart = sequence_;
  for (auto next = calls_.begin(); next != calls_.end() && next->first.first <= now;) {
    if (next->first.second >= passStart) {
      ++next;
      continue;
    }
    Call call = std::move(next->second);
    calls_.erase(next);
    if (Component* target = call.target.get()) {
      Engine::current().guarded(*target, call.name.c_str(), [&] { call.method->call(*target, Argument{}); });
    }
    // The call may have added or cancelled others; start again from the earliest.
    next = calls_.begin();
  }
}

void invoke(Component* self, std::string_view method, float delay) {
  Engine& engine = Engine::current();
  // During a fixed step the clock holds that step's time, so the delay counts from there.
  engine.delayedCalls().add(Ref<Component>(self).require(), method, engine.clock().time + delay);
}

void cancelInvoke(Component* self) { Engine::current().delayedCalls().cancel(Ref<Component>(self).require()); }

void cancelInvoke(Component* self, std::string_view method) {
  Engine::current().delayedCalls().cancel(Ref<Component>(self).require(), method);
}

bool isInvoking(Component* self, std::string_view method) {
  return Engine::current().delayedCalls().pending(Ref<Component>(self).require(), method);
}

}  // namespace bh
