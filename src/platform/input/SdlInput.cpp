/*
 * Folds SDL events into held state and per-frame accumulators, which poll copies out before
 * resetting the accumulators. The left button is also kept as a touch in pointer_, sharing one
 * range of ids with the touches in fingers_. Both end through lift, which decides whether a touch
 * goes at once or waits for the next poll to report it. Positions become drawable pixels with y
 * counted from the bottom, so the stored sizes must be current when an event arrives.
 */
#include "platform/input/SdlInput.h"

#include "platform/core/Screen.h"

namespace bh {
namespace {

// Left, right, middle as the game numbers them; SDL numbers middle before right.
int buttonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
  if (window_) {
    refreshSizes();
  } else {
    setSizes(Screen::width(), Screen::height(), Screen::width(), Screen::height());
  }
}

void SdlInputSource::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
}

void SdlInputSource::refreshSizes() {
  if (!window_) return;
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GetWindowSizeInPixels(window_, &drawableWidth_, &drawableHeight_);
}

// Scales window coordinates to pixels, then flips y. With an 800x600 window and a 1600x1200
// drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window size of zero falls back to
// scale 1 instead of dividing by it.
Vector2 SdlInputSource::fromWindow(float x, float y) const {
  const float scaleX = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
  const float scaleY =
      windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.0f;
  return {x * scaleX, static_cast<float>(drawableHeight_) - y * scaleY};
}

Vector2 SdlInputSource::fromNormalised(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// Returns the lowest id held by neither the mouse's touch nor a finger: with 0 and 2 taken it
// gives 1. A lifted touch still waiting for its poll keeps its id, so two touches in one frame
// cannot share one.
int SdlInputSource::freeTouchId() const {
  for (int id = 0;; ++id) {
    bool used = pointer_ && pointer_->id == id;
    for (auto& [sdlId, finger] : fingers_) used = used || finger.id == id;
    if (!used) return id;
  }
}

void SdlInputSource::lift(Finger& finger, bool& erase) {
  // A touch no frame has seen yet is still reported once, so a tap inside one frame begins.
  erase = finger.seen;
  finger.lifted = true;
}

void SdlInputSource::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) mouseMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // Touches SDL makes up from the mouse: the mouse already drives touch 0 itself.
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) finger(event.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(event.key, event.type == SDL_KEYDOWN); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        refreshSizes();
      // Keys and buttons released in another window would otherwise stay held here.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
      break;
    default: break;
  }
}

void SdlInputSource::mouseButton(const SDL_MouseButtonEvent& event, bool down) {
  const int index = buttonIndex(event.button);
  if (index < 0) return;
  mousePosition_ = fromWindow(static_cast<float>(event.x), static_cast<float>(event.y));
  if (down) {
    // Kept apart from mouseHeld_ and cleared only by poll, so a click that starts and ends within
    // one frame still shows.
    mousePressed_[index] = true;
    mouseHeld_[index] = true;
  } else {
    mouseHeld_[index] = false;
  }
  if (index != 0) return;
  if (down && !pointer_) {
    pointer_ = Finger{freeTouchId(), mousePosition_};
  } else if (!down && pointer_ && !pointer_->lifted) {
    pointer_->position = mousePosition_;
    bool erase = false;
    lift(*pointer_, erase);
    if (erase) pointer_.reset();
  }
}

void SdlInputSource::mouseMotion(const SDL_MouseMotionEvent& event) {
  mousePosition_ = fromWindow(static_cast<float>(event.x), static_cast<float>(event.y));
  // fromWindow flips y and adds the drawable height, so a bare movement has to be converted as the
  // difference of two points. At scale 1, moving 5 down gives (h - 5) - h = -5.
  const Vector2 origin = fromWindow(0, 0);
  const Vector2 moved = fromWindow(static_cast<float>(event.xrel), static_cast<float>(event.yrel));
  mouseDelta_ += moved - origin;
  if (pointer_ && !pointer_->lifted) pointer_->position = mousePosition_;
}

void SdlInputSource::finger(const SDL_TouchFingerEvent& event) {
  const Vector2 position = fromNormalised(event.x, event.y);
  auto found = fingers_.find(event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    // SDL's finger id serves only as the map key; the game sees the small id, which stays with the
    // finger until its entry is erased.
    if (found == fingers_.end()) fingers_[event.fingerId] = Finger{freeTouchId(), position};
    return;
  }
  if (found == fingers_.end() || found->second.lifted) return;
  found->second.position = position;
  if (event.type == SDL_FINGERUP) {
    bool erase = false;
    lift(found->second, erase);
    if (erase) fingers_.erase(found);
  }
}

void SdlInputSource::key(const SDL_KeyboardEvent& event, bool down) {
  // Auto-repeat would otherwise enter a held key into keysPressed_ again on later frames.
  if (event.repeat) return;
  const std::string name = SDL_GetKeyName(event.keysym.sym);
  if (name.empty()) return;
  if (down) {
    keysHeld_.insert(name);
    keysPressed_.insert(name);
  } else {
    keysHeld_.erase(name);
  }
}

// Presses already gathered in mousePressed_ and keysPressed_ are left in place, so the next poll
// still reports them.
void SdlInputSource::releaseEverything() {
  keysHeld_.clear();
  mouseHeld_ = {};
  if (pointer_) {
    bool erase = false;
    lift(*pointer_, erase);
    if (erase) pointer_.reset();
  }
}

RawInput SdlInputSource::poll() {
  RawInput raw;
  if (pointer_) raw.fingers.push_back({pointer_->id, pointer_->position});
  for (auto& [sdlId, finger] : fingers_) raw.fingers.push_back({finger.id, finger.position});
  raw.mouseHeld = mouseHeld_;
  raw.mousePressed = mousePressed_;
  raw.mousePosition = mousePosition_;
  raw.mouseDelta = mouseDelta_;
  raw.keysHeld = keysHeld_;
  raw.keysPressed = keysPressed_;

  // This must follow the copying above: a lifted touch has now been reported once and can go. The
  // others are marked seen, so their lift erases them at once and the next poll no longer lists
  // them.
  if (pointer_ && pointer_->lifted) pointer_.reset();
  if (pointer_) pointer_->seen = true;
  std::erase_if(fingers_, [](const auto& entry) { return entry.second.lifted; });
  for (auto& [sdlId, finger] : fingers_) finger.seen = true;
  mousePressed_ = {};
  mouseDelta_ = {0, 0};
  keysPressed_.clear();
  return raw;
}

}  // namespace bh
