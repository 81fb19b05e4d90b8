// Every level the game screen lists, loaded as a player reaches it from an empty data folder: the
// template passes the level check and loads without an error line, its zombies stand on the ground
// on the navigation mesh, its crates rest on the belts that carry them, and every free zombie can
// walk to where the level sends it (the target, or "BasePoint" where zombies wander).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "DataFolder.h"
#include "TestWorld.h"
#include "combat/Block.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/Game.h"
#include "play/Level.h"
#include "play/LevelCheck.h"
#include "presentation/PlatformMover.h"
#include "zombies/ZombieAI.h"
#include "zombies/ZombieTarget.h"

namespace bh {
namespace {

float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class LevelSetTest : public ::testing::Test {
protected:
  void play(std::int32_t level) {
    Prefs::setInt(flow::keys::currentLevel, level);
    Prefs::save();
    world.log().clear();
    ASSERT_TRUE(world.scenes().loadNow("Game")) << testing::PrintToString(world.log().errors());
    world.frame();
  }
  void seconds(float total) { world.frames(static_cast<int>(total * 60 + 0.5f)); }

  static void expectZombiesOnTheGround() {
    const auto zombies = findObjectsOfType<zombies::ZombieAI>();
    ASSERT_FALSE(zombies.empty());
    EXPECT_EQ(static_cast<std::size_t>(play::Game::ins->totalTargetCount), zombies.size());
    for (zombies::ZombieAI* zombie : zombies) {
      const Vector3 feet = zombie->transform().position();
      EXPECT_NEAR(feet.y, 0, 0.1f) << zombie->gameObject().name() << " stands off the ground at " << feet.x << ", "
                                   << feet.z;
      EXPECT_TRUE(zombie->agent && zombie->agent->isOnNavMesh()) << zombie->gameObject().name();
    }
  }

  // Each crate is carried by a belt and sits on it, or on a crate below it, straight down.
  static void expectBlocksOnTheirBelts() {
    const auto belts = findObjectsOfType<presentation::PlatformMover>();
    for (combat::Block* block : findObjectsOfType<combat::Block>()) {
      const std::string name = block->gameObject().name();
      const bool carried = std::any_of(belts.begin(), belts.end(), [&](presentation::PlatformMover* belt) {
        return std::any_of(belt->platformObjects.begin(), belt->platformObjects.end(),
                           [&](const Ref<GameObject>& object) { return object.get() == &block->gameObject(); });
      });
      EXPECT_TRUE(carried) << name << " is on no conveyor's list";
      const Transform& transform = block->transform();
      const Vector3 under = transform.position() - Vector3(0, transform.lossyScale().y / 2 + 0.03f, 0);
      bool resting = false;
      for (Collider* touching : Physics::overlapSphere(under, 0.06f)) {
        const GameObject& support = touching->gameObject();
        if (&support == &block->gameObject()) continue;
        resting =
            resting || support.getComponent<presentation::PlatformMover>() || support.getComponent<combat::Block>();
      }
      EXPECT_TRUE(resting) << name << " rests on no belt and no crate";
    }
  }

  // Free zombies plan a path once they run.
  static void expectFreeZombiesHavePaths() {
    for (zombies::ZombieAI* zombie : findObjectsOfType<zombies::ZombieAI>()) {
      if (zombie->forceIdle || zombie->agent->isStopped) continue;
      EXPECT_TRUE(zombie->agent->hasPath()) << zombie->gameObject().name();
      EXPECT_TRUE(std::isfinite(zombie->agent->remainingDistance())) << zombie->gameObject().name();
    }
  }

  // A path may end short of an unreachable destination, so the free zombies are walked there: their
  // behaviour is switched off and their agents sent to the goal.
  void expectFreeZombiesReach(Vector3 goal) {
    std::vector<zombies::ZombieAI*> walkers;
    for (zombies::ZombieAI* zombie : findObjectsOfType<zombies::ZombieAI>()) {
      if (zombie->forceIdle) continue;
      zombie->setEnabled(false);
      zombie->agent->isStopped = false;
      zombie->agent->setDestination(goal);
      walkers.push_back(zombie);
    }
    seconds(14);
    for (zombies::ZombieAI* zombie : walkers)
      EXPECT_LT(flatDistance(zombie->transform().position(), goal), 4.0f)
          << zombie->gameObject().name() << " stopped at " << zombie->transform().position().x << ", "
          << zombie->transform().position().z;
  }

  test::DataFolder data{"level-set"};
  test::TestWorld world{{"Startup", "Game"}};
};

TEST_F(LevelSetTest, EveryListedLevelLoadsWithZombiesOnTheGroundCratesOnBeltsAndAWayToItsGoal) {
  play(1);
  const std::vector<Asset<Template>> levels = play::Game::ins->levelPrefabs;
  ASSERT_GE(levels.size(), 24u);
  for (std::size_t index = 0; index < levels.size(); ++index) {
    SCOPED_TRACE(levels[index].name());
    ASSERT_TRUE(levels[index]);
    EXPECT_EQ(play::levelTemplateProblem(levels[index].require()), "");
    play(static_cast<std::int32_t>(index + 1));
    ASSERT_TRUE(play::Game::ins->level);
    seconds(3);
    EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
    expectZombiesOnTheGround();
    expectBlocksOnTheirBelts();
    expectFreeZombiesHavePaths();
    const auto targets = findObjectsOfType<zombies::ZombieTarget>();
    GameObject* base = GameObject::find("BasePoint");
    ASSERT_TRUE(base) << "no BasePoint";
    expectFreeZombiesReach(targets.empty() ? base->transform().position() : targets.front()->transform().position());
    EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
  }
}

// Untouched crates must count at the belt's end even after the player has fired: from then on a
// crate moving faster than 1.3 units/s counts as knocked, as one falling off a high belt soon does.
TEST_F(LevelSetTest, OnEveryConveyorLevelUntouchedCratesFailItAtTheBeltsEndAfterALaunch) {
  play(1);
  const std::size_t count = play::Game::ins->levelPrefabs.size();
  int conveyorLevels = 0;
  for (std::size_t index = 0; index < count; ++index) {
    play(static_cast<std::int32_t>(index + 1));
    if (play::Game::ins->requiredScore == 0) continue;
    SCOPED_TRACE(play::Game::ins->levelPrefabs[index].name());
    ++conveyorLevels;
    world.input().tap({540, 60});  // into the sky
    for (int frame = 0; frame < 90 * 60 && !flow::isLevelEndedState(flow::GameManager::ins->gameState); ++frame)
      world.frame();
    EXPECT_EQ(flow::GameManager::ins->gameState, flow::GameState::LevelFailedAnimation);
    EXPECT_TRUE(play::Game::ins->bMissileFired);
    EXPECT_GE(static_cast<float>(play::Game::ins->platformEndCount), play::Game::ins->requiredScore * 0.24f);
  }
  EXPECT_GE(conveyorLevels, 5);
}

}  // namespace
}  // namespace bh
