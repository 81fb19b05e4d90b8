// Component names: one type per name, namespaces left out of it, and type names a reader knows.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

// Two game folders may each hold a Missile; only one may be registered under the name.
namespace bh::combat {
class Missile : public Behaviour {
public:
  float velocity = 0;
  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("velocity", &Missile::velocity);
  }
};
BH_COMPONENT(Missile)
}  // namespace bh::combat

namespace bh::play {
class Missile : public Behaviour {};
class Launcher : public Behaviour {};
}  // namespace bh::play

BH_COMPONENT(bh::play::Launcher)

namespace bh {
namespace {

TEST(RegistryTest, ATypeInANamespaceRegistersItsUnqualifiedName) {
  test::TestWorld world;
  const ComponentType* missile = ComponentRegistry::instance().find("Missile");
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->cppType(), std::type_index(typeid(combat::Missile)));
  ASSERT_NE(ComponentRegistry::instance().find("Launcher"), nullptr) << "registered with a qualified name";
  Component& added = GameObject::create("Rocket").addComponent<combat::Missile>();
  EXPECT_EQ(added.typeName(), "Missile");
  EXPECT_EQ(added.type(), missile);
}

TEST(RegistryTest, ASecondTypeUnderATakenNameIsRefusedAndTheFirstStaysWhole) {
  ComponentRegistry registry;
  EXPECT_TRUE(registry.add<combat::Missile>("Missile"));
  EXPECT_FALSE(registry.add<play::Missile>("Missile"));

  const ComponentType* kept = registry.find("Missile");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->cppType(), std::type_index(typeid(combat::Missile)));
  EXPECT_NE(kept->field("velocity"), nullptr);
  // Found by its C++ type it is the same entry, alive (a replaced entry used to be freed here).
  ASSERT_EQ(registry.find(std::type_index(typeid(combat::Missile))), kept);
  EXPECT_EQ(registry.find(std::type_index(typeid(combat::Missile)))->name(), "Missile");
  EXPECT_EQ(registry.find(std::type_index(typeid(play::Missile))), nullptr);
  EXPECT_EQ(registry.all().size(), 1u);

  ASSERT_EQ(registry.clashes().size(), 1u);
  const NameClash& clash = registry.clashes()[0];
  EXPECT_EQ(clash.name, "Missile");
  EXPECT_EQ(clash.kept, "combat::Missile");
  EXPECT_EQ(clash.refused, "play::Missile");
  const std::string message = clash.message();
  for (const char* part : {"\"Missile\"", "combat::Missile", "play::Missile"})
    EXPECT_NE(message.find(part), std::string::npos) << message;
}

TEST(RegistryTest, TheGamesOwnRegistryHasNoClash) {
  for (const NameClash& clash : ComponentRegistry::instance().clashes()) ADD_FAILURE() << clash.message();
}

TEST(RegistryTest, ScopesAreLeftOutOfTypeNamesButNotOutOfTemplateArguments) {
  const std::pair<const char*, const char*> cases[] = {
      {"Missile", "Missile"},
      {"combat::Missile", "Missile"},
      {"(anonymous namespace)::Probe", "Probe"},
      {"Pool<combat::Missile>", "Pool<combat::Missile>"},
      {"play::Pool<combat::Missile, 3>", "Pool<combat::Missile, 3>"},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(withoutScopes(name), expected) << name;
}

}  // namespace
}  // namespace bh
