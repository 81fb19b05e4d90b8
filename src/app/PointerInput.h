#pragma once
// A minimal desktop input source: the primary mouse button and the pointer, fed by SDL events.
// Stands in until the full SDL input backend subscribes to the same event handlers.
#include <SDL.h>

#include "platform/input/Input.h"

namespace bh::app {

class PointerInput final : public InputSource {
public:
  void handle(const SDL_Event& event);
  RawInput poll() override;

private:
  Vector2 toScreen(int x, int y) const;
  RawInput pending_;
  Vector2 lastPolled_{0, 0};
};

}  // namespace bh::app
