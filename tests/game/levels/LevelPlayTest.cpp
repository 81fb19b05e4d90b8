// The game's own levels played from an empty data folder, as a player plays them: presses at the
// zombies clear level 1 and Next plays level 2; untouched, the conveyor's blocks fail level 2; and a
// supply shot into the sky fails level 1 two seconds after the last launch.
#include <gtest/gtest.h>

#include <string>

#include "DataFolder.h"
#include "TestWorld.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Skybox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "play/Game.h"
#include "play/Level.h"
#include "zombies/ZombieAI.h"

namespace bh {
namespace {

using flow::GameState;

class LevelPlayTest : public ::testing::Test {
protected:
  void play(std::int32_t level) {
    Prefs::setInt(flow::keys::currentLevel, level);
    Prefs::save();
    ASSERT_TRUE(world.scenes().loadNow("Game")) << testing::PrintToString(world.log().errors());
    world.frame();
  }
  void seconds(float total) { world.frames(static_cast<int>(total * 60 + 0.5f)); }
  static GameState state() { return flow::GameManager::ins->gameState; }
  static play::Game& game() { return *play::Game::ins; }
  static GameObject& screen(const std::string& path) {
    return GameObject::find("Canvas")->transform().find(path)->gameObject();
  }
  // Presses where the camera sees the first zombie's feet, as a player aims at it.
  void pressAtFirstZombie() {
    const Vector3 feet = findObjectsOfType<zombies::ZombieAI>().front()->transform().position();
    const Vector3 pixel = Camera::main()->worldToScreenPoint(feet);
    world.input().tap({pixel.x, pixel.y});
  }
  // Presses at the middle of a control of the screen, through the event system as a finger does,
  // so a window drawn under another cannot take it.
  void pressAt(const std::string& path) {
    const ui::Rect rect = ui::screenRect(screen(path));
    world.input().tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    world.frames(3);
  }
  void runUntilLevelEnds(float atMost) {
    for (int frame = 0; frame < atMost * 60 && !flow::isLevelEndedState(state()); ++frame) world.frame();
  }

  test::DataFolder data{"levels-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  test::TestWorld world{{"Startup", "Game"}};
};

TEST_F(LevelPlayTest, PressingAtTheZombiesClearsLevelOneAndNextPlaysLevelTwo) {
  play(1);
  const std::int32_t zombies = game().totalTargetCount;
  ASSERT_GE(zombies, 1);
  // Each press waits for its missile to land, so the next one aims at a zombie still standing.
  for (int press = 0; press < 8 && !findObjectsOfType<zombies::ZombieAI>().empty(); ++press) {
    pressAtFirstZombie();
    seconds(1.6f);
  }
  ASSERT_TRUE(findObjectsOfType<zombies::ZombieAI>().empty()) << game().level->missileCount << " missiles left";
  runUntilLevelEnds(3);
  ASSERT_EQ(state(), GameState::LevelCompletedAnimation);
  seconds(2.1f);
  EXPECT_EQ(state(), GameState::LevelCompleted);
  EXPECT_EQ(screen("LevelEndWindow/TitleText").getComponent<ui::Text>()->text, "<color=#00ff88ff>CLEARED!</color>");
  EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
  // A second store on the folder reads what is on disk (and says it may not save there).
  EXPECT_EQ(data.savedInt(flow::keys::coins, -1), 10 * zombies);
  EXPECT_EQ(data.savedInt(flow::keys::currentLevel, -1), 2);
  world.log().clear();

  EXPECT_TRUE(screen("LevelEndWindow/NextLevelButton").getComponent<ui::Button>()->click());
  world.frames(2);
  EXPECT_EQ(game().levelToLoad, 2);
  EXPECT_EQ(state(), GameState::Running);
  EXPECT_GE(game().totalTargetCount, 1);
  EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
}

TEST_F(LevelPlayTest, LeftAloneTheConveyorLevelFailsByTheBlocksThatReachItsEnd) {
  play(2);
  ASSERT_GE(game().requiredScore, 1);
  const std::int32_t supply = game().level->missileCount;
  runUntilLevelEnds(120);
  EXPECT_EQ(state(), GameState::LevelFailedAnimation);
  EXPECT_GE(static_cast<float>(game().platformEndCount), game().requiredScore * 0.24f);
  EXPECT_EQ(game().level->missileCount, supply);
  EXPECT_FALSE(game().bMissileFired);
}

TEST_F(LevelPlayTest, ASupplyShotIntoTheSkyFailsTwoSecondsAfterTheLastLaunch) {
  play(1);
  const std::int32_t supply = game().level->missileCount;
  for (int press = 0; press < supply; ++press) {
    world.input().tap({540, 1900});
    seconds(0.6f);
  }
  ASSERT_EQ(game().level->missileCount, 0);
  // The last press went down 0.6 s ago.
  seconds(1.2f);
  EXPECT_EQ(state(), GameState::Running);
  seconds(0.3f);
  EXPECT_EQ(state(), GameState::LevelFailedAnimation);
  EXPECT_EQ(game().destroyedTargets, 0);
}

TEST_F(LevelPlayTest, EachLevelShowsItsOwnSky) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {1, "materials/sky"}, {6, "materials/skies/frost"}, {18, "materials/skies/night"}};
  for (auto [level, sky] : cases) {
    play(level);
    EXPECT_EQ(Camera::main()->getComponent<Skybox>()->material.name(), sky) << "level " << level;
  }
}

// After a clear the shop is reached from the level-end window through the settings; each window
// opens over the one it was opened from, and the purchase outlasts a new load of the screen.
TEST_F(LevelPlayTest, AfterAClearTheShopIsReachedThroughTheSettingsAndAPurchaseIsKept) {
  Prefs::setInt(flow::keys::coins, 200);
  play(1);
  flow::GameManager::ins->OnLevelCompletedAnimation();
  seconds(2.5f);
  ASSERT_TRUE(screen("LevelEndWindow").activeSelf());
  pressAt("LevelEndWindow/SettingsButton");
  ASSERT_TRUE(screen("SettingsWindow").activeSelf());
  pressAt("SettingsWindow/ShopButton");
  ASSERT_TRUE(screen("ShopWindow").activeSelf());
  pressAt("ShopWindow/Item2");
  ASSERT_TRUE(screen("ConfirmationDialog").activeSelf());
  pressAt("ConfirmationDialog/Image/YesButton");
  EXPECT_FALSE(screen("ShopWindow").activeSelf());
  EXPECT_EQ(flow::GameManager::ins->coins, 50);
  EXPECT_EQ(screen("Coins/Image/Text").getComponent<ui::Text>()->text, "50");

  ASSERT_TRUE(world.scenes().loadNow("Game"));
  world.frame();
  EXPECT_EQ(flow::GameManager::ins->coins, 50);
  EXPECT_EQ(Prefs::getInt("ItemOwned_1", 0), 1);
}

}  // namespace
}  // namespace bh
