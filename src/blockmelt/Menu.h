#pragma once
// The block-melt title screen, drawn with the immediate-mode GUI: a bar along the bottom with the
// logo and two buttons, and a page with a grid of level pictures. Level n of the grid (from 0) is
// the scene at build index n + 1.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gui/Skin.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAsset.h"

namespace bh::blockmelt {

enum class MenuStage : std::int32_t { TitleScreen = 0, LevelSelect = 1 };

class Menu final : public Behaviour {
public:
  Asset<Texture> logo;
  // One picture per level, in level order.
  std::vector<Asset<Texture>> levelImages;
  // Kept for the scene to carry; the pages draw in the default skin.
  gui::Skin guiSkin;
  MenuStage menu = MenuStage::TitleScreen;
  // The level picked in the grid; -1 while none is.
  std::int32_t levelSelectionGridIndex = -1;

  void OnGUI() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("logo", &Menu::logo)
        .field("levelImages", &Menu::levelImages)
        .field("guiSkin", &Menu::guiSkin)
        .field("menu", &Menu::menu)
        .field("levelSelectionGridIndex", &Menu::levelSelectionGridIndex);
  }

private:
  void drawTitleScreen(float width, float height);
  void drawLevelSelect(float width, float height);
};

}  // namespace bh::blockmelt

BH_ENUM_NAMES(bh::blockmelt::MenuStage, {{"TitleScreen", bh::blockmelt::MenuStage::TitleScreen},
                                         {"LevelSelect", bh::blockmelt::MenuStage::LevelSelect}})
