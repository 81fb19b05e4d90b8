#pragma once
// Game on the game screen: a scene holding every named object of the screen (no looks), a Game
// object and six shop items under the shop window (two on a hidden page; the last two share one
// index), with the preference store in a fresh folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DataFolder.h"
#include "TestWorld.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Game.h"

namespace bh::test {

class PlayScreenFixture : public ::testing::Test {
protected:
  // The fixtures' scenes and templates over the game's own assets.
  PlayScreenFixture() { world.assets().addFallback(Assets::defaultRoot()); }

  // The scene loaded; Game has woken but not set itself up.
  play::Game& load() {
    EXPECT_TRUE(world.scenes().loadNow("Level")) << testing::PrintToString(world.log().errors());
    return *play::Game::ins;
  }
  // The scene loaded and its first frame run, so Game has set itself up.
  play::Game& start() {
    load();
    world.frame();
    return *play::Game::ins;
  }
  Asset<Template> prefab(const std::string& name) {
    return Asset<Template>(name, world.assets().load<Template>(name), &world.assets());
  }
  static flow::GameManager& manager() { return *flow::GameManager::ins; }
  void saveInts(std::initializer_list<std::pair<const char*, std::int32_t>> values) {
    for (auto& [key, value] : values) Prefs::setInt(key, value);
    Prefs::save();
  }
  // What a new store reads from the folder: what was saved, not just set.
  std::int32_t savedInt(const std::string& key, std::int32_t otherwise = -99) const {
    return data.savedInt(key, otherwise);
  }
  float savedFloat(const std::string& key, float otherwise = -99) const { return data.savedFloat(key, otherwise); }
  // An object of the screen by its path under "Canvas", active or not.
  static GameObject& screen(const std::string& path) {
    return GameObject::find("Canvas")->transform().find(path)->gameObject();
  }
  static std::string textAt(const std::string& path) { return screen(path).getComponent<ui::Text>()->text; }
  static bool shown(const std::string& path) { return screen(path).activeSelf(); }
  static bool click(const std::string& path) { return screen(path).getComponent<ui::Button>()->click(); }

  DataFolder data{"play-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  TestWorld world{{"Level"}, BRIMHOLLOW_PLAY_FIXTURES};
};

}  // namespace bh::test
