/*
 * Draws one of two pages on each GUI call, as the stage in menu says. Buttons switch the stage,
 * and a changed grid selection loads a scene. Positions come from the current screen size, so the
 * layout follows a resize.
 */
#include "blockmelt/Menu.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/gui/Gui.h"

namespace bh::blockmelt {

void Menu::OnGUI() {
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  if (menu == MenuStage::TitleScreen) drawTitleScreen(width, height);
  else drawLevelSelect(width, height);
}

// The bar reaches 5 pixels past both sides so that its rounded ends stay off screen.
void Menu::drawTitleScreen(float width, float height) {
  const float middle = width * 0.5f;
  gui::box({-5, height - 55, width + 10, 70});
  // Without a logo the bar and its buttons are still drawn.
  if (const Texture* picture = logo.get())
    gui::drawTexture({width - 398, height - 150, 380, 80}, *picture, gui::ScaleMode::ScaleToFit);
  if (gui::button({middle - 160, height - 40, 150, 30}, "Select Level")) menu = MenuStage::LevelSelect;
  if (gui::button({middle + 10, height - 40, 150, 30}, "Quit")) Device::quit();
}

void Menu::drawLevelSelect(float width, float height) {
  const float middle = width * 0.5f, centre = height * 0.5f;
  std::vector<const Texture*> pictures;
  pictures.reserve(levelImages.size());
  // Each image adds one entry, even a null one, so grid indices stay level indices.
  for (const Asset<Texture>& image : levelImages) pictures.push_back(image.get());
  // Remembered so that a scene loads only when the selection changes, not on every call while a
  // level stays selected; going from -1 to 2 loads build index 3.
  const std::int32_t before = levelSelectionGridIndex;
  levelSelectionGridIndex = gui::selectionGrid({middle - 384, centre - 135, 768, 204}, before, pictures, 5);
  // The title scene is build index 0, so the levels follow it.
  if (levelSelectionGridIndex != before) SceneManager::loadScene(levelSelectionGridIndex + 1);
  if (gui::button({middle + 140, centre + 130, 140, 30}, "Back")) menu = MenuStage::TitleScreen;
}

BH_COMPONENT(Menu)

}  // namespace bh::blockmelt
