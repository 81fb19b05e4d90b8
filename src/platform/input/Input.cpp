/*
 * Turns a backend's snapshot of each frame into touch phases and down and up edges by comparing it
 * with the snapshot before. sampleInput polls once and feeds two states: the device's with
 * everything, and the game's with what captured or uncovered lets through. The Input functions
 * find the current engine's system when called and read the game's state. Edges last until the
 * next update, so it has to run exactly once per frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {

void InputState::update(const RawInput& raw) {
  touches_.clear();
  std::map<int, Vector2> fingersNow;
  for (auto& finger : raw.fingers) {
    Touch touch;
    touch.fingerId = finger.id;
    touch.position = finger.position;
    auto before = fingersBefore_.find(finger.id);
    if (before == fingersBefore_.end()) {
      touch.phase = TouchPhase::Began;
    } else {
      // A finger that went from (10, 5) to (12, 5) gets a delta of (2, 0) and Moved. A new finger
      // keeps a delta of zero, as it has no earlier position.
      touch.deltaPosition = finger.position - before->second;
      touch.phase = touch.deltaPosition == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touches_.push_back(touch);
    fingersNow[finger.id] = finger.position;
  }
  // A finger gone from the snapshot gets one last touch at its last known position. Replacing
  // fingersBefore_ afterwards keeps it from being reported again.
  for (auto& [id, position] : fingersBefore_) {
    if (fingersNow.contains(id)) continue;
    Touch lifted;
    lifted.fingerId = id;
    lifted.position = position;
    lifted.phase = raw.fingersCanceled ? TouchPhase::Canceled : TouchPhase::Ended;
    touches_.push_back(lifted);
  }
  fingersBefore_ = std::move(fingersNow);

  for (int button = 0; button < 3; ++button) {
    const bool held = raw.mouseHeld[button];
    // mousePressed catches a click that starts and ends between two samples. Held is then false
    // before and after, yet both down and up are set for this frame.
    mouseDown_[button] = raw.mousePressed[button] || (held && !heldBefore_[button]);
    mouseUp_[button] = (!held && heldBefore_[button]) || (raw.mousePressed[button] && !held);
    heldBefore_[button] = held;
  }

  keysDown_.clear();
  keysUp_.clear();
  for (auto& key : raw.keysPressed) keysDown_.insert(key);
  for (auto& key : raw.keysHeld)
    if (!keysBefore_.contains(key)) keysDown_.insert(key);
  for (auto& key : keysBefore_)
    if (!raw.keysHeld.contains(key)) keysUp_.insert(key);
  // A key pressed and let go within the frame was never in keysBefore_, so its up edge has to come
  // from keysPressed.
  for (auto& key : raw.keysPressed)
    if (!raw.keysHeld.contains(key)) keysUp_.insert(key);
  // Only held keys are remembered. Adding the pressed ones would report a quick tap's up edge a
  // second time on the next frame.
  keysBefore_ = raw.keysHeld;
  raw_ = raw;
}

void InputSystem::sampleInput(Engine&) {
  // Both states share one poll, because polling can change the source: MergedInput, for one,
  // compares each press with that of its previous poll.
  const RawInput raw = source_->poll();
  device_.update(raw);
  // With no capture set, the input counts as uncovered.
  game_.update(capture_ && capture_() ? captured(raw) : uncovered(raw));
}

RawInput InputSystem::captured(const RawInput& raw) {
  // Whatever is down during the capture is noted here, so that uncovered can keep hiding it
  // afterwards.
  for (auto& finger : raw.fingers) hiddenFingers_.insert(finger.id);
  for (int button = 0; button < 3; ++button)
    if (raw.mouseHeld[button]) hiddenButtons_[button] = true;
  // The empty snapshot makes update produce the endings itself: what the game saw held is now
  // missing, so buttons and keys go up and fingers end as Canceled.
  RawInput nothing;
  nothing.mousePosition = pointerAway;
  nothing.fingersCanceled = true;
  return nothing;
}

RawInput InputSystem::uncovered(const RawInput& raw) {
  const bool anyHidden = !hiddenFingers_.empty() || hiddenButtons_[0] || hiddenButtons_[1] || hiddenButtons_[2];
  if (!anyHidden) return raw;
  RawInput visible = raw;
  std::erase_if(visible.fingers, [this](const RawInput::Finger& finger) { return hiddenFingers_.contains(finger.id); });
  // An id is forgotten once its finger is missing from a poll, so a later touch that reuses the id
  // reaches the game.
  std::erase_if(hiddenFingers_, [&raw](int id) {
    return std::none_of(raw.fingers.begin(), raw.fingers.end(), [id](auto& finger) { return finger.id == id; });
  });
  for (int button = 0; button < 3; ++button) {
    if (!hiddenButtons_[button]) continue;
    // Held since the capture: still hidden. Let go, or pressed anew within the frame: the game's again.
    if (raw.mouseHeld[button] && !raw.mousePressed[button]) visible.mouseHeld[button] = false;
    else hiddenButtons_[button] = false;
  }
  return visible;
}

namespace Input {
namespace {

// Without an input system (a bare test world) the game sees no input at all.
const InputState& quiet() {
  static const InputState nothing;
  return nothing;
}

struct ButtonBinding {
  int mouseButton;
  const char* key;
};

// A mouseButton of -1 means the name has a key only. Callers must test for it before asking the
// mouse.
bool lookupButton(std::string_view name, ButtonBinding& binding) {
  if (name == "Fire1") binding = {0, "Left Ctrl"};
  else if (name == "Fire2") binding = {1, "Left Alt"};
  else if (name == "Jump") binding = {-1, "Space"};
  else {
    log::error("Input Button " + std::string(name) + " is not setup.");
    return false;
  }
  return true;
}

}  // namespace

// Looked up on each call, so the answer follows whichever engine is current.
const InputState& state() {
  Engine* engine = Engine::currentOrNull();
  auto* system = engine ? engine->findSystem<InputSystem>() : nullptr;
  return system ? system->state() : quiet();
}

int touchCount() { return static_cast<int>(state().touches().size()); }

Touch getTouch(int index) {
  auto& touches = state().touches();
  // Checked against this frame's touches, which include fingers that have just lifted.
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("Index out of bounds: touch " + std::to_string(index));
  return touches[static_cast<std::size_t>(index)];
}

// A button outside 0 to 2 reads as false in these three, because InputState checks the range.
bool getMouseButton(int button) { return state().mouseButton(button); }
bool getMouseButtonDown(int button) { return state().mouseButtonDown(button); }
bool getMouseButtonUp(int button) { return state().mouseButtonUp(button); }
Vector3 mousePosition() { return Vector3(state().mousePosition(), 0); }
bool getKey(std::string_view name) { return state().key(name); }
bool getKeyDown(std::string_view name) { return state().keyDown(name); }
bool getKeyUp(std::string_view name) { return state().keyUp(name); }
bool anyKeyDown() { return state().anyKeyDown(); }

float getAxis(std::string_view name) {
  const InputState& input = state();
  constexpr float mouseSensitivity = 0.1f;
  // A motion of 20 pixels gives 2.
  if (name == "Mouse X") return input.mouseDelta().x * mouseSensitivity;
  if (name == "Mouse Y") return input.mouseDelta().y * mouseSensitivity;
  // The result is -1, 0 or 1 without smoothing. Left with D cancels to 0, and Left with A is still
  // -1.
  auto pair = [&](const char* negativeA, const char* negativeB, const char* positiveA, const char* positiveB) {
    float value = 0;
    if (input.key(negativeA) || input.key(negativeB)) value -= 1;
    if (input.key(positiveA) || input.key(positiveB)) value += 1;
    return value;
  };
  if (name == "Horizontal") return pair("Left", "A", "Right", "D");
  if (name == "Vertical") return pair("Down", "S", "Up", "W");
  log::error("Input Axis " + std::string(name) + " is not setup.");
  return 0;
}

bool getButton(std::string_view name) {
  ButtonBinding binding{};
  if (!lookupButton(name, binding)) return false;
  return (binding.mouseButton >= 0 && getMouseButton(binding.mouseButton)) || getKey(binding.key);
}

bool getButtonDown(std::string_view name) {
  ButtonBinding binding{};
  if (!lookupButton(name, binding)) return false;
  // Each binding has its own edge: pressing Left Ctrl while the left mouse button is already held
  // gives another down for "Fire1".
  return (binding.mouseButton >= 0 && getMouseButtonDown(binding.mouseButton)) || getKeyDown(binding.key);
}

bool getButtonUp(std::string_view name) {
  ButtonBinding binding{};
  if (!lookupButton(name, binding)) return false;
  // Likewise, letting go of one binding reports an up even while the other is still held.
  return (binding.mouseButton >= 0 && getMouseButtonUp(binding.mouseButton)) || getKeyUp(binding.key);
}

}  // namespace Input
}  // namespace bh
