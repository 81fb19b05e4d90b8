#pragma once
// Delivers the pointer to the UI tree. Each frame, after the input step, it reads the primary
// pointer (mouse button 0, which touch 0 also drives): a press picks the control under the point
// (the topmost element's own control or its nearest ancestor's), and a release over the same
// control clicks it. Hidden or non-interactable controls get no click, and still hide what lies
// below them. Add it after the InputSystem it reads, so it samples the same frame's input.
#include "platform/core/Object.h"
#include "platform/core/System.h"
#include "platform/ui/Raycast.h"

namespace bh {
class InputSystem;
}

namespace bh::ui {

class Selectable;
class Dropdown;

class EventSystem final : public System {
public:
  explicit EventSystem(InputSystem& input) : input_(input) {}
  void sampleInput(Engine& engine) override;

private:
  void pressAt(Vector2 point);
  void releaseAt(Vector2 point);
  void trackPressed(Vector2 point);
  void setPressed(Selectable* control);

  InputSystem& input_;
  Ref<Selectable> pressed_;
  Ref<Dropdown> pressedList_;
  int pressedOption_ = -1;
};

// The control a hit belongs to, or null.
Selectable* controlOf(const RaycastHit& hit);

}  // namespace bh::ui
