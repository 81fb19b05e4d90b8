#include "platform/input/MergedInput.h"

#include <algorithm>

namespace bh {

RawInput MergedInput::poll() {
  RawInput merged = device_->poll();
  const RawInput pressed = presses_.poll();
  if (!pressed.mouseHeld[0]) return merged;
  std::erase_if(merged.fingers, [](const RawInput::Finger& finger) { return finger.id == 0; });
  merged.fingers.insert(merged.fingers.begin(), pressed.fingers.begin(), pressed.fingers.end());
  merged.mouseHeld[0] = true;
  merged.mousePosition = pressed.mousePosition;
  merged.mouseDelta = pressed.mouseDelta;
  return merged;
}

}  // namespace bh
