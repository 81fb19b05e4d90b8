#pragma once
// A level with zombies: the game screen's controllers (GameManager in Running, Game, the sound and
// effect managers) and, in the scene, the zombies' "Target" at (0, 0, 20) and the "BasePoint" at
// the origin. Game's level template is an 80 × 80 ground with its navigation mesh. Zombies come
// from the game's own template, made after the scene loads and before its first frame, so Game
// counts and starts them as it does a level's own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "DataFolder.h"
#include "TestWorld.h"
#include "flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "play/Game.h"
#include "play/Level.h"
#include "zombies/ZombieAI.h"
#include "zombies/ZombieTarget.h"

namespace bh::test {

inline constexpr std::array<const char*, 9> animationFlags{
    "Idle_1", "Idle_2", "Idle_3", "Idle_4", "Idle_5", "HyperChase_1", "HyperChase_2", "HyperChase_3", "HyperChase_4"};

class ZombieFixture : public ::testing::Test {
protected:
  ZombieFixture() { world.assets().addFallback(Assets::defaultRoot()); }

  template <class T>
  Asset<T> asset(const std::string& name) {
    return Asset<T>(name, world.assets().load<T>(name), &world.assets());
  }

  // Every object of the scene created, none started. The level plays at `difficulty`.
  void load(std::int32_t difficulty = 0, const std::string& level = "templates/levels/field") {
    asset<Template>(level)->getComponent<play::Level>()->levelDifficulty = difficulty;
    ASSERT_TRUE(world.scenes().loadNow("Level"));
    play::Game::ins->levelPrefabs = {asset<Template>(level)};
    flow::GameManager::ins->sounds = 1;
    Random::initState(seed);
  }

  // A zombie of the game's template, standing until the level starts it.
  zombies::ZombieAI& addZombie(const Vector3& position, bool forceIdle = false) {
    Asset<Template> zombie = asset<Template>("templates/zombies/zombie");
    zombies::ZombieAI* prototype = zombie->getComponent<zombies::ZombieAI>();
    prototype->forceIdle = forceIdle;
    GameObject& made = instantiate(*zombie, position, identityRotation());
    prototype->forceIdle = false;
    return *made.getComponent<zombies::ZombieAI>();
  }

  // The first frame: Game makes the level, counts the zombies and starts each.
  play::Game& start() {
    step();
    return *play::Game::ins;
  }

  // One frame of exactly one physics step.
  void step() { world.frame(0.02f); }
  void seconds(float total) {
    for (int i = static_cast<int>(std::lround(total / 0.02f)); i > 0; --i) step();
  }

  static std::string raisedFlags(const Animator& animator) {
    std::string raised;
    for (const char* flag : animationFlags)
      if (animator.getBool(flag)) raised += raised.empty() ? flag : std::string(" ") + flag;
    return raised;
  }

  RecordingAudio& sound() { return *world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>(); }

  std::int32_t seed = 11;
  DataFolder data{"zombies-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  TestWorld world{{"Level"}, BRIMHOLLOW_ZOMBIE_FIXTURES};
};

}  // namespace bh::test
