// The block-melt title scene as the game ships it: it loads clean, the rain lands on its plate and
// melts there, and the binary's --blockmelt starts at it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Command.h"
#include "TestWorld.h"
#include "app/BuildList.h"
#include "blockmelt/LevelTips.h"
#include "blockmelt/LookCamera.h"
#include "blockmelt/MainMenuAnimation.h"
#include "blockmelt/Menu.h"
#include "blockmelt/SkyboxChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace bh {
namespace {

TEST(TitleScene, TheRainLandsOnThePlateAndIsRecycled) {
  test::TestWorld world(app::buildList(app::Program::BlockMelt));
  Screen::setSize(960, 540);
  ASSERT_TRUE(world.scenes().loadNow(0));
  auto* animation = findObjectOfType<blockmelt::MainMenuAnimation>();
  ASSERT_NE(animation, nullptr);
  auto* changer = findObjectOfType<blockmelt::SkyboxChanger>();
  ASSERT_NE(changer, nullptr);
  EXPECT_EQ(changer->_dropdown->options.size(), changer->Skyboxes.size()) << "every option names a sky";
  auto* menu = findObjectOfType<blockmelt::Menu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->logo.get(), nullptr);

  // By 30 s the rain has run for 19 s at full melting speed: blocks have come down, landed, melted
  // away (hidden) and been dropped again, so more drops happened than there are blocks.
  int drops = 0, before = 0;
  while (Time::time() < 30) {
    world.frame();
    int shown = 0;
    for (const auto& block : animation->blocks) shown += block->activeSelf() ? 1 : 0;
    if (shown > before) drops += shown - before;
    before = shown;
  }
  EXPECT_GT(drops, 100);
  for (const auto& block : animation->blocks) {
    if (block->activeSelf()) {
      EXPECT_GT(block->transform().position().y, -20) << "none left falling past the plate";
    }
  }
  EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

TEST(TitleScene, TheBlockMeltFlagStartsAtTheTitleAndItsBarOpensTheLevelGrid) {
  const test::CommandOutcome outcome = test::runScriptOnFreshData(
      BRIMHOLLOW_BINARY " --blockmelt",
      // The bar's "Select Level", then the grid's first picture (cells of 150.4 x 100 from (96, 135)).
      "scene\nscreen 960 540\nadvance 1\ntap 395 25\nframes 3\nget Menu.menu\ntap 171 355\nframes 3\nscene\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("scene=blockmelt/Title index=0"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("Menu.menu=LevelSelect"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("scene=blockmelt/Level1 index=1"), std::string::npos) << outcome.output;
}

TEST(TitleScene, EveryLevelShowsATipAndTurnsItsCamera) {
  const std::vector<std::string> scenes = app::buildList(app::Program::BlockMelt);
  test::TestWorld world(scenes);
  for (std::size_t index = 1; index < scenes.size(); ++index) {
    SCOPED_TRACE(scenes[index]);
    ASSERT_TRUE(world.scenes().loadNow(static_cast<int>(index)));
    const auto* tips = findObjectOfType<blockmelt::LevelTips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->levelTip.empty());
    const GameObject* camera = GameObject::find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->getComponent<blockmelt::LookCamera>(), nullptr);
  }
  EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

// A record's first scene tells the replay which program ran.
TEST(TitleScene, ARecordedRunOfThePuzzleReplaysAsRecorded) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("brimhollow-title-replay-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "run.script") << "screen 960 540\nadvance 12\ntap 395 25\nframes 5\n";
  const std::string binary = BRIMHOLLOW_BINARY;
  const test::CommandOutcome recorded =
      test::runCommand(binary + " --blockmelt --script " + (folder / "run.script").string() + " --record " +
                       (folder / "run.json").string() + " --data-dir " + (folder / "recorded").string());
  EXPECT_EQ(recorded.exitCode, 0) << recorded.output;
  const test::CommandOutcome replayed = test::runCommand(binary + " --replay " + (folder / "run.json").string() +
                                                         " --data-dir " + (folder / "replayed").string());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("The replay ended as recorded"), std::string::npos) << replayed.output;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bh
