#pragma once
// Touches, mouse, keys and named axes and buttons, sampled once per frame. Positions are pixels
// with the origin at the bottom-left. The primary pointer (the left mouse button on the desktop,
// the host's taps) drives touch 0 and mouse button 0 alike, so the desktop plays like the phone.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace bh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

// What a backend saw during one frame.
struct RawInput {
  struct Finger {
    int id = 0;
    Vector2 position{0, 0};
  };
  std::vector<Finger> fingers;         // fingers on the screen now; a finger missing has lifted
  std::array<bool, 3> mouseHeld{};     // left, right, middle
  std::array<bool, 3> mousePressed{};  // went down during the frame, even if already up again
  Vector2 mousePosition{0, 0};
  Vector2 mouseDelta{0, 0};
  std::set<std::string, std::less<>> keysHeld;
  std::set<std::string, std::less<>> keysPressed;  // went down during the frame
  // The fingers missing were taken away (something else took the screen), not lifted: they end as
  // Canceled rather than Ended.
  bool fingersCanceled = false;
};

// A backend: the SDL event pump, or the host's script.
class InputSource {
public:
  virtual ~InputSource() = default;
  virtual RawInput poll() = 0;
};

// The state the game reads during one frame.
class InputState {
public:
  void update(const RawInput& raw);

  const std::vector<Touch>& touches() const { return touches_; }
  bool mouseButton(int button) const { return valid(button) && raw_.mouseHeld[button]; }
  bool mouseButtonDown(int button) const { return valid(button) && mouseDown_[button]; }
  bool mouseButtonUp(int button) const { return valid(button) && mouseUp_[button]; }
  Vector2 mousePosition() const { return raw_.mousePosition; }
  Vector2 mouseDelta() const { return raw_.mouseDelta; }
  bool key(std::string_view name) const { return raw_.keysHeld.contains(name) || raw_.keysPressed.contains(name); }
  bool keyDown(std::string_view name) const { return keysDown_.contains(name); }
  bool keyUp(std::string_view name) const { return keysUp_.contains(name); }
  bool anyKeyDown() const { return !keysDown_.empty() || mouseDown_[0] || mouseDown_[1] || mouseDown_[2]; }

private:
  static bool valid(int button) { return button >= 0 && button < 3; }
  RawInput raw_;
  std::map<int, Vector2> fingersBefore_;
  std::array<bool, 3> heldBefore_{};
  std::set<std::string, std::less<>> keysBefore_;
  std::vector<Touch> touches_;
  std::array<bool, 3> mouseDown_{};
  std::array<bool, 3> mouseUp_{};
  std::set<std::string, std::less<>> keysDown_;
  std::set<std::string, std::less<>> keysUp_;
};

// Samples its source at the input step of each frame. Two states: the device's, fed with
// everything, and the game's, which something covering the screen (an ad's overlay) can take the
// input from. While the capture says so, the game sees the pointer leave: fingers end as Canceled,
// held buttons go up away from the screen (so no click completes), keys go up. A finger or button
// still held when the capture ends stays hidden from the game until it is let go, so the game
// never sees half of a press that began on the overlay.
class InputSystem final : public System {
public:
  using Capture = std::function<bool()>;

  explicit InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}
  void sampleInput(Engine&) override;
  // What the game reads: Input::, the UI event system and the GUI.
  InputState& state() { return game_; }
  // Everything the source gave, captured or not, for whatever captures it.
  const InputState& deviceState() const { return device_; }
  // Asked once per frame, at the input step.
  void setCapture(Capture captured) { capture_ = std::move(captured); }
  InputSource& source() { return *source_; }

  // Where the game sees the pointer while input is captured: off every screen.
  static constexpr Vector2 pointerAway{-100000, -100000};

private:
  RawInput captured(const RawInput& raw);
  RawInput uncovered(const RawInput& raw);

  std::unique_ptr<InputSource> source_;
  InputState device_;
  InputState game_;
  Capture capture_;
  std::set<int> hiddenFingers_;
  std::array<bool, 3> hiddenButtons_{};
};

// The game's view of the current frame's input.
namespace Input {
const InputState& state();
int touchCount();
Touch getTouch(int index);
bool getMouseButton(int button);
bool getMouseButtonDown(int button);
bool getMouseButtonUp(int button);
Vector3 mousePosition();
bool getKey(std::string_view name);
bool getKeyDown(std::string_view name);
bool getKeyUp(std::string_view name);
bool anyKeyDown();
// "Mouse X", "Mouse Y" (pointer motion), "Horizontal", "Vertical" (arrows and WASD).
float getAxis(std::string_view name);
// "Fire1" (left mouse or left Ctrl), "Fire2", "Jump" (Space).
bool getButton(std::string_view name);
bool getButtonDown(std::string_view name);
bool getButtonUp(std::string_view name);
}  // namespace Input

}  // namespace bh
