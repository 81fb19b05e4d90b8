#include "platform/input/MergedInput.h"

#include <algorithm>

namespace bh {

RawInput MergedInput::poll() {
  RawInput merged = device_->poll();
  const RawInput pressed = presses_.poll();
  const bool down = pressed.mouseHeld[0], lifting = !down && pressedBefore_;
  pressedBefore_ = down;
  if (!down && !lifting) return merged;
  // The press lifts where it was, so a click on a control completes there; the device's finger 0
  // comes back on the next poll, as a new touch.
  std::erase_if(merged.fingers, [](const RawInput::Finger& finger) { return finger.id == 0; });
  merged.fingers.insert(merged.fingers.begin(), pressed.fingers.begin(), pressed.fingers.end());
  merged.mouseHeld[0] = down;
  merged.mousePressed[0] = false;
  merged.mousePosition = pressed.mousePosition;
  merged.mouseDelta = pressed.mouseDelta;
  return merged;
}

}  // namespace bh
