// Agents on a baked mesh: paths around obstacles, stopping, turning, holding still, clamping.
#include <cmath>

#include "NavLevel.h"

namespace bh {
namespace {

using test::makeAgent;
using test::makeLevel;

constexpr float step = 0.02f;  // one frame, one fixed step

float flatDistance(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

float headingDegrees(const Transform& transform) {
  const Vector3 forward = transform.forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

class NavMeshAgentTest : public ::testing::Test {
protected:
  NavMeshAgentTest() { test::addNavigation(world.engine()); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.frame(step);
  }
  test::TestWorld world;
};

class StoppingDistanceTest : public NavMeshAgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(StoppingDistanceTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  const float stoppingDistance = GetParam();
  makeLevel(true);
  NavMeshAgent& agent = makeAgent({-8, 0, 0});
  agent.stoppingDistance = stoppingDistance;
  const Vector3 goal{8, 0, 0};
  EXPECT_EQ(agent.remainingDistance(), 0.0f);  // nothing to walk to yet
  EXPECT_FALSE(agent.hasPath());

  ASSERT_TRUE(agent.setDestination(goal));
  EXPECT_TRUE(agent.pathPending());
  frames(1);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  // Straight through the wall would be 16; around its end at z = ±12 it is nearly 30.
  float previous = agent.remainingDistance();
  EXPECT_GT(previous, 27.0f);

  int stillFrames = 0;
  for (int frame = 0; frame < 1500 && stillFrames < 25; ++frame) {
    const Vector3 before = agent.transform().position();
    frames(1);
    const Vector3 at = agent.transform().position();
    ASSERT_FALSE(std::abs(at.x) < 0.5f && std::abs(at.z) < 12.0f) << "walked into the wall at frame " << frame;
    const float remaining = agent.remainingDistance();
    EXPECT_LE(remaining, previous + 0.3f) << "frame " << frame;
    previous = remaining;
    stillFrames = glm::distance(before, at) < 1e-4f ? stillFrames + 1 : 0;
  }
  ASSERT_EQ(stillFrames, 25) << "the agent never came to rest";
  const float left = flatDistance(agent.transform().position(), goal);
  EXPECT_LE(left, stoppingDistance + 0.1f);
  EXPECT_GE(left, stoppingDistance - 0.3f);                        // it halted at its distance, not at the goal
  EXPECT_LE(agent.remainingDistance(), stoppingDistance + 1e-3f);  // inside: callers poll for exactly this
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.05f);        // on the floor, not above it

  // A new destination: until it is planned, the agent still reports the distance it knew.
  const float known = agent.remainingDistance();
  agent.setDestination({8, 0, 16});
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), known);
  frames(1);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_GT(agent.remainingDistance(), 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingDistanceTest, ::testing::Values(0.0f, 1.0f, 3.0f));

TEST_F(NavMeshAgentTest, TurnsTowardsItsTravelAtItsAngularSpeed) {
  makeLevel(false);
  NavMeshAgent& agent = makeAgent({0, 0, 5}, 2);
  agent.angularSpeed = 90;
  ASSERT_NEAR(headingDegrees(agent.transform()), 0.0f, 1e-3f);  // facing +z
  agent.setDestination({0, 0, -15});                            // straight behind it
  float heading = headingDegrees(agent.transform());
  float turned = 0;
  for (int frame = 0; frame < 50; ++frame) {
    frames(1);
    const float now = headingDegrees(agent.transform());
    const float change = std::abs(std::remainder(now - heading, 360.0f));
    EXPECT_LE(change, 90 * step + 0.01f) << "frame " << frame;
    turned += change;
    heading = now;
  }
  EXPECT_NEAR(turned, 90.0f, 3.0f);  // one second at 90 degrees per second
  frames(60);
  const Vector3 travel = glm::normalize(agent.velocity());
  EXPECT_GT(glm::dot(agent.transform().forward(), travel), 0.999f);
}

TEST_F(NavMeshAgentTest, AStoppedAgentHoldsStillAndKeepsItsPath) {
  makeLevel(false);
  NavMeshAgent& agent = makeAgent({-15, 0, 0});
  agent.setDestination({15, 0, 0});
  frames(30);
  agent.isStopped = true;
  frames(1);
  const Vector3 held = agent.transform().position();
  frames(100);
  EXPECT_LT(glm::distance(agent.transform().position(), held), 1e-4f);
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  frames(50);
  EXPECT_GT(agent.transform().position().x, held.x + 1.0f);
}

TEST_F(NavMeshAgentTest, DestinationsAndStartsOffTheMeshClampToTheNearestMeshPoint) {
  makeLevel(false);
  NavMeshAgent& agent = makeAgent({30, 4, 0});  // beside the floor, above it
  const Vector3 start = agent.transform().position();
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(start.x, 19.5f, 0.4f);  // the floor's edge less the agent's radius
  EXPECT_NEAR(start.y, 0.0f, 0.05f);

  ASSERT_TRUE(agent.setDestination({0, 0, -100}));
  EXPECT_NEAR(agent.destination().z, -19.5f, 0.4f);
  frames(600);
  EXPECT_LT(glm::distance(agent.transform().position(), agent.destination()), 0.1f);
  EXPECT_LT(agent.remainingDistance(), 1e-3f);
}

TEST_F(NavMeshAgentTest, WithoutAMeshTheDistanceIsUnknownAndTheDestinationWaits) {
  NavMeshAgent& agent = makeAgent({-5, 0, 0});
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  EXPECT_FALSE(agent.setDestination({5, 0, 0}));
  frames(5);
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.transform().position(), Vector3(-5, 0, 0));

