// Zombies in a level: Game counts and starts them at the level's difficulty, and the free ones run
// over the navigation mesh to the target, then wander.
#include "ZombieFixture.h"

namespace bh {
namespace {

using zombies::ZombieAI;

class ZombieLevelTest : public test::ZombieFixture {};

TEST_F(ZombieLevelTest, GameCountsTheZombiesAndStartsEachAtTheLevelsDifficulty) {
  struct Case {
    std::int32_t difficulty;
    float slowest, fastest, turning, maxTurnDistance;
  };
  for (const Case& c : {Case{0, 4, 5, 220, 25}, Case{1, 4, 5, 220, 20}, Case{2, 5, 6, 230, 10}, Case{3, 6, 7, 250, 5},
                        Case{7, 4, 5, 220, 25}}) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
    load(c.difficulty);
    std::vector<Ref<ZombieAI>> made;
    for (int i = 0; i < 6; ++i) made.push_back(&addZombie({-12.0f + 4 * i, 0, -10}, i == 5));
    for (auto& zombie : made) {
      EXPECT_FALSE(zombie->gameStarted);
      EXPECT_GE(zombie->agent->speed, 4);
      EXPECT_LE(zombie->agent->speed, 5);
      // Wider and deeper alike, a little shorter.
      const Vector3 scale = zombie->transform().localScale();
      EXPECT_FLOAT_EQ(scale.x, scale.z);
      EXPECT_GE(scale.x, 1);
      EXPECT_LE(scale.x, 1.2f);
      EXPECT_GE(scale.y, 0.9f);
      EXPECT_LE(scale.y, 1);
    }

    play::Game& game = start();
    EXPECT_EQ(game.totalTargetCount, 6);
    EXPECT_EQ(game.destroyedTargets, 0);
    for (auto& zombie : made) {
      EXPECT_TRUE(zombie->gameStarted);
      EXPECT_EQ(zombie->levelDifficulty, c.difficulty);
      EXPECT_GE(zombie->agent->speed, c.slowest);
      EXPECT_LE(zombie->agent->speed, c.fastest);
      EXPECT_FLOAT_EQ(zombie->agent->angularSpeed, c.turning);
      EXPECT_FLOAT_EQ(zombie->agent->stoppingDistance, 1);
      EXPECT_FLOAT_EQ(zombie->maxTurnDistance, c.maxTurnDistance);
      EXPECT_EQ(zombie->target.get(), GameObject::find("Target")->getComponent<zombies::ZombieTarget>());
      EXPECT_EQ(zombie->basePoint.get(), GameObject::find("BasePoint"));
    }
    // The template's figure has every part the controller moves, and nothing is missing.
    EXPECT_TRUE(world.log().errors().empty()) << world.log().errors().front();
    EXPECT_FALSE(world.log().contains("moves parts it does not have"));
  }
}

TEST_F(ZombieLevelTest, FreeZombiesRunOverTheMeshToTheTargetAndThenWander) {
  load();
  std::vector<Ref<ZombieAI>> made;
  for (int i = 0; i < 4; ++i) made.push_back(&addZombie({-6.0f + 4 * i, 0, -10}));
  const Vector3 target = GameObject::find("Target")->transform().position();
  start();

  // Each sets off within a second of the start: until then it has nowhere to go.
  std::vector<Vector3> from;
  for (auto& zombie : made) from.push_back(zombie->transform().position());
  seconds(3);
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_GT(glm::distance(made[i]->transform().position(), from[i]), 1) << "zombie " << i;
    EXPECT_LT(glm::distance(made[i]->transform().position(), target), glm::distance(from[i], target))
        << "zombie " << i << " runs towards the target";
  }

  // Reaching it can be delayed by random stops of up to 15 s; 60 s is plenty.
  float highest = 0;
  for (int i = 0; i < 3000; ++i) {
    step();
    for (auto& zombie : made) highest = std::max(highest, std::abs(zombie->transform().position().y));
  }
  EXPECT_LT(highest, 0.05f) << "on the ground all the way";
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_TRUE(made[i]->reachedTarget) << "zombie " << i;
    EXPECT_FALSE(made[i]->target) << "zombie " << i << " wanders from then on";
  }

  // Wandering: new points keep coming, and nobody strays far from the base point.
  std::vector<Vector3> picked;
  for (auto& zombie : made) picked.push_back(zombie->targetPos);
  float furthest = 0;
  for (int i = 0; i < 3000; ++i) {
    step();
    for (auto& zombie : made) furthest = std::max(furthest, glm::length(zombie->transform().position()));
  }
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_NE(made[i]->targetPos, picked[i]) << "zombie " << i;
  // Beyond 30 from the base it heads back; a point chosen just inside may lie 25 further out.
  EXPECT_LT(furthest, 30 + 25 * std::sqrt(2.0f) + 1);
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(ZombieLevelTest, ZombiesMadeAfterTheStartAreNotStartedAndStandStill) {
  load();
  play::Game& game = start();
  EXPECT_EQ(game.totalTargetCount, 0);
  ZombieAI& late = addZombie({0, 0, -10});
  const Vector3 at = late.transform().position();
  seconds(5);
  EXPECT_FALSE(late.gameStarted);
  EXPECT_LT(glm::distance(late.transform().position(), at), 1e-3f);
}

TEST_F(ZombieLevelTest, AZombieOfTheLevelTemplateChasesThatLevelsTarget) {
  load(2, "templates/levels/pasted");
  GameObject::find("Target")->setActive(false);  // the scene's own would be found first
  play::Game& game = start();
  EXPECT_EQ(game.totalTargetCount, 1);
  ZombieAI* zombie = findObjectOfType<ZombieAI>();
  ASSERT_NE(zombie, nullptr);
  EXPECT_TRUE(zombie->gameStarted);
  EXPECT_EQ(zombie->levelDifficulty, 2);
  ASSERT_TRUE(zombie->target);
  EXPECT_EQ(zombie->target->gameObject().name(), "LevelTarget");
  seconds(20);
  EXPECT_TRUE(zombie->reachedTarget);
}

}  // namespace
}  // namespace bh
