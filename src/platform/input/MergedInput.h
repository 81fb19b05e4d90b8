#pragma once
// A device's input with a second source's presses laid over it, so that something pressing for the
// player (the autoplayer in the game's window) reaches the game exactly as the device's finger does.
// While the second source's pointer is down, and on the poll it lifts, it is the primary pointer
// (finger 0 and mouse button 0); otherwise the device's input passes unchanged. Keys and other
// fingers always come from the device.
#include <memory>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace bh {

class MergedInput final : public InputSource {
public:
  explicit MergedInput(std::unique_ptr<InputSource> device) : device_(std::move(device)) {}

  // Where the presses laid over the device are queued.
  ScriptedInput& presses() { return presses_; }
  RawInput poll() override;

private:
  std::unique_ptr<InputSource> device_;
  ScriptedInput presses_;
  bool pressedBefore_ = false;
};

}  // namespace bh
