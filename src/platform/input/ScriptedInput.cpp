/*
 * Turns queued pointer and key steps into RawInput frames. The scripting calls only append to two
 * queues; each poll takes at most one step from either, applies it to the held state and reports
 * that state, so pointer and key scripts advance side by side.
 */
#include "platform/input/ScriptedInput.h"

namespace bh {

void ScriptedInput::tap(Vector2 position) {
  pointerSteps_.push_back({true, position});
  pointerSteps_.push_back({false, std::nullopt});
}

void ScriptedInput::press(Vector2 position) { pointerSteps_.push_back({true, position}); }

void ScriptedInput::move(Vector2 position) {
  // Moving keeps the pointer as it is, down or up, at the new place.
  const bool down = pointerSteps_.empty() ? down_ : pointerSteps_.back().down;
  pointerSteps_.push_back({down, position});
}

void ScriptedInput::release() { pointerSteps_.push_back({false, std::nullopt}); }

void ScriptedInput::key(std::string name) {
  keySteps_.push_back({name, true});
  keySteps_.push_back({std::move(name), false});
}

RawInput ScriptedInput::poll() {
  if (!pointerSteps_.empty()) {
    PointerStep step = pointerSteps_.front();
    pointerSteps_.pop_front();
    down_ = step.down;
    // A release carries no position, so the pointer stays where it last was and that frame's delta
    // is zero.
    if (step.position) position_ = *step.position;
  }
  if (!keySteps_.empty()) {
    KeyStep step = keySteps_.front();
    keySteps_.pop_front();
    if (step.down) keysHeld_.insert(step.name);
    else keysHeld_.erase(step.name);
  }
  RawInput raw;
  if (down_) raw.fingers.push_back({0, position_});
  raw.mouseHeld[0] = down_;
  raw.mousePosition = position_;
  raw.mouseDelta = position_ - lastPolled_;
  lastPolled_ = position_;
  raw.keysHeld = keysHeld_;
  return raw;
}

}  // namespace bh
