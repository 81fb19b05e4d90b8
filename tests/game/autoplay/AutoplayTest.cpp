// The autoplayer playing the game's screens headless through the scripted input, as a finger would:
// level 1 cleared from an empty data folder and Next pressed, Restart pressed after a failure, a
// running zombie led where a press at it misses, and its switch in automation scripts.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "DataFolder.h"
#include "TestWorld.h"
#include "app/GameCommands.h"
#include "autoplay/Autoplayer.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/host/ScriptRunner.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "play/Game.h"
#include "play/Level.h"
#include "zombies/ZombieAI.h"

namespace bh {
namespace {

using flow::GameState;

class AutoplayTest : public ::testing::Test {
protected:
  AutoplayTest() {
    LocalClock::pin(7);
    world.assets().addFallback(Assets::defaultRoot());
  }
  ~AutoplayTest() override { LocalClock::pin(std::nullopt); }

  static GameState state() { return flow::GameManager::ins->gameState; }
  static play::Game& game() { return *play::Game::ins; }
  static int zombiesLeft() { return static_cast<int>(findObjectsOfType<zombies::ZombieAI>().size()); }
  int linesWith(const std::string& text) {
    int found = 0;
    for (const std::string& line : world.log().texts()) found += line == text;
    return found;
  }
  // Frames until `done` holds, at most `seconds` of game time; whether it came to hold.
  template <class Done>
  bool runUntil(Done done, float seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      world.frame();
    }
    return done();
  }
  // The game screen at level 1 playing the fixture template instead of the game's own.
  void playFixture(const std::string& name) {
    Prefs::setInt(flow::keys::currentLevel, 1);
    ASSERT_TRUE(world.scenes().loadNow("Game"));
    game().levelPrefabs = {Asset<Template>(name, world.assets().load<Template>(name), &world.assets())};
    world.frame();
    ASSERT_EQ(game().totalTargetCount, 1);
  }

  test::DataFolder data{"autoplay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  test::TestWorld world{{"Startup", "Game"}, BRIMHOLLOW_AUTOPLAY_FIXTURES};
  autoplay::Autoplayer& bot = world.engine().addSystem(std::make_unique<autoplay::Autoplayer>(world.input()));
};

TEST_F(AutoplayTest, FromAnEmptyDataFolderItClearsLevelOneAndPressesNext) {
  ASSERT_TRUE(world.scenes().loadNow("Startup"));
  bot.setEnabled(true);
  ASSERT_TRUE(runUntil([] { return play::Game::ins && flow::isLevelEndedState(state()); }, 30));
  EXPECT_EQ(state(), GameState::LevelCompletedAnimation);
  EXPECT_EQ(game().levelToLoad, 1);
  EXPECT_EQ(zombiesLeft(), 0);
  const int launched = 8 - game().level->missileCount;
  EXPECT_GE(launched, 1);
  EXPECT_LE(launched, 4) << "three zombies idling in the open";
  EXPECT_EQ(bot.launches(), launched);

  ASSERT_TRUE(runUntil([] { return game().levelToLoad == 2 && state() == GameState::Running; }, 10));
  EXPECT_EQ(linesWith("Playing level: 2"), 1);
  EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
  // A second store on the folder reads what is on disk (and says it may not save there).
  EXPECT_EQ(data.savedInt(flow::keys::currentLevel, -1), 2);
  EXPECT_EQ(data.savedInt(flow::keys::coins, -1), 30);
}

TEST_F(AutoplayTest, AfterAFailureItPressesRestart) {
  Prefs::setInt(flow::keys::currentLevel, 2);
  ASSERT_TRUE(world.scenes().loadNow("Game"));
  // Left alone, the conveyor drops its crates into the bin.
  ASSERT_TRUE(runUntil([] { return state() == GameState::LevelFailed; }, 120));
  ASSERT_EQ(linesWith("Playing level: 2"), 1);
  bot.setEnabled(true);
  ASSERT_TRUE(runUntil([this] { return linesWith("Playing level: 2") == 2 && state() == GameState::Running; }, 10));
  // A fresh level: the template's supply, untouched by the run before.
  EXPECT_EQ(game().level->missileCount, game().levelPrefabs[1]->getComponent<play::Level>()->missileCount);
  EXPECT_EQ(data.savedInt(flow::keys::currentLevel, -1), 2);
}

// One zombie runs across the view some 28 units away: a missile takes about 1.4 s to get there, in
// which the zombie runs further than the blast reaches.
class LeadTest : public AutoplayTest {
protected:
  GameObject& runner() { return findObjectsOfType<zombies::ZombieAI>().front()->gameObject(); }
  // Frames until the runner has run at full pace for a while, in the middle of the view.
  void waitForTheRun() {
    Vector3 before = runner().transform().position();
    ASSERT_TRUE(runUntil(
        [&] {
          const Vector3 now = runner().transform().position();
          const float speed = glm::distance(now, before) * 60;
          before = now;
          return speed > 3.5f && now.x > -3;
        },
        5));
  }
};

TEST_F(LeadTest, APressAtTheRunnerMissesIt) {
  playFixture("templates/levels/crossing");
  waitForTheRun();
  const Vector3 pixel = Camera::main()->worldToScreenPoint(runner().transform().position());
  world.input().tap({pixel.x, pixel.y});
  ASSERT_TRUE(runUntil([] { return game().level->missileCount == 2; }, 0.1f));
  world.frames(150);
  EXPECT_EQ(zombiesLeft(), 1) << "the missile lands where the runner was";
}

TEST_F(LeadTest, TheAutoplayerLeadsTheRunnerAndFellsItWithItsFirstMissile) {
  playFixture("templates/levels/crossing");
  bot.setEnabled(true);
  ASSERT_TRUE(runUntil([] { return zombiesLeft() == 0; }, 8)) << bot.launches() << " launched";
  EXPECT_EQ(bot.launches(), 1);
  EXPECT_EQ(game().level->missileCount, 2);
}

TEST_F(AutoplayTest, ScriptsSwitchItOnAndOff) {
  std::ostringstream output;
  ScriptRunner runner(world.engine(), world.scenes(), world.input(), output);
  app::addGameCommands(runner, bot);
  std::istringstream bad("bot maybe\nbot\n");
  EXPECT_EQ(runner.run(bad), 2);
  const auto errors = world.log().errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "script line 1: the autoplayer is switched on or off, not \"maybe\"");
  EXPECT_EQ(errors[1], "script line 2: usage: bot on|off");
  world.log().clear();

  ScriptRunner fresh(world.engine(), world.scenes(), world.input(), output);
  app::addGameCommands(fresh, bot);
  std::istringstream play(
      "load Game\nbot on\nadvance 5.5\ncount ZombieAI\nbot off\nadvance 4\nget GameManager.gameState\n"
      "get Game.levelToLoad\n");
  output.str("");
  EXPECT_EQ(fresh.run(play), 0) << testing::PrintToString(world.log().errors());
  EXPECT_FALSE(bot.enabled());
  // Switched off before the level-end window opened, it never presses Next.
  EXPECT_EQ(output.str(), "count ZombieAI=0\nGameManager.gameState=LevelCompleted\nGame.levelToLoad=1\n");
  EXPECT_EQ(linesWith("Playing level: 2"), 0);
}

}  // namespace
}  // namespace bh
