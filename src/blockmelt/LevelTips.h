#pragma once
// A level's tip: a box at the bottom of the screen that fades in a second after the level starts,
// stays for a while (longer for more lines), fades out and then removes itself.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/gui/Skin.h"

namespace bh::blockmelt {

class LevelTips final : public Behaviour {
public:
  static constexpr std::int32_t padding = 12;
  static constexpr std::int32_t textAreaLineSizeY = 12;

  std::string levelTip;
  gui::Skin skin;
  std::int32_t lineCount = 1;
  // Pixels; set when the tip starts.
  std::int32_t textAreaSizeY = 0;
  std::int32_t textAreaPosY = 0;
  // The tint of the box; only its alpha changes.
  Color fadeColor{1, 1, 1, 0};
  // Seconds, lengthened by two per line when the tip starts.
  float beginFade = 7.5f;

  void Start() override;
  void OnGUI() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("levelTip", &LevelTips::levelTip)
        .field("skin", &LevelTips::skin)
        .field("lineCount", &LevelTips::lineCount)
        .field("textAreaSizeY", &LevelTips::textAreaSizeY)
        .field("textAreaPosY", &LevelTips::textAreaPosY)
        .field("fadeColor", &LevelTips::fadeColor)
        .field("beginFade", &LevelTips::beginFade);
  }

private:
  Routine showTip();
};

}  // namespace bh::blockmelt
