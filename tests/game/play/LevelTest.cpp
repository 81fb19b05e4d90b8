// The level's answers to the launchers (missile type by upgrade level, material) and its tutorial
// steps: one shown per launch, a second after the launch that closed the one before.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "PlayScreenFixture.h"
#include "combat/Missile.h"
#include "play/HandMove.h"
#include "play/Level.h"
#include "play/Tutorial.h"

namespace bh::play {
namespace {

// Each test loads the game screen with a single template, so the level under test is the one that
// template makes.
class LevelTest : public test::PlayScreenFixture {
protected:
  // The template list is replaced after load() and before the first frame, because the level is
  // made during that frame. The name must be a playable template: a refused one leaves game.level
  // empty, with nothing to return.
  Level& startWith(const char* name) {
    Game& game = load();
    game.levelPrefabs = {prefab(name)};
    world.frame();
    return *game.level;
  }
  // Frames of 1/60 s covering `total` game seconds.
  void seconds(float total) { world.frames(static_cast<int>(total * 60 + 0.5f)); }
  // Lists steps in the level's own order, so an empty result means every step is hidden.
  static std::vector<std::string> shownSteps(const Level& level) {
    std::vector<std::string> shownNames;
    for (auto& step : level.tutorials)
      if (step->gameObject().activeSelf()) shownNames.push_back(step->gameObject().name());
    return shownNames;
  }
};

TEST_F(LevelTest, TheUpgradeLevelUnlocksMissileTypesAndEachTypeMoreWritesAFasterVelocity) {
  Level& level = startWith("templates/levels/armoury");
  // Each upgrade adds one type and 0.5 velocity to a base of 10, so upgrade 2 gives three types at
  // 10 + 2 * 0.5 = 11. Both stop growing at upgrade 3. Below zero one type remains, and -3 gives
  // 9.5, not 8.5.
  const struct {
    std::int32_t upgrade;
    std::size_t candidates;
    float velocity;
  } cases[] = {{-3, 1, 9.5f}, {0, 1, 10}, {1, 2, 10.5f}, {2, 3, 11}, {3, 4, 11.5f}, {30, 4, 11.5f}};
  for (auto& each : cases) {
    SCOPED_TRACE("upgrade " + std::to_string(each.upgrade));
    std::map<std::string, int> drawn;
    for (int draw = 0; draw < 400; ++draw) {
      const Asset<Template>& chosen = level.getRandomMissile(each.upgrade);
      ++drawn[chosen.name()];
      // The velocity is read from the chosen template itself, not from a launched missile. It must
      // not build up over repeated draws.
      EXPECT_FLOAT_EQ(chosen->getComponent<combat::Missile>()->velocity, each.velocity);
    }
    EXPECT_EQ(drawn.size(), each.candidates);
    // Unlocked types are the first entries of the list. Each must be drawn more than half its even
    // share: with three candidates, 400 / 3 / 2 = 66 in whole numbers.
    for (std::size_t entry = 0; entry < each.candidates; ++entry)
      EXPECT_GT(drawn[level.missilePrefabs[entry].name()], 400 / static_cast<int>(each.candidates) / 2);
  }
}

TEST_F(LevelTest, GameAsksForTheIntegerPartOfTheUpgradeLevel) {
  Level& level = startWith("templates/levels/armoury");
  Game& game = *Game::ins;
  // Cut to 1 this unlocks two types; rounded to 2 it would let a third into the set.
  game.upgradeLevel = 1.9f;
  std::set<std::string> drawn;
  for (int draw = 0; draw < 200; ++draw) drawn.insert(game.getRandomMissile().name());
  EXPECT_EQ(drawn, (std::set<std::string>{level.missilePrefabs[0].name(), level.missilePrefabs[1].name()}));
  std::set<std::string> materials;
  for (int draw = 0; draw < 200; ++draw) materials.insert(game.getRandomMissileMateriak().name());
  EXPECT_EQ(materials, (std::set<std::string>{"materials/block", "materials/ball"}));
}

TEST_F(LevelTest, StepsShowOnePerLaunchASecondAfterTheLaunchThatClosedTheOneBefore) {
  Level& level = startWith("templates/levels/tutorial");
  // Step2 was hidden in the template, so it is no step of this level.
  ASSERT_EQ(level.tutorials.size(), 3u);
  EXPECT_EQ(shownSteps(level), std::vector<std::string>{"Step0"});
  EXPECT_EQ(level.tutorialIndex, 0);

  level.nextTutorial();
  EXPECT_TRUE(shownSteps(level).empty());
  // 54 frames, then 12 more, put the checks at 0.9 s and 1.1 s, on either side of the one-second
  // delay.
  seconds(0.9f);
  EXPECT_TRUE(shownSteps(level).empty());
  seconds(0.2f);
  EXPECT_EQ(shownSteps(level), std::vector<std::string>{"Step1"});

  // Closed without advancing: the next launch still moves on to the next step.
  level.closeTutorial();
  // Closing hides the step but keeps the index, so the next launch moves from 1 to 2, which is
  // Step3 in this list.
  EXPECT_EQ(level.tutorialIndex, 1);
  level.nextTutorial();
  seconds(1.1f);
  EXPECT_EQ(shownSteps(level), std::vector<std::string>{"Step3"});

  // The launch that closes the last step shows nothing more.
  level.nextTutorial();
  EXPECT_EQ(level.tutorialIndex, -1);
  seconds(1.1f);
  EXPECT_TRUE(shownSteps(level).empty());
  level.nextTutorial();
  EXPECT_EQ(level.tutorialIndex, -1);
}

TEST_F(LevelTest, TwoLaunchesWithinASecondSkipTheStepThatWasStillWaiting) {
  Level& level = startWith("templates/levels/tutorial");
  level.nextTutorial();
  seconds(0.5f);
  level.nextTutorial();
  // The index moves at the launch itself; only the showing is delayed.
  EXPECT_EQ(level.tutorialIndex, 2);
  // The first pending call shows whatever is current when it runs.
  seconds(0.6f);
  // At 1.1 s only the first launch's call is due, yet it shows Step3, 0.6 s after the second
  // launch.
  EXPECT_EQ(shownSteps(level), std::vector<std::string>{"Step3"});
}

TEST_F(LevelTest, ALevelWithoutStepsKeepsItsIndexAtMinusOne) {
  Level& level = startWith("templates/levels/plain");
  EXPECT_EQ(level.tutorialIndex, -1);
  level.nextTutorial();
  EXPECT_EQ(level.tutorialIndex, -1);
}

TEST_F(LevelTest, AStepHidesItsFirstHandOnTheFirstThreeTemplatesOnly) {
  for (std::int32_t number : {1, 3, 4, 9}) {
    SCOPED_TRACE("template " + std::to_string(number));
    Level& level = startWith("templates/levels/tutorial");
    Tutorial& step = *level.tutorials[0];
    // Set after the load, since loading a single template makes this 1.
    Game::ins->levelToLoad = number;
    step.nextStep();
    step.nextStep();
    EXPECT_EQ(step.step, 2);
    EXPECT_EQ(step.handPrefabs[0]->activeSelf(), number > 3);
    EXPECT_EQ(Tutorial::ins.get(), level.tutorials.back().get());
  }
}

TEST_F(LevelTest, TheHandSweepsFourUnitsLeftInTwoSecondsThenJumpsBack) {
  Level& level = startWith("templates/levels/tutorial");
  GameObject& hand = *level.tutorials[0]->handPrefabs[0];
  const Vector3 start = hand.getComponent<HandMove>()->startPosition;
  // Turning the hand shows that the sweep follows its own left, not a world axis.
  hand.transform().setRotation(fromEuler({0, 90, 0}));  // its left is now world +z
  hand.transform().setPosition(start);
  float farthest = 0;
  // At 4 / 120 units a frame, 119 frames reach about 3.97, one frame short of the jump back.
  for (int frame = 0; frame < 119; ++frame) {
    world.frame();
    farthest = std::max(farthest, glm::length(hand.transform().position() - start));
  }
  EXPECT_NEAR(farthest, 4, 0.04f);
  EXPECT_NEAR(hand.transform().position().z - start.z, 4 - 2.0f / 60, 0.05f);
  EXPECT_NEAR(hand.transform().position().x, start.x, 1e-4f);
  // Frame 121 is past the two seconds, so the hand may be at most about one frame's move (0.033)
  // from its start.
  world.frames(2);
  EXPECT_LT(glm::length(hand.transform().position() - start), 0.04f);
}

}  // namespace
}  // namespace bh::play
