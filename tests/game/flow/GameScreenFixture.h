#pragma once
// The game screen's controller in a scene holding every named object of the screen (no looks),
// with the preference store in a fresh folder.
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
#include "platform/ui/Text.h"

namespace bh::test {

class GameScreenFixture : public ::testing::Test {
protected:
  flow::GameManager& load() {
    EXPECT_TRUE(world.scenes().loadNow("Level"));
    return *flow::GameManager::ins;
  }
  // What a new store reads from the folder: what was saved, not just set.
  std::int32_t savedInt(const char* key, std::int32_t otherwise = -1) const { return data.savedInt(key, otherwise); }
  std::string levelLabel() const { return textAt("LevelImage/LevelText"); }
  // An object of the screen by its path under "Canvas", active or not.
  static GameObject& screen(const std::string& path) {
    return GameObject::find("Canvas")->transform().find(path)->gameObject();
  }
  static std::string textAt(const std::string& path) { return screen(path).getComponent<ui::Text>()->text; }

  DataFolder data{"flow-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  TestWorld world{{"Level"}, BRIMHOLLOW_FLOW_FIXTURES};
};

}  // namespace bh::test
