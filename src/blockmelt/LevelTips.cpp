/*
 * Shows a level's tip through one routine and one drawing method: showTip sizes the box and moves
 * the alpha of fadeColor up and down again, while OnGUI draws with whatever alpha it finds.
 */
#include "blockmelt/LevelTips.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"

namespace bh::blockmelt {

void LevelTips::Start() { startRoutine(*this, showTip()); }

// The box's lower 6 pixels lie below the screen, so only its top corners show rounded.
Routine LevelTips::showTip() {
  // One line gives 12 + 24 = 36 pixels.
  textAreaSizeY = lineCount * textAreaLineSizeY + 2 * padding;
  textAreaPosY = Screen::height() - textAreaSizeY + 6;
  beginFade += static_cast<float>(2 * lineCount);
  co_await seconds(1);
  while (fadeColor.a < 1) {
    fadeColor.a = std::min(fadeColor.a + Time::deltaTime(), 1.0f);
    co_await nextFrame();
  }
  // Takes off the first second's wait and the roughly one-second fade-in, so the fade-out starts
  // about beginFade seconds after the start: 9.5 for one line by default.
  co_await seconds(beginFade - 2);
  while (fadeColor.a > 0) {
    fadeColor.a = std::max(fadeColor.a - Time::deltaTime(), 0.0f);
    co_await nextFrame();
  }
  Engine::current().destroy(*this);
}

void LevelTips::OnGUI() {
  gui::setSkin(skin);
  gui::setColor(fadeColor);
  const float middle = static_cast<float>(Screen::width()) * 0.5f;
  gui::box({middle - 200, static_cast<float>(textAreaPosY), 400, static_cast<float>(textAreaSizeY)}, levelTip);
}

BH_COMPONENT(LevelTips)

}  // namespace bh::blockmelt
