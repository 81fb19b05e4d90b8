#pragma once
// A button of the UI tree. A click reaches the listeners only when the button is interactable
// and its object is active in the hierarchy. Calls bound in the scene file run first, then the
// listeners added by code; `onClick.removeAll()` removes only the latter.
#include <vector>

#include "platform/ui/Listeners.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Selectable.h"

namespace bh::ui {

class Button : public Selectable {
public:
  Listeners<> onClick;
  std::vector<PersistentCall> onClickCalls;

  bool click() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    describeSelectable(type);
    type.field("onClickCalls", &Button::onClickCalls);
    type.method("click", &Button::click);
  }
};

}  // namespace bh::ui