  makeLevel(false);  // the level arrives; the agent is placed and sets off
  frames(200);
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, AnObjectMovedByCodeTakesItsAgentAlong) {
  makeLevel(false);
  NavMeshAgent& agent = makeAgent({-10, 0, 0});
  frames(1);
  agent.transform().setPosition({10, 0, 10});
  frames(1);
  EXPECT_LT(flatDistance(agent.transform().position(), {10, 0, 10}), 1e-3f);
  agent.setDestination({10, 0, -10});
  frames(300);
  EXPECT_LT(flatDistance(agent.transform().position(), {10, 0, -10}), 0.1f);
}

TEST_F(NavMeshAgentTest, ManyAgentsAllReachTheirGoals) {
  makeLevel(false);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 150; ++i) {  // past the crowd's first capacity
    const Vector3 start{-18.0f + static_cast<float>(i % 10) * 1.5f, 0, -15.0f + static_cast<float>(i / 10) * 2.0f};
    agents.push_back(&makeAgent(start));
  }
  // Side by side, in step: nobody has to get through a crowd standing on its goal.
  for (NavMeshAgent* agent : agents) {
    agent->stoppingDistance = 0.5f;
    agent->setDestination(agent->transform().position() + Vector3(20, 0, 0));
  }
  frames(600);
  int arrived = 0;
  for (NavMeshAgent* agent : agents)
    arrived += flatDistance(agent->transform().position(), agent->destination()) < 1.0f ? 1 : 0;  // crowds jostle
  EXPECT_EQ(arrived, 150);
}

TEST_F(NavMeshAgentTest, AnAgentDisabledLeavesTheMeshAndRejoinsWhereItStands) {
  makeLevel(false);
  NavMeshAgent& agent = makeAgent({0, 0, 0});
  agent.setEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  agent.setEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  agent.setDestination({5, 0, 0});
  frames(200);
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.1f);
}

}  // namespace
}  // namespace bh

namespace bh {
namespace {

TEST_F(NavMeshAgentTest, AgentsAndLevelsRemovedMidWalkLeaveTheCrowdCleanly) {
  GameObject& level = makeLevel(false);
  NavMeshAgent& doomed = makeAgent({-10, 0, 1});
  NavMeshAgent& survivor = makeAgent({-10, 0, -1});
  doomed.setDestination({10, 0, 1});
  survivor.setDestination({10, 0, -1});
  frames(20);
  destroy(doomed.gameObject());
  frames(300);
  EXPECT_LT(flatDistance(survivor.transform().position(), {10, 0, -1}), 0.1f);

  destroy(level);  // the mesh goes with its surface; the agent waits for another
  frames(1);
  EXPECT_FALSE(survivor.isOnNavMesh());
  EXPECT_TRUE(std::isinf(survivor.remainingDistance()));
  makeLevel(false);
  EXPECT_TRUE(survivor.isOnNavMesh());
  survivor.setDestination({0, 0, 0});
  frames(300);
  EXPECT_LT(flatDistance(survivor.transform().position(), {0, 0, 0}), 0.1f);
}

}  // namespace
}  // namespace bh
