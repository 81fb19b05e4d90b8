#include "app/PointerInput.h"

#include "platform/core/Screen.h"

namespace bh::app {

Vector2 PointerInput::toScreen(int x, int y) const {
  // SDL reports window points from the top-left; the game wants drawable pixels from the bottom-left.
  SDL_Window* window = SDL_GetMouseFocus();
  int windowWidth = Screen::width(), windowHeight = Screen::height();
  if (window) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const float scaleX = static_cast<float>(Screen::width()) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  const float scaleY = static_cast<float>(Screen::height()) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::height()) - static_cast<float>(y) * scaleY};
}

void PointerInput::handle(const SDL_Event& event) {
  auto buttonIndex = [](Uint8 button) { return button == SDL_BUTTON_LEFT ? 0 : button == SDL_BUTTON_RIGHT ? 1 : button == SDL_BUTTON_MIDDLE ? 2 : -1; };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pending_.mousePosition = toScreen(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (int index = buttonIndex(event.button.button); index >= 0) {
        pending_.mouseHeld[static_cast<std::size_t>(index)] = true;
        pending_.mousePressed[static_cast<std::size_t>(index)] = true;
      }
      pending_.mousePosition = toScreen(event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (int index = buttonIndex(event.button.button); index >= 0) pending_.mouseHeld[static_cast<std::size_t>(index)] = false;
      pending_.mousePosition = toScreen(event.button.x, event.button.y);
      break;
    default: break;
  }
}

RawInput PointerInput::poll() {
  RawInput frame = pending_;
  frame.mouseDelta = frame.mousePosition - lastPolled_;
  lastPolled_ = frame.mousePosition;
  frame.fingers.clear();
  // The left button is touch 0, as a finger on the phone; a press and release within one frame
  // still shows as a touch for that frame.
  if (frame.mouseHeld[0] || frame.mousePressed[0]) frame.fingers.push_back({0, frame.mousePosition});
  pending_.mousePressed = {};
  return frame;
}

}  // namespace bh::app
