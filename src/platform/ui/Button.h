#pragma once
// A button of the UI tree. A click reaches the listeners only when the button is interactable
// and its object is active in the hierarchy.
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Listeners.h"

namespace bh::ui {

class Button : public Behaviour {
public:
  bool interactable = true;
  Listeners<> onClick;

  bool clickable() const { return interactable && isActiveAndEnabled(); }
  // Returns false, and calls nothing, when the button cannot be clicked.
  bool click();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("interactable", &Button::interactable);
  }
};

}  // namespace bh::ui
