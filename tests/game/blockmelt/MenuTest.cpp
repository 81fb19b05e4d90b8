// The title screen's pages: the bar, the buttons, and the level grid that loads a level scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GuiBounds.h"
#include "TestWorld.h"
#include "blockmelt/Menu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Texture.h"

namespace bh {
namespace {

constexpr int width = 1080, height = 1920;

class MenuTest : public ::testing::Test {
protected:
  MenuTest() : world(sceneList(), BRIMHOLLOW_BLOCKMELT_FIXTURES) {
    world.assets().addFallback(Assets::defaultRoot());
    Screen::setSize(width, height);
    EXPECT_TRUE(world.scenes().loadNow("menu/Scene0"));
    menu = &GameObject::create("Menu").addComponent<blockmelt::Menu>();
    for (int level = 0; level < 6; ++level)
      menu->levelImages.emplace_back("level" + std::to_string(level),
                                     std::make_shared<Texture>("level", 4, 3, std::vector<std::uint8_t>(48, 200)),
                                     nullptr);
    world.frame();
  }
  static std::vector<std::string> sceneList() {
    std::vector<std::string> scenes;
    for (int index = 0; index <= 6; ++index) scenes.push_back("menu/Scene" + std::to_string(index));
    return scenes;
  }
  // A press and release at a GUI point (pixels from the top-left).
  void tap(float x, float y) {
    world.input().tap({x, height - y});
    world.frames(3);
  }
  // The scene running now, by the one object each fixture scene holds.
  int sceneShown() {
    for (int index = 0; index <= 6; ++index)
      if (GameObject::find("Scene" + std::to_string(index))) return index;
    return -1;
  }
  // The centre of grid cell `index`: 5 cells of 150.4 x 100 to a row, 4 pixels apart, from (156, 825).
  static float cellX(int index) { return 156 + static_cast<float>(index % 5) * 154.4f + 75; }
  static float cellY(int index) { return 825 + static_cast<float>(index / 5) * 104 + 50; }

  test::TestWorld world;
  blockmelt::Menu* menu = nullptr;
};

TEST_F(MenuTest, TheTitleBarReachesFivePixelsPastBothSides) {
  const test::Bounds drawn = test::guiBounds(world);
  EXPECT_NEAR(drawn.left, -5, 1);
  EXPECT_NEAR(drawn.right, width + 5, 1);
  EXPECT_NEAR(drawn.bottom, height + 15, 1) << "70 high from 55 above the bottom";
}

// The first picture is the scene after the title, the fifth the fifth after it.
TEST_F(MenuTest, APictureOfTheGridLoadsTheSceneAfterTheTitleAtItsIndex) {
  for (const int cell : {0, 4}) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(world.scenes().loadNow("menu/Scene0"));
    menu = &GameObject::create("Menu").addComponent<blockmelt::Menu>();
    menu->levelImages.resize(6);
    world.frame();
    tap(455, height - 25);  // "Select Level"
    ASSERT_EQ(menu->menu, blockmelt::MenuStage::LevelSelect);
    tap(cellX(cell), cellY(cell));
    EXPECT_EQ(sceneShown(), cell + 1);
  }
}

TEST_F(MenuTest, ThePictureAlreadyPickedLoadsNothingAndBackReturnsToTheTitle) {
  menu->menu = blockmelt::MenuStage::LevelSelect;
  menu->levelSelectionGridIndex = 2;
  world.frames(2);
  tap(cellX(2), cellY(2));
  EXPECT_EQ(sceneShown(), 0);
  EXPECT_EQ(menu->levelSelectionGridIndex, 2);
  tap(540 + 140 + 70, 960 + 130 + 15);  // "Back"
  EXPECT_EQ(menu->menu, blockmelt::MenuStage::TitleScreen);
  EXPECT_EQ(sceneShown(), 0);
}

TEST_F(MenuTest, QuitEndsTheFrameLoop) {
  EXPECT_FALSE(world.engine().quitRequested());
  tap(540 + 10 + 75, height - 25);
  EXPECT_TRUE(world.engine().quitRequested());
}

}  // namespace
}  // namespace bh
