// Raycasts and sphere overlaps: nearest hit, layer masks, maximum length and triggers.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/MeshCollider.h"

namespace bh {
namespace {

using test::steps;

// From the origin along +z a ray meets the trigger Volume at 2, then Near at 5, then Far at 10.
// Volume and Far share layer 8, so under the mask 1 << 8 only the trigger setting decides which of
// them is found first.
class QueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    near_ = &wall("Near", 5, 0);
    far_ = &wall("Far", 10, 8);
    volume_ = &wall("Volume", 2, 8);
    volume_->getComponent<BoxCollider>()->setTrigger(true);
  }
  // A thin wall across the +z axis at distance z.
  GameObject& wall(const char* name, float z, int layer) {
    GameObject& object = GameObject::create(name);
    object.setLayer(layer);
    object.transform().setPosition({0, 0, z});
    // Half the 0.2 thickness lies in front of z, so a ray from the origin meets the wall at 5
    // after 4.9.
    object.addComponent<BoxCollider>().setSize({4, 4, 0.2f});
    return object;
  }
  test::TestWorld world;
  GameObject* near_ = nullptr;
  GameObject* far_ = nullptr;
  GameObject* volume_ = nullptr;
};

TEST_F(QueryTest, ARayFindsTheNearestColliderItsMaskAndLengthAllow) {
  struct Case {
    float maxDistance;
    std::int32_t mask;
    QueryTriggers triggers;
    const char* expected;  // null: no hit
    float distance;
  };
  const Case cases[] = {
      {100, Physics::AllLayers, QueryTriggers::Ignore, "Near", 4.9f},
      {100, 1 << 8, QueryTriggers::Ignore, "Far", 9.9f},  // the near wall is on layer 0
      {100, 1 << 8, QueryTriggers::Collide, "Volume", 1.9f},
      {100, 1 << 3, QueryTriggers::Ignore, nullptr, 0},
      {4.8f, Physics::AllLayers, QueryTriggers::Ignore, nullptr, 0},  // stops short of the wall
      {5.0f, Physics::AllLayers, QueryTriggers::Ignore, "Near", 4.9f},
      {Physics::Infinity, 1 << 8, QueryTriggers::Ignore, "Far", 9.9f},
  };
  for (const Case& c : cases) {
    // The direction has length 2 while distances stay in world units, so that length must not
    // count: scaled by 2, a maximum of 4.8 would reach 9.6 and find Near where no hit is expected.
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit) << c.maxDistance << " " << c.mask;
      continue;
    }
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit->gameObject().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.expected;
    // The ray starts at z = 0 and runs along z, so the hit's z equals its distance, and the struck
    // face looks back at the origin.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    EXPECT_EQ(hit->rigidbody, nullptr);
  }
}

TEST_F(QueryTest, ARayNamesTheChildColliderItHitAndItsBody) {
  Rigidbody& body = test::crate({0, 0, -5}, "Body");
  body.setKinematic(true);
  GameObject& arm = GameObject::create("Arm", &body.transform());
  arm.transform().setLocalPosition({3, 0, 0});
  // The arm has no body of its own, so its sphere belongs to the parent's. It sits at (3, 0, -5)
  // with radius 0.5, and the ray from y = 5 meets its top after 4.5.
  arm.addComponent<SphereCollider>();
  auto hit = Physics::raycast({3, 5, -5}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, arm.getComponent<SphereCollider>());
  EXPECT_EQ(hit->rigidbody, &body);
  EXPECT_EQ(hit->transform, &body.transform());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(QueryTest, ARayHitsAStaticTriangleMesh) {
  GameObject& floor = GameObject::create("Floor");
  floor.transform().setPosition({0, -3, 0});
  floor.transform().setLocalScale({2, 1, 2});
  // The 2 x 2 quad becomes 4 x 4 through the scale, reaching 2 each way from the centre: x = 1.5
  // hits and x = 2.5 misses.
  floor.addComponent<MeshCollider>().setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
  auto hit = Physics::raycast({1.5f, 0, -1.5f}, {0, -1, 0});  // inside only because of the scale
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->gameObject(), &floor);
  EXPECT_NEAR(hit->distance, 3, 1e-3f);
  EXPECT_FALSE(Physics::raycast({2.5f, 0, 0}, {0, -1, 0}));
}

TEST_F(QueryTest, AMeshCannotRideADynamicBodyAndIsLeftOutWithAnError) {
  Rigidbody& body = test::crate({0, 0, -20}, "Raft");
  body.setUseGravity(false);
  // With the crate's own box off, the mesh is the only shape left under the ray, so the miss below
  // shows that the mesh was left out.
  body.gameObject().getComponent<BoxCollider>()->setEnabled(false);
  body.gameObject().addComponent<MeshCollider>().setMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 2, 1});
  EXPECT_FALSE(Physics::raycast({0, 5, -20}, {0, -1, 0}));
  EXPECT_TRUE(world.log().contains("mesh collider of 'Raft' cannot move with a dynamic rigid body"));
  body.setKinematic(true);  // a kinematic body may carry it
  // No frame runs after the switch, so the query itself has to pick up the mesh's return.
  auto hit = Physics::raycast({0, 5, -20}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, &body);
}

TEST_F(QueryTest, ASphereOverlapListsTheCollidersItTouches) {
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> result;
    for (Collider* collider : found) result.push_back(collider->gameObject().name());
    return result;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 4}, 1.5f)), Names{"Near"});
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 4}, 0.8f)), Names{});     // the face is 0.9 away
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 4}, 3)), Names{"Near"});  // the volume is a trigger
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 4}, 3, Physics::AllLayers, QueryTriggers::Collide)),
            (Names{"Near", "Volume"}));
  // Spanning z from -2 to 18, the sphere touches all three walls; the mask removes Near, and the
  // default trigger setting removes Volume.
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 8}, 10, 1 << 8)), Names{"Far"});
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 8}, 10, 1 << 8, QueryTriggers::Collide)), (Names{"Far", "Volume"}));
}

TEST_F(QueryTest, QueriesSeeCollidersCreatedThisFrameAndForgetDisabledOnes) {
  GameObject& late = GameObject::create("Late");
  late.transform().setPosition({0, 0, 3});
  late.addComponent<SphereCollider>();
  // No step has run since Late was made. Its front is at 2.5, behind Volume at 1.9, which is
  // passed over as a trigger by default.
  auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject().name(), "Late");
  late.setActive(false);
  hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject().name(), "Near");
  // Switching off the component alone, with its object still active, must hide the wall too.
  near_->getComponent<BoxCollider>()->setEnabled(false);
  hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject().name(), "Far");
}

TEST_F(QueryTest, ABadRayFindsNothing) {
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}));
  // Near lies ahead on this line, so only the length can cause the miss.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, -3));
}

}  // namespace
}  // namespace bh
