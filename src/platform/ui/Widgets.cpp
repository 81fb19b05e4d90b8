#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace bh::ui {

bool Button::click() {
  if (!clickable()) return false;
  onClick.invoke();
  return true;
}

void Toggle::setIsOn(bool on) {
  if (isOn == on) return;
  isOn = on;
  onValueChanged.invoke(isOn);
}

bool Toggle::click() {
  if (!clickable()) return false;
  setIsOn(!isOn);
  return true;
}

BH_COMPONENT(Text)
BH_COMPONENT(Image)
BH_COMPONENT(Button)
BH_COMPONENT(Toggle)

}  // namespace bh::ui
