// The sky chooser: the dropdown's pick becomes the scene's sky, and the scene's sky wins over the
// camera's own once chosen.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "blockmelt/SkyboxChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Skybox.h"

namespace bh {
namespace {

constexpr int width = 1080, height = 1920;

class SkyTest : public ::testing::Test {
protected:
  SkyTest() : world({"sky/Chooser"}, BRIMHOLLOW_BLOCKMELT_FIXTURES) {
    world.assets().addFallback(Assets::defaultRoot());
    Screen::setSize(width, height);
    EXPECT_TRUE(world.scenes().loadNow("sky/Chooser"));
    world.frame();
    camera = Camera::main();
    changer = GameObject::find("SkyChooser")->getComponent<blockmelt::SkyboxChanger>();
  }
  std::string skyShown() {
    const Material* sky = skyMaterial(world.scenes().activeScene(), *camera);
    if (sky == world.assets().cached<Material>("materials/sky").get()) return "camera's own";
    if (sky == world.assets().cached<Material>("materials/skies/night").get()) return "night";
    if (sky == world.assets().cached<Material>("materials/skies/frost").get()) return "frost";
    return sky ? "another" : "gradient";
  }
  // A press and release at a GUI point (pixels from the top-left).
  void tap(float x, float y) {
    world.input().tap({x, height - y});
    world.frames(3);
  }
  // The chooser covers x 20..420, y 20..120 from the top; its list opens below it, 100 a row.
  void pick(int option) {
    tap(220, 70);
    tap(220, 170 + 100 * static_cast<float>(option));
  }

  test::TestWorld world;
  Camera* camera = nullptr;
  blockmelt::SkyboxChanger* changer = nullptr;
};

TEST_F(SkyTest, APickInTheDropdownBecomesTheSkyOverTheCamerasOwn) {
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(changer, nullptr);
  EXPECT_EQ(changer->_dropdown.get(), GameObject::find("SkyChooser")->getComponent<ui::Dropdown>());
  EXPECT_EQ(skyShown(), "camera's own") << "nothing chosen yet";
  pick(1);
  EXPECT_EQ(changer->_dropdown->value, 1);
  EXPECT_EQ(skyShown(), "frost");
  pick(0);
  EXPECT_EQ(skyShown(), "night");

  // The choice is the scene's: the next scene (a level after the title) starts with its camera's own.
  ASSERT_TRUE(world.scenes().loadNow("sky/Chooser"));
  camera = Camera::main();
  EXPECT_EQ(skyShown(), "camera's own");
}

TEST_F(SkyTest, AnIndexOutsideTheSkiesChangesNothing) {
  pick(1);
  pick(2);  // the dropdown has a third option with no sky behind it
  EXPECT_EQ(changer->_dropdown->value, 2);
  EXPECT_EQ(skyShown(), "frost");
  changer->_dropdown->value = -1;
  changer->ChangeSkybox();
  EXPECT_EQ(skyShown(), "frost");
  EXPECT_TRUE(world.log().errors().empty());
}

// The missile game's levels put their sky on the camera, and nothing there sets the scene's.
TEST_F(SkyTest, WithoutAChosenSkyTheCamerasOwnShowsAndWithoutEitherTheGradient) {
  EXPECT_EQ(skyShown(), "camera's own");
  camera->getComponent<Skybox>()->setEnabled(false);
  EXPECT_EQ(skyShown(), "gradient");
}

}  // namespace
}  // namespace bh
