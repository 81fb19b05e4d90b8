// Fields written by name, as files and the automation host write them, reach the Bullet world.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/assets/FieldCodec.h"

namespace bh {
namespace {

using test::ball;
using test::steps;

// What the host's `set Type.field value` does: the registry's field decodes and writes the value.
void setByName(Component& component, const std::string& name, const nlohmann::json& value) {
  const FieldInfo* field = component.type()->field(name);
  ASSERT_NE(field, nullptr) << name;
  DecodeContext decode;
  InstanceContext instance;
  instance.object = [](std::string_view) -> GameObject* { return nullptr; };
  field->decode(value, decode)(component, instance);
}

class FieldByNameTest : public ::testing::Test {
protected:
  test::TestWorld world;
};

TEST_F(FieldByNameTest, AMassSetByNameChangesWhatAnImpulseDoes) {
  for (float mass : {1.0f, 4.0f}) {
    Rigidbody& body = ball({mass * 10, 5, 0});
    body.setUseGravity(false);
    steps(world, 1);  // the Bullet body exists before the write
    setByName(body, "mass", mass);
    EXPECT_EQ(body.type()->field("mass")->text(body), formatFloat(mass));
    body.addForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 8 / mass, 1e-4f) << "mass " << mass;
  }
}

// A small box at the origin under a ball dropped at x = 3: only a shape rebuilt by the write
// catches it.
TEST(FieldByNameShapeTest, AColliderChangedByNameCollidesWithItsNewShape) {
  struct Case {
    const char* field;
    nlohmann::json value;
    Vector3 sizeByCode;
    bool catches;
  };
  const Case cases[] = {
      {"size", {0.5, 1, 0.5}, {1, 1, 1}, false},
      {"size", {10, 1, 10}, {1, 1, 1}, true},
      {"center", {3, 0, 0}, {1, 1, 1}, true},
      {"isTrigger", true, {10, 1, 10}, false},
  };
  for (const Case& c : cases) {
    test::TestWorld world;
    GameObject& floor = GameObject::create("Floor");
    BoxCollider& box = floor.addComponent<BoxCollider>();
    box.setSize(c.sizeByCode);
    Rigidbody& dropped = ball({3, 3, 0});
    steps(world, 1);  // both are in the world before the write
    setByName(box, c.field, c.value);
    steps(world, 150);
    const float height = dropped.transform().position().y;
    if (c.catches) EXPECT_NEAR(height, 1.0f, 0.05f) << c.field << " " << c.value.dump();
    else EXPECT_LT(height, -2.0f) << c.field << " " << c.value.dump();
  }
}

TEST_F(FieldByNameTest, ASphereRadiusSetByNameKeepsTheBallOnTheGround) {
  test::ground();
  Rigidbody& body = ball({0, 3, 0});
  steps(world, 1);
  setByName(*body.gameObject().getComponent<SphereCollider>(), "radius", 1.5);
  steps(world, 200);
  EXPECT_NEAR(body.transform().position().y, 1.5f, 0.05f);
}

}  // namespace
}  // namespace bh
