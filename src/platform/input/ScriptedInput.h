#pragma once
// The headless input source: pointer and key changes queued by the automation host, one change
// per frame. The pointer is touch 0 and mouse button 0 at once, as a phone's finger is.
#include <deque>
#include <optional>
#include <string>

#include "platform/input/Input.h"

namespace bh {

class ScriptedInput final : public InputSource {
public:
  // Touch 0 goes down at the next free frame and up on the frame after.
  void tap(Vector2 position);
  void press(Vector2 position);
  void move(Vector2 position);
  void release();
  // A key held for one frame.
  void key(std::string name);

  RawInput poll() override;
  bool idle() const { return pointerSteps_.empty() && keySteps_.empty(); }

private:
  struct PointerStep {
    bool down;
    std::optional<Vector2> position;
  };
  struct KeyStep {
    std::string name;
    bool down;
  };
  std::deque<PointerStep> pointerSteps_;
  std::deque<KeyStep> keySteps_;
  bool down_ = false;
  Vector2 position_{0, 0};
  Vector2 lastPolled_{0, 0};
  std::set<std::string, std::less<>> keysHeld_;
};

}  // namespace bh
