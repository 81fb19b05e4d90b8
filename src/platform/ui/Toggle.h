#pragma once
// An on/off toggle of the UI tree; a click flips it and tells the listeners the new value.
// `graphic` (the check mark) is shown exactly while the toggle is on.
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Selectable.h"

namespace bh::ui {

class Toggle : public Selectable {
public:
  bool isOn = true;
  Ref<Graphic> graphic;
  Listeners<bool> onValueChanged;
  std::vector<PersistentCall> onValueChangedCalls;

  // Listeners hear only a change.
  void setIsOn(bool on);
  bool click() override;

  void Awake() override { showGraphic(); }
  // Also follows writes to `isOn` that bypass setIsOn (files, the host).
  void LateUpdate() override { showGraphic(); }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    describeSelectable(type);
    type.field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChangedCalls", &Toggle::onValueChangedCalls);
    type.method("setIsOn", &Toggle::setIsOn);
  }

private:
  void showGraphic();
};

}  // namespace bh::ui
