#pragma once
// An on/off toggle of the UI tree; a click flips it and tells the listeners the new value.
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Listeners.h"

namespace bh::ui {

class Toggle : public Behaviour {
public:
  bool isOn = true;
  bool interactable = true;
  Listeners<bool> onValueChanged;

  // Listeners hear only a change.
  void setIsOn(bool on);
  bool clickable() const { return interactable && isActiveAndEnabled(); }
  bool click();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("isOn", &Toggle::isOn).field("interactable", &Toggle::interactable);
  }
};

}  // namespace bh::ui
