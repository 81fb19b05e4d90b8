/*
 * Links coroutines into chains that share one RoutineState, so a wait at any depth records the
 * innermost handle as the place to resume. Awaiting a routine passes the state down and jumps into
 * its body; its end jumps back to the awaiting routine, or marks the state finished when there is
 * none. The free functions forward to the current engine's scheduler.
 */
#include "platform/core/Routine.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept {
  auto& promise = done.promise();
  if (promise.continuation) return promise.continuation;
  if (promise.state) promise.state->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
  // The state must be handed down before the body runs, because its first wait looks it up.
  handle_.promise().state = awaiting.promise().state;
  handle_.promise().continuation = awaiting;
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

namespace {

void beginWait(std::coroutine_handle<Routine::promise_type> waiting, WaitKind kind, float delay) {
  RoutineState* state = waiting.promise().state;
  if (!state) return;
  const Clock& clock = Engine::current().clock();
  state->wait = kind;
  state->resumePoint = waiting;
  // The delay counts from the current game time: 0.5 s begun at 2.0 is due at 2.5.
  state->due = clock.time + delay;
  state->waitFrame = clock.frameCount;
  state->waitStep = clock.fixedStepCount;
}

}  // namespace

void SecondsAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> waiting) {
  beginWait(waiting, WaitKind::Seconds, delay);
}

void FrameAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> waiting) { beginWait(waiting, kind, 0); }

RoutineHandle startRoutine(Behaviour& owner, Routine routine) {
  return Engine::current().routines().start(owner, std::move(routine));
}

void stopRoutine(RoutineHandle handle) { Engine::current().routines().stop(handle); }

void stopAllRoutines(Behaviour& owner) { Engine::current().routines().stopAll(owner); }

}  // namespace bh
