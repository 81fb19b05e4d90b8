/*
 * Owns the started coroutine chains and moves them from wait to wait. Starting runs the body at
 * once; later the two resume passes pick the waits that have ended, one for fixed steps, the other
 * for frames and seconds. Stopping sets a flag, and sweep then frees what is finished or
 * cancelled; starts and stops put that off while a routine is resuming.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bh {

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy()) {
    log::error("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
               "' is inactive!");
    return {};
  }
  Routine::Handle top = routine.release();
  if (!top) return {};
  auto state = std::make_unique<RoutineState>();
  state->owner = &owner;
  state->top = top;
  state->resumePoint = top;
  state->id = nextId_++;
  top.promise().state = state.get();
  // The state sits behind a unique_ptr, so this reference survives the vector growing when the
  // body starts further routines.
  RoutineState& started = *state;
  states_.push_back(std::move(state));
  resume(started);
  // A routine that ended in its first run yields the empty handle, id 0, which matches no state
  // since ids begin at 1. Read before the sweep, which may free the state.
  const RoutineHandle handle(started.finished || started.cancelled ? 0 : started.id);
  if (!resuming_) sweep();
  return handle;
}

void RoutineScheduler::resume(RoutineState& state) {
  state.wait = WaitKind::None;
  state.running = true;
  ++resuming_;
  state.resumePoint.resume();
  --resuming_;
  state.running = false;
  if (state.top.done()) {
    state.finished = true;
    // The promise keeps an exception until here, where it is reported against the owner; a
    // cancelled routine's is dropped.
    if (auto failure = state.top.promise().failure; failure && !state.cancelled)
      Engine::guarded(*state.owner, "routine", [&] { std::rethrow_exception(failure); });
  }
}

void RoutineScheduler::stop(RoutineHandle handle) {
  for (auto& state : states_)
    if (state->id == handle.id()) state->cancelled = true;
  if (!resuming_) sweep();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  for (auto& state : states_)
    if (state->owner == &owner) state->cancelled = true;
  if (!resuming_) sweep();
}

void RoutineScheduler::clear() {
  for (auto& state : states_) state->cancelled = true;
  sweep();
}

void RoutineScheduler::resumeFixed(long long fixedStep) {
  // States started while resuming are appended; they began waiting in this step, so they wait on.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    RoutineState& state = *states_[i];
    if (state.cancelled || state.finished || state.wait != WaitKind::FixedStep) continue;
    // A wait begun in step 5 resumes in step 6 at the earliest.
    if (state.waitStep < fixedStep) resume(state);
  }
  sweep();
}

void RoutineScheduler::resumeFrame(long long frame, double now) {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    RoutineState& state = *states_[i];
    // Even a zero delay begun in frame 10 holds until frame 11.
    if (state.cancelled || state.finished || state.waitFrame >= frame) continue;
    const bool due = state.wait == WaitKind::NextFrame || (state.wait == WaitKind::Seconds && now >= state.due);
    if (due) resume(state);
  }
  sweep();
}

void RoutineScheduler::sweep() {
  // A routine frame is destroyed only when no routine is running, never from inside itself.
  auto gone = std::remove_if(states_.begin(), states_.end(), [](const std::unique_ptr<RoutineState>& state) {
    if (state->running || !(state->finished || state->cancelled)) return false;
    // Routines being awaited live in the awaiting frames, so destroying the top one takes the
    // chain with it.
    state->top.destroy();
    return true;
  });
  states_.erase(gone, states_.end());
}

std::size_t RoutineScheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(states_.begin(), states_.end(), [](auto& state) { return !state->finished && !state->cancelled; }));
}

}  // namespace bh
