// The puzzle's own levels played as a player plays them: presses at points of the scene throw the
// level's bombs, and the level ends with the result its melted bodies earned.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/BuildList.h"
#include "blockmelt/BlockMelt.h"
#include "blockmelt/BombThrower.h"
#include "blockmelt/GlobalLogic.h"
#include "blockmelt/LevelScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace bh::blockmelt {
namespace {

// Where the presses of one clearing play land: world points on the floor behind the bodies.
struct Play {
  int level;
  std::vector<Vector3> aims;
};

const std::vector<Play>& plays() {
  static const std::vector<Play> table = {
      {1, {{-0.25f, 0, 2.4f}, {-2.0f, 0, -0.2f}}},
      {2, {{-0.25f, 0, 2.8f}, {-2.0f, 0, 2.4f}, {0.5f, 0, 2.2f}}},
      {3, {{0, 0, 1.8f}, {-2.0f, 0, -0.2f}, {-2.0f, 0, -0.2f}}},
      {4, {{-1.0f, 0, 2.2f}, {0.5f, 0, 2.8f}, {-1.75f, 0, 2.2f}}},
      {5, {{0, 0, 0.8f}, {-2.0f, 0, -0.2f}}},
      {6, {{-0.5f, 0, -0.2f}, {0.75f, 0, -0.2f}, {1.75f, 0, -0.2f}}},
  };
  return table;
}

class LevelPlayTest : public ::testing::Test {
protected:
  LevelPlayTest() { Screen::setSize(960, 540); }

  // Loads level n at a phase (0-5) of the physics steps against the frames and lets it settle.
  void load(int level, int phase) {
    // Five physics steps fall in six frames: the pattern repeats every sixth frame.
    while (Time::frameCount() % 6 != 0) world.frame();
    ASSERT_TRUE(world.scenes().loadNow("blockmelt/Level" + std::to_string(level)))
        << testing::PrintToString(world.log().errors());
    world.frames(30 + phase);
  }
  void pressAt(const Vector3& point) {
    const Vector3 pixel = Camera::main()->worldToScreenPoint(point);
    world.input().tap({pixel.x, pixel.y});
    world.frames(72);
  }
  // The meltable bodies of the level and what each is worth.
  struct Body {
    Ref<GameObject> object;
    int points;
  };
  static std::vector<Body> meltables() {
    std::vector<Body> found;
    for (const Ref<Rigidbody>& body : GlobalLogic::Instance->meltableObjects)
      found.push_back({&body->gameObject(), body->gameObject().layer() == MeltLayer::block ? 2 : 1});
    return found;
  }
  static int pointsOfTheGone(const std::vector<Body>& bodies) {
    int points = 0;
    for (const Body& body : bodies)
      if (!body.object) points += body.points;
    return points;
  }

  test::TestWorld world{app::buildList(app::Program::BlockMelt)};
};

// Each play is run at each of the six phases the physics steps can have against the frames, so a
// level is not cleared by the luck of one timing.
TEST_F(LevelPlayTest, EveryLevelIsClearedWithItsThrowsAndScoresWhatMelted) {
  for (const Play& play : plays())
    for (int phase = 0; phase < 6; ++phase) {
      SCOPED_TRACE("level " + std::to_string(play.level) + ", phase " + std::to_string(phase));
      load(play.level, phase);
      GlobalLogic& logic = *GlobalLogic::Instance;
      const std::vector<Body> bodies = meltables();
      EXPECT_EQ(static_cast<int>(play.aims.size()), logic.throws);
      for (const Vector3& aim : play.aims) pressAt(aim);
      EXPECT_EQ(findObjectOfType<BombThrower>()->throwsLeft(), 0);
      int atFinish = -1;
      for (int frame = 0; frame < 15 * 60 && !findObjectOfType<LevelScreen>()->resultShown; ++frame) {
        world.frame();
        if (atFinish < 0 && logic.finished) atFinish = pointsOfTheGone(bodies);
      }
      ASSERT_TRUE(findObjectOfType<LevelScreen>()->resultShown);
      // The result counts what had melted when the level was final; the score, all that melted.
      EXPECT_EQ(logic.levelPoints, atFinish);
      EXPECT_EQ(logic.score, pointsOfTheGone(bodies));
      EXPECT_GE(logic.levelPoints, logic.requiredScore);
      EXPECT_TRUE(world.log().contains("Level complete: " + std::to_string(logic.levelPoints) + " points of " +
                                       std::to_string(logic.requiredScore)));
      EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
    }
}

// The level's camera keeps its 60 degrees on a wide screen and widens on a narrow one until 64
// degrees lie across it.
TEST_F(LevelPlayTest, TheViewWidensOnANarrowScreenOnly) {
  load(1, 0);
  Camera& camera = *Camera::main();
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
  Screen::setSize(540, 960);
  world.frame();
  const float across = 2 * std::atan(std::tan(camera.fieldOfView * 3.14159265f / 360) * camera.aspect());
  EXPECT_NEAR(across * 180 / 3.14159265f, 64, 0.01f);
  Screen::setSize(960, 540);
  world.frame();
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
}

// The same presses can be made on a portrait screen: every aim is in its view.
TEST_F(LevelPlayTest, ThePressesOfEveryPlayLieOnAPortraitScreenToo) {
  Screen::setSize(540, 960);
  for (const Play& play : plays()) {
    load(play.level, 0);
    for (const Vector3& aim : play.aims) {
      const Vector3 pixel = Camera::main()->worldToScreenPoint(aim);
      EXPECT_GT(pixel.x, 20) << play.level;
      EXPECT_LT(pixel.x, 520) << play.level;
      EXPECT_GT(pixel.y, 20) << play.level;
      EXPECT_LT(pixel.y, 960 - 120) << play.level << ": under the bar";
    }
  }
}

}  // namespace
}  // namespace bh::blockmelt
