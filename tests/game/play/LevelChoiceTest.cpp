// Which level template a scene load plays: the saved level while it is within the templates,
// random replay past the last one, and the templates that cannot be played.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PlayScreenFixture.h"
#include "flow/ProgressKeys.h"
#include "play/Level.h"

namespace bh::play {
namespace {

namespace keys = flow::keys;

class LevelChoiceTest : public test::PlayScreenFixture {
protected:
  // `count` entries of one playable template, so only the number tells them apart.
  Game& loadWithTemplates(int count, const char* name = "templates/levels/plain") {
    Game& game = load();
    game.levelPrefabs.assign(count, prefab(name));
    return game;
  }
};

TEST_F(LevelChoiceTest, TheSavedLevelPicksTheTemplateAndPastTheLastOneRandomReplayPlaysOn) {
  const struct {
    std::int32_t saved, playRandom, templates;
    std::int32_t loaded;
    const char* label;
    std::int32_t playRandomAfter, lastRandomAfter;
  } cases[] = {
      {1, 4, 3, 1, "1", 0, 0},         // a regular level ends random replay
      {3, 0, 3, 3, "3", 0, 0},         // the last template, no "+"
      {21, 5, 20, 5, "20+", 5, 7},     // replay: the label is the last level with a "+"
      {21, 0, 20, 20, "20", 0, 7},     // past the end without a replay pick: the last template
      {21, 25, 20, 20, "20+", 25, 7},  // a pick beyond the templates plays the last
      {0, 0, 3, 1, "1", 0, 0},         // below the first level: level 1, not before the first template
      {-4, 2, 3, 1, "1", 0, 0},
  };
  for (auto& each : cases) {
    SCOPED_TRACE("saved " + std::to_string(each.saved) + ", replay " + std::to_string(each.playRandom));
    saveInts({{keys::currentLevel, each.saved}, {keys::playRandomLevel, each.playRandom}, {keys::lastRandomLevel, 7}});
    Game& game = loadWithTemplates(each.templates);
    world.frame();
    EXPECT_EQ(game.levelToLoad, each.loaded);
    EXPECT_EQ(manager().loadedLevel, each.loaded);
    EXPECT_EQ(textAt("LevelImage/LevelText"), each.label);
    EXPECT_EQ(savedInt(keys::playRandomLevel), each.playRandomAfter);
    EXPECT_EQ(savedInt(keys::lastRandomLevel), each.lastRandomAfter);
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->gameObject().name(), "Plain");
    EXPECT_EQ(textAt("MissileImage/Text"), "3");
  }
}

TEST_F(LevelChoiceTest, TheLoadIsLoggedWithTheSavedLevelAndTheTemplatePlayed) {
  saveInts({{keys::currentLevel, 21}, {keys::playRandomLevel, 5}});
  loadWithTemplates(20);
  world.frame();
  const auto lines = world.log().texts();
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  EXPECT_LT(at("current level: 21"), at("Playing level: 5"));
  EXPECT_LT(at("Playing level: 5"), static_cast<long>(lines.size()));
}

TEST_F(LevelChoiceTest, RandomReplayStepsByTwoBelowTheLastTemplateElseDrawsAFreshStart) {
  const struct {
    std::int32_t templates, last;
    std::int32_t lowest, highest;  // the pick lies in [lowest, highest]
  } cases[] = {
      {20, 17, 19, 19},                                // 19 is still below the last template
      {20, 18, 3, 9},                                  // 20 is not: a fresh start in [3, 10)
      {20, 0, 3, 9},    {20, -3, 3, 9}, {9, 6, 8, 8},  // 8 is the highest a step may reach
      {9, 7, 3, 3},                                    // [3, 4) holds one start
      {6, 0, 3, 3},                                    // [3, 3) is empty: the start itself
      {2, 0, 2, 2},                                    // ... held to the last template
  };
  for (auto& each : cases) {
    SCOPED_TRACE(std::to_string(each.templates) + " templates, last pick " + std::to_string(each.last));
    Game& game = loadWithTemplates(each.templates);
    std::set<std::int32_t> picks;
    for (int draw = 0; draw < 200; ++draw) {
      saveInts({{keys::lastRandomLevel, each.last}, {keys::playRandomLevel, 0}});
      game.initRandomLevel();
      const std::int32_t pick = savedInt(keys::lastRandomLevel);
      EXPECT_EQ(savedInt(keys::playRandomLevel), pick);
      picks.insert(pick);
    }
    EXPECT_EQ(*picks.begin(), each.lowest);
    EXPECT_EQ(*picks.rbegin(), each.highest);
  }
}

TEST_F(LevelChoiceTest, ALevelTemplateThatCannotBePlayedIsRefusedWithItsReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"templates/levels/no-missiles", "Level template templates/levels/no-missiles has no missile templates"},
      {"templates/levels/no-materials", "Level template templates/levels/no-materials has no missile materials"},
      {"templates/levels/no-level", "Level template templates/levels/no-level has no Level on its root"},
  };
  for (auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    world.log().clear();
    Game& game = loadWithTemplates(1, name);
    world.frame();
    EXPECT_FALSE(game.level);
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{reason});
    EXPECT_EQ(GameObject::find("NoMissiles"), nullptr);
    // The rest of the set-up still ran.
    EXPECT_EQ(textAt("DamageBarBg/Text"), "0%");
  }
}

TEST_F(LevelChoiceTest, WithNoTemplatesNoLevelIsMadeAndNothingIsLogged) {
  Game& game = loadWithTemplates(0);
  world.frame();
  EXPECT_FALSE(game.level);
  EXPECT_EQ(game.levelToLoad, 0);
  EXPECT_TRUE(world.log().errors().empty());
  EXPECT_FALSE(world.log().contains("Playing level"));
}

}  // namespace
}  // namespace bh::play
