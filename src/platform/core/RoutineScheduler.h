#pragma once
// Keeps the running routines and resumes them at their places in the frame.
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace bh {

class RoutineScheduler {
public:
  ~RoutineScheduler() { clear(); }

  RoutineHandle start(Behaviour& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Behaviour& owner);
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
