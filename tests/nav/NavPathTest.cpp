// Paths asked of the mesh without an agent: around a wall, and none between floors the mesh does not join.
#include <glm/geometric.hpp>

#include "NavLevel.h"
#include "platform/nav/NavWorld.h"

namespace bh {
namespace {

class NavPathTest : public ::testing::Test {
protected:
  NavPathTest() { test::addNavigation(world.engine()); }
  NavWorld& nav() { return world.engine().scene().service<NavWorld>(); }
  test::TestWorld world;
};

float length(const std::vector<Vector3>& path) {
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += glm::distance(path[i - 1], path[i]);
  return total;
}

TEST_F(NavPathTest, APathGoesAroundTheWallFromEndToEnd) {
  EXPECT_FALSE(nav().findPath({-8, 0, 0}, {8, 0, 0})) << "no mesh yet";
  test::makeLevel(true);
  const auto path = nav().findPath({-8, 0, 0}, {8, 0, 0});
  ASSERT_TRUE(path);
  ASSERT_GE(path->size(), 3u);
  EXPECT_LT(glm::distance(path->front(), Vector3(-8, 0, 0)), 0.3f);
  EXPECT_LT(glm::distance(path->back(), Vector3(8, 0, 0)), 0.3f);
  // Straight through the wall would be 16; around its end at z = ±12 it is nearly 30.
  EXPECT_GT(length(*path), 27.0f);
}

TEST_F(NavPathTest, FloorsTheMeshDoesNotJoinHaveNoPath) {
  GameObject& level = GameObject::create("Level");
  test::addBox(level.transform(), "Near", {-10, -0.5f, 0}, {10, 1, 10});
  test::addBox(level.transform(), "Far", {10, -0.5f, 0}, {10, 1, 10});
  level.addComponent<NavMeshSurface>();
  EXPECT_TRUE(nav().findPath({-12, 0, 0}, {-8, 0, 2}));
  EXPECT_FALSE(nav().findPath({-12, 0, 0}, {10, 0, 0}));
}

}  // namespace
}  // namespace bh
