/*
 * Holds the behaviour of the button, toggle and dropdown, and the tint they share. Clicks are
 * refused unless the control is clickable; value changes update the state and its display first,
 * then run the calls bound in the scene file, then the listeners added by code. The dropdown's
 * list geometry is computed from the control's rectangle alone, so drawing and hit testing can
 * share it.
 */
#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace bh::ui {

// Disabled wins over pressed; white leaves the graphic's colour unchanged when multiplied in.
Color Selectable::tint() const {
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  return {1, 1, 1, 1};
}

bool Button::click() {
  if (!clickable()) return false;
  invokeAll(onClickCalls, *this, "onClick");
  // A listener that reaches a missing object stops the listeners after it, as any callback would.
  Engine::guarded(*this, "onClick", [&] { onClick.invoke(); });
  return true;
}

void Toggle::setIsOn(bool on) {
  // Also ends the recursion when a callback sets the same value again.
  if (isOn == on) return;
  isOn = on;
  showGraphic();
  invokeAll(onValueChangedCalls, *this, "onValueChanged");
  onValueChanged.invoke(isOn);
}

bool Toggle::click() {
  if (!clickable()) return false;
  setIsOn(!isOn);
  return true;
}

void Toggle::showGraphic() {
  // LateUpdate comes here too, so the mark is written only when it differs.
  if (Graphic* mark = graphic.get(); mark && mark->enabled() != isOn) mark->setEnabled(isOn);
}

void Dropdown::setValue(int index) {
  // The lower bound of 0 keeps the clamp range valid for an empty list. With three options, index
  // 7 becomes 2.
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  if (index == value) return;
  value = index;
  refreshCaption();
  invokeAll(onValueChangedCalls, *this, "onValueChanged");
  onValueChanged.invoke(value);
}

bool Dropdown::click() {
  if (!clickable()) return false;
  expanded_ = !expanded_ && !options.empty();
  return true;
}

void Dropdown::refreshCaption() {
  Text* caption = captionText.get();
  if (!caption) return;
  const bool valid = value >= 0 && value < static_cast<int>(options.size());
  caption->text = valid ? options[static_cast<std::size_t>(value)] : std::string();
}

Rect Dropdown::listRect(const Rect& control, int optionCount) {
  const float height = control.height * static_cast<float>(std::max(optionCount, 0));
  // y grows upwards. The list opens above only if it fits there and not below: a control at y 100,
  // 40 high, with three options needs 120, so on a 600-high screen it spans 140 to 260. If neither
  // side has room, it stays below.
  const bool roomBelow = control.y - height >= 0 || control.top() + height > static_cast<float>(Screen::height());
  return {control.x, roomBelow ? control.y - height : control.top(), control.width, height};
}

// Option 0 is at the top; in that example it starts at y 220.
Rect Dropdown::itemRect(const Rect& control, int optionCount, int index) {
  const Rect list = listRect(control, optionCount);
  const float top = list.top() - control.height * static_cast<float>(index);
  return {list.x, top - control.height, list.width, control.height};
}

BH_COMPONENT(RectTransform)
BH_COMPONENT(Canvas)
BH_COMPONENT(Text)
BH_COMPONENT(Image)
BH_COMPONENT(Button)
BH_COMPONENT(Toggle)
BH_COMPONENT(Dropdown)

}  // namespace bh::ui
