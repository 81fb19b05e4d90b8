#pragma once
// The base of the controls the pointer works (button, toggle, dropdown): interactable or not, and
// the tint its object's graphic shows while pressed or disabled. The event system calls `press`
// when a press and a release land on the same control.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::ui {

class EventSystem;

class Selectable : public Behaviour {
public:
  bool interactable = true;
  // Multiplied into the colour of the graphic on the control's object.
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool clickable() const { return interactable && isActiveAndEnabled(); }
  // True while a press that began on the control is held over it.
  bool pressed() const { return pressed_; }
  // The tint for the current state.
  Color tint() const;

  // What a click does; returns false, and does nothing, when the control cannot be clicked.
  virtual bool click() = 0;

  template <class T>
  static void describeSelectable(TypeBuilder<T>& type) {
    type.field("interactable", &Selectable::interactable)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
  }

private:
  friend class EventSystem;
  bool pressed_ = false;
};

}  // namespace bh::ui
