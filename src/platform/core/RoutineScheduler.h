#pragma once
// Keeps the running routines and resumes them at their places in the frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bh {

class RoutineScheduler {
public:
  ~RoutineScheduler() { clear(); }

  RoutineHandle start(Behaviour& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Behaviour& owner);
  // Stops the routines of every owner `goes` picks, in one pass however many go.
  template <class F>
  void stopIf(F&& goes) {
    for (auto& state : states_)
      if (!state->cancelled && !state->finished && goes(*state->owner)) state->cancelled = true;
    if (!resuming_) sweep();
  }
  void clear();

  // After FixedUpdate: routines waiting for a fixed step that began before this one.
  void resumeFixed(long long fixedStep);
  // After the delayed calls: routines whose seconds are up, or waiting for a later frame.
  void resumeFrame(long long frame, double now);

  std::size_t running() const;

private:
  void resume(RoutineState& state);
  void sweep();

  std::vector<std::unique_ptr<RoutineState>> states_;
  long long nextId_ = 1;
  int resuming_ = 0;
};

}  // namespace bh
