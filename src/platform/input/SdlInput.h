#pragma once
// The desktop's input source: SDL events in, one RawInput per frame out. Only app/ includes this
// header; the game reads input through Input.h. The window loop hands every event to handle();
// the input step of the frame calls poll().
#include <SDL.h>

#include <map>
#include <optional>

#include "platform/input/Input.h"

namespace bh {

class SdlInputSource final : public InputSource {
public:
  // Sizes are read from the window as events arrive; without one (tests) they are set by hand.
  explicit SdlInputSource(SDL_Window* window = nullptr);

  // Window size in SDL's coordinates and drawable size in pixels, which differ on dense screens.
  void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  void handle(const SDL_Event& event);
  RawInput poll() override;

private:
  struct Finger {
    int id = 0;
    Vector2 position{0, 0};
    bool seen = false;    // a poll has reported it
    bool lifted = false;  // went up before any poll saw it: reported once, so a quick tap counts
  };

  void refreshSizes();
  Vector2 fromWindow(float x, float y) const;
  Vector2 fromNormalised(float x, float y) const;
  int freeTouchId() const;
  void mouseButton(const SDL_MouseButtonEvent& event, bool down);
  void mouseMotion(const SDL_MouseMotionEvent& event);
  void finger(const SDL_TouchFingerEvent& event);
  void key(const SDL_KeyboardEvent& event, bool down);
  void lift(Finger& finger, bool& erase);
  void releaseEverything();

  SDL_Window* window_;
  int windowWidth_ = 0, windowHeight_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;

  std::array<bool, 3> mouseHeld_{};
  std::array<bool, 3> mousePressed_{};
  Vector2 mousePosition_{0, 0};
  Vector2 mouseDelta_{0, 0};
  std::optional<Finger> pointer_;  // the left button as a touch

  std::map<SDL_FingerID, Finger> fingers_;
  std::set<std::string, std::less<>> keysHeld_;
  std::set<std::string, std::less<>> keysPressed_;
};

}  // namespace bh
