// How a level is played: presses throw bombs through the pressed point, the last throw ends the
// level's play, the bar and the menus take presses without throwing, and the result's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/BuildList.h"
#include "blockmelt/BombThrower.h"
#include "blockmelt/GlobalLogic.h"
#include "blockmelt/LevelLayout.h"
#include "blockmelt/LevelScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace bh::blockmelt {
namespace {

class LevelScreenTest : public ::testing::Test {
protected:
  LevelScreenTest() { Screen::setSize(960, 540); }

  void load(const std::string& level) {
    ASSERT_TRUE(world.scenes().loadNow("blockmelt/" + level)) << testing::PrintToString(world.log().errors());
    world.frames(10);
  }
  static GlobalLogic& logic() { return *GlobalLogic::Instance; }
  static BombThrower& thrower() { return *findObjectOfType<BombThrower>(); }
  static LevelScreen& screen() { return *findObjectOfType<LevelScreen>(); }
  static std::vector<GameObject*> bombs() {
    std::vector<GameObject*> found;
    for (GameObject* root : sceneRoots())
      if (root->name() == "Bomb" && !root->destroyRequested()) found.push_back(root);
    return found;
  }
  // A tap at a world point, and the frame of its press.
  void tapAt(const Vector3& point) {
    const Vector3 pixel = Camera::main()->worldToScreenPoint(point);
    world.input().tap({pixel.x, pixel.y});
    world.frame();
  }
  // A tap in the middle of a GUI rectangle, and two frames for the click to complete.
  void tapOn(const gui::Rect& rect) {
    world.input().tap({rect.x + rect.width / 2, 540 - (rect.y + rect.height / 2)});
    world.frames(3);
  }
  static gui::Rect button(int row, int rows) { return LevelLayout::panelButton(960, 540, row, rows); }
  // Plays level 1 with its two throws into the empty floor behind the pen, to the result.
  void throwAwayBothBombs() {
    for (int i = 0; i < 2; ++i) {
      tapAt({0, 0, 5});
      world.frames(30);
    }
    for (int frame = 0; frame < 12 * 60 && !screen().resultShown; ++frame) world.frame();
  }

  test::TestWorld world{app::buildList(app::Program::BlockMelt)};
};

TEST_F(LevelScreenTest, APressThrowsABombFromTheCameraAlongThePressedRay) {
  load("Level1");
  const Vector3 target(0, 0, 5);
  tapAt(target);
  const std::vector<GameObject*> thrown = bombs();
  ASSERT_EQ(thrown.size(), 1u);
  const Camera& eye = *Camera::main();
  const Vector3 start = thrown.front()->transform().position();
  EXPECT_NEAR(glm::length(start - eye.transform().position()), 1, 0.3f) << "1 unit in front of the eye";
  const Vector3 velocity = thrown.front()->getComponent<Rigidbody>()->velocity();
  const Vector3 towards = glm::normalize(target - start);
  EXPECT_GT(glm::dot(glm::normalize(velocity), towards), 0.999f);
  EXPECT_NEAR(glm::length(velocity), 2 * thrower().speedFactor, 0.5f * thrower().speedFactor);
  EXPECT_EQ(thrower().thrown, 1);
  EXPECT_EQ(thrower().throwsLeft(), logic().throws - 1);
  EXPECT_FALSE(logic().finished);
}

TEST_F(LevelScreenTest, TheLastThrowEndsThePlayAndLaterPressesThrowNothing) {
  load("Level1");
  ASSERT_EQ(logic().throws, 2);
  tapAt({0, 0, 5});
  world.frames(20);
  tapAt({0.5f, 0, 5});
  EXPECT_EQ(thrower().throwsLeft(), 0);
  world.frames(20);
  tapAt({0, 0, 5});
  EXPECT_EQ(thrower().thrown, 2);
  // The level end: 3 s, then the rest checks, at most 6 s in all.
  world.frames(60 * 3 - 60);
  EXPECT_FALSE(logic().finished);
  for (int frame = 0; frame < 4 * 60 && !logic().finished; ++frame) world.frame();
  EXPECT_TRUE(logic().finished);
}

TEST_F(LevelScreenTest, PressesOnTheBarOrWhileTheMenuIsOpenThrowNothing) {
  load("Level1");
  const gui::Rect bar = LevelLayout::hudBar(960, 540);
  world.input().tap({bar.x + 40, 540 - (bar.y + bar.height / 2)});
  world.frames(3);
  EXPECT_EQ(thrower().thrown, 0);

  // Escape opens the menu; the world goes on under it.
  world.input().key("Escape");
  world.frame();
  ASSERT_TRUE(logic().inGameMenu);
  tapAt({0, 0, 5});
  world.frames(3);
  EXPECT_EQ(thrower().thrown, 0);
  // Resume closes it, and its press throws nothing either.
  tapOn(button(0, 3));
  EXPECT_FALSE(logic().inGameMenu);
  EXPECT_EQ(thrower().thrown, 0);
  // The bar's menu button opens it as Escape does.
  tapOn(LevelLayout::menuButton(960, 540));
  EXPECT_TRUE(logic().inGameMenu);
  EXPECT_EQ(thrower().thrown, 0);
  world.input().key("Escape");
  world.frame();
  EXPECT_FALSE(logic().inGameMenu);
  tapAt({0, 0, 5});
  EXPECT_EQ(thrower().thrown, 1);
}

TEST_F(LevelScreenTest, TheMenuRestartsTheLevelOrGoesToTheTitle) {
  load("Level2");
  tapAt({0, 0, 5});
  world.input().key("Escape");
  world.frame();
  tapOn(button(1, 3));  // Restart
  EXPECT_EQ(world.scenes().activeScene().name(), "blockmelt/Level2");
  EXPECT_EQ(thrower().thrown, 0);
  EXPECT_FALSE(logic().inGameMenu);
  world.input().key("Escape");
  world.frame();
  tapOn(button(2, 3));  // Title
  EXPECT_EQ(world.scenes().activeScene().buildIndex(), 0);
}

TEST_F(LevelScreenTest, ALevelBelowItsTargetSaysTryAgainAndItsButtonsLeadOn) {
  load("Level1");
  throwAwayBothBombs();
  ASSERT_TRUE(screen().resultShown);
  EXPECT_EQ(logic().levelPoints, 0);
  EXPECT_TRUE(world.log().contains("Try again: 0 points of 4"));
  EXPECT_TRUE(screen().hasNextLevel());
  // Presses on the panel throw nothing (the throws are gone anyway) and Next loads level 2.
  tapOn(button(1, 3));
  EXPECT_EQ(world.scenes().activeScene().name(), "blockmelt/Level2");
  // Retry on the result reloads the level.
  load("Level1");
  throwAwayBothBombs();
  tapOn(button(0, 3));
  EXPECT_EQ(world.scenes().activeScene().name(), "blockmelt/Level1");
  EXPECT_FALSE(screen().resultShown);
}

TEST_F(LevelScreenTest, TheLastLevelHasNoNextLevel) {
  load("Level6");
  EXPECT_FALSE(screen().hasNextLevel());
  screen().nextLevel();
  world.frame();
  EXPECT_EQ(world.scenes().activeScene().name(), "blockmelt/Level6");
  load("Level5");
  EXPECT_TRUE(screen().hasNextLevel());
}

}  // namespace
}  // namespace bh::blockmelt
