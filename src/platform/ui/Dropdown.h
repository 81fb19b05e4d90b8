#pragma once
// A dropdown of the UI tree: a click opens the list of options below the control (above it when
// there is no room), a click on an option picks it and closes the list, a click anywhere else
// only closes it. While the list is open it covers the whole screen for the pointer.
#include <string>
#include <vector>

#include "platform/ui/Listeners.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace bh::ui {

struct Rect;

class Dropdown : public Selectable {
public:
  std::vector<std::string> options;
  // The picked option's index.
  int value = 0;
  // Shows the picked option's text, when set.
  Ref<Text> captionText;
  // The open list's look; item heights match the control's height.
  Color listColor{1, 1, 1, 1};
  Color highlightColor{0.8f, 0.88f, 1, 1};
  Color itemTextColor{0.2f, 0.2f, 0.2f, 1};
  float itemFontSize = 40;

  Listeners<int> onValueChanged;
  std::vector<PersistentCall> onValueChangedCalls;

  // Clamped to the options; listeners hear only a change.
  void setValue(int index);
  bool click() override;

  bool expanded() const { return expanded_; }
  void hide() { expanded_ = false; }
  // The open list and each option's row on screen, for the control at `rect`.
  static Rect listRect(const Rect& control, int optionCount);
  static Rect itemRect(const Rect& control, int optionCount, int index);

  void Awake() override { refreshCaption(); }
  void OnDisable() override { expanded_ = false; }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    describeSelectable(type);
    type.field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("captionText", &Dropdown::captionText)
        .field("listColor", &Dropdown::listColor)
        .field("highlightColor", &Dropdown::highlightColor)
        .field("itemTextColor", &Dropdown::itemTextColor)
        .field("itemFontSize", &Dropdown::itemFontSize)
        .field("onValueChangedCalls", &Dropdown::onValueChangedCalls);
    type.method("setValue", &Dropdown::setValue);
  }

private:
  void refreshCaption();
  bool expanded_ = false;
};

}  // namespace bh::ui
