// Level geometry made of physics colliders: static solid colliders become the walkable mesh,
// triggers and moving objects do not.
#include "NavLevel.h"
#include "platform/nav/ColliderGeometry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

namespace bh {
namespace {

GameObject& addSolid(Transform& parent, const std::string& name, const Vector3& position, const Vector3& size) {
  GameObject& object = GameObject::create(name, &parent);
  object.transform().setLocalPosition(position);
  object.setStatic(true);
  object.addComponent<BoxCollider>().setSize(size);
  return object;
}

TEST(ColliderGeometryTest, AnAgentWalksAroundAWallMadeOfColliders) {
  test::TestWorld world;
  test::addNavigation(world.engine());
  GameObject& level = GameObject::create("Level");
  addSolid(level.transform(), "Floor", {0, -0.5f, 0}, {40, 1, 40});
  addSolid(level.transform(), "Wall", {0, 1.5f, 0}, {1, 3, 24});
  // Trigger strips past both ends of the wall: as walls they would leave no way round.
  for (float z : {14.0f, -14.0f})
    addSolid(level.transform(), "Zone", {0, 1, z}, {40, 2, 2}).getComponent<BoxCollider>()->setTrigger(true);
  level.addComponent<NavMeshSurface>();

  NavMeshAgent& agent = test::makeAgent({-8, 0, 0}, 6);
  ASSERT_TRUE(agent.setDestination({8, 0, 0}));
  bool passedTheEnd = false;
  for (int frame = 0; frame < 1500; ++frame) {
    world.frame(0.02f);
    const Vector3 at = agent.transform().position();
    ASSERT_FALSE(std::abs(at.x) < 0.5f && std::abs(at.z) < 12.0f) << "walked into the wall";
    passedTheEnd = passedTheEnd || std::abs(at.z) > 12.0f;
  }
  EXPECT_TRUE(passedTheEnd);
  EXPECT_LT(glm::distance(agent.transform().position(), Vector3(8, 0, 0)), 0.5f);
}

TEST(ColliderGeometryTest, AMeshColliderOffersItsTrianglesInWorldSpace) {
  test::TestWorld world;
  GameObject& ramp = GameObject::create("Ramp");
  ramp.transform().setPosition({10, 0, 0});
  ramp.transform().setLocalScale({2, 2, 2});
  auto& mesh = ramp.addComponent<MeshCollider>();
  mesh.setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 1, 7});  // the second triangle is bad
  NavTriangles triangles;
  ASSERT_TRUE(appendColliderGeometry(mesh, triangles));
  ASSERT_EQ(triangles.triangleCount(), 1u);
  EXPECT_EQ(triangles.vertices[1], Vector3(10, 0, 2));
  EXPECT_EQ(triangles.vertices[2], Vector3(12, 0, 0));
}

}  // namespace
}  // namespace bh
