// Messages by name: every behaviour of the object that has the method hears it; others are fine.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Messages.h"

namespace bh {
namespace {

// Sends messages by name to objects that carry Target and Bystander components and checks what the
// Targets add up. The names given in describe() are what a message is matched against; Bystander
// describes none and is passed over without an error. The argument's type is compared with the
// method's parameter when the message is sent.
class Target : public Behaviour {
public:
  float damage = 0;
  int hits = 0;
  void Damage(float amount) { damage += amount; }
  void Hit() { ++hits; }
  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.method("Damage", &Target::Damage).method("Hit", &Target::Hit);
  }
};
BH_COMPONENT(Target)

class Bystander : public Behaviour {};
BH_COMPONENT(Bystander)

TEST(MessageTest, EveryReceiverOnTheObjectHearsTheMessage) {
  test::TestWorld world;
  GameObject& object = GameObject::create("Zombie");
  Target& first = object.addComponent<Target>();
  object.addComponent<Bystander>();
  Target& second = object.addComponent<Target>();
  sendMessage(object, "Damage", 3.0f);
  sendMessage(object, "Damage", 2);  // a whole number widens to the float parameter
  sendMessage(object, "Hit");
  // 3.0 plus the widened 2 makes 5, and such small whole numbers are exact in a float, so plain
  // equality will do.
  EXPECT_EQ(first.damage, 5.0f);
  EXPECT_EQ(second.damage, 5.0f);
  EXPECT_EQ(first.hits, 1);
  EXPECT_TRUE(world.log().errors().empty());
}

TEST(MessageTest, NoReceiverIsFineAndAMismatchedArgumentIsLogged) {
  test::TestWorld world;
  GameObject& object = GameObject::create("Wall");
  object.addComponent<Bystander>();
  sendMessage(object, "Damage", 3.0f);
  EXPECT_TRUE(world.log().errors().empty());

  Target& target = object.addComponent<Target>();
  sendMessage(object, "Damage", std::string("lots"));
  // On a mismatch the method is not called at all, so the damage stays at 0 and one error names
  // method and types.
  EXPECT_EQ(target.damage, 0.0f);
  ASSERT_EQ(world.log().errors().size(), 1u);
  EXPECT_NE(world.log().errors()[0].find("Target.Damage: expected float, got string"), std::string::npos)
      << world.log().errors()[0];
}

}  // namespace
}  // namespace bh
