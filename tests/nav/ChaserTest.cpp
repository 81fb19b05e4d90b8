// The way the zombies poll their agent from FixedUpdate: a new destination whenever the remaining
// distance is within the stopping distance, with the straight line standing in while a path is
// pending. The agent's answers have to keep such a walker going: to its target, then wandering.
#include "NavLevel.h"
#include "platform/core/Random.h"

namespace bh {
namespace {

class Chaser : public Behaviour {
public:
  NavMeshAgent* agent = nullptr;
  Ref<Transform> target;
  bool reachedTarget = false;
  int destinations = 0;

  float remaining() const {
    if (agent->pathPending() && target && agent->remainingDistance() < 0.02f)
      return glm::distance(transform().position(), target->position());
    return agent->remainingDistance();
  }
  void FixedUpdate() override {
    if (remaining() <= agent->stoppingDistance) nextDestination();
  }
  void nextDestination() {
    ++destinations;
    if (target) {
      const Vector3 point = target->position() + Vector3(Random::range(-2.0f, 2.0f), 0, Random::range(-2.0f, 2.0f));
      agent->setDestination(point);
      if (remaining() < 5) {
        reachedTarget = true;
        target = nullptr;
      }
      agent->setDestination(point);
      return;
    }
    agent->setDestination(transform().position() +
                          Vector3(Random::range(-10.0f, 10.0f), 0, Random::range(-10.0f, 10.0f)));
  }
};

TEST(ChaserTest, AZombieLikeWalkerReachesItsTargetAndThenKeepsWandering) {
  test::TestWorld world;
  test::addNavigation(world.engine());
  Random::initState(3);
  test::makeLevel(true);
  GameObject& goal = GameObject::create("ZombieTarget");
  goal.transform().setPosition({12, 0, 0});
  NavMeshAgent& agent = test::makeAgent({-12, 0, 0}, 4.5f);
  agent.stoppingDistance = 1;
  agent.angularSpeed = 220;
  Chaser& chaser = agent.gameObject().addComponent<Chaser>();
  chaser.agent = &agent;
  chaser.target = &goal.transform();

  int frame = 0;
  for (; frame < 1500 && !chaser.reachedTarget; ++frame) world.frame(0.02f);
  ASSERT_TRUE(chaser.reachedTarget);
  EXPECT_LT(glm::distance(agent.transform().position(), goal.transform().position()), 6.0f);

  // Wandering: it picks point after point and never stands for long.
  const int picked = chaser.destinations;
  int standing = 0, longestStand = 0;
  for (int i = 0; i < 1500; ++i) {
    const Vector3 before = agent.transform().position();
    world.frame(0.02f);
    standing = glm::distance(before, agent.transform().position()) < 1e-3f ? standing + 1 : 0;
    longestStand = std::max(longestStand, standing);
  }
  EXPECT_GT(chaser.destinations, picked + 5);
  EXPECT_LT(longestStand, 25);
  EXPECT_TRUE(world.log().errors().empty());
}

}  // namespace
}  // namespace bh
