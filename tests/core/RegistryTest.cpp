// Component names: one type per name, namespaces left out of it, and type names a reader knows.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

// Two game folders may each hold a Decoy; only one may be registered under the name.
namespace bh::armoury {
class Decoy : public Behaviour {
public:
  float velocity = 0;
  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("velocity", &Decoy::velocity);
  }
};
BH_COMPONENT(Decoy)
}  // namespace bh::armoury

namespace bh::workshop {
class Decoy : public Behaviour {};
class Launcher : public Behaviour {};
}  // namespace bh::workshop

BH_COMPONENT(bh::workshop::Launcher)

namespace bh {
namespace {

TEST(RegistryTest, ATypeInANamespaceRegistersItsUnqualifiedName) {
  test::TestWorld world;
  const ComponentType* missile = ComponentRegistry::instance().find("Decoy");
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->cppType(), std::type_index(typeid(armoury::Decoy)));
  ASSERT_NE(ComponentRegistry::instance().find("Launcher"), nullptr) << "registered with a qualified name";
  Component& added = GameObject::create("Dummy").addComponent<armoury::Decoy>();
  EXPECT_EQ(added.typeName(), "Decoy");
  EXPECT_EQ(added.type(), missile);
}

TEST(RegistryTest, ASecondTypeUnderATakenNameIsRefusedAndTheFirstStaysWhole) {
  ComponentRegistry registry;
  EXPECT_TRUE(registry.add<armoury::Decoy>("Decoy"));
  EXPECT_FALSE(registry.add<workshop::Decoy>("Decoy"));

  const ComponentType* kept = registry.find("Decoy");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->cppType(), std::type_index(typeid(armoury::Decoy)));
  EXPECT_NE(kept->field("velocity"), nullptr);
  // Found by its C++ type it is the same entry, alive (a replaced entry used to be freed here).
  ASSERT_EQ(registry.find(std::type_index(typeid(armoury::Decoy))), kept);
  EXPECT_EQ(registry.find(std::type_index(typeid(armoury::Decoy)))->name(), "Decoy");
  EXPECT_EQ(registry.find(std::type_index(typeid(workshop::Decoy))), nullptr);
  EXPECT_EQ(registry.all().size(), 1u);

  ASSERT_EQ(registry.clashes().size(), 1u);
  const NameClash& clash = registry.clashes()[0];
  EXPECT_EQ(clash.name, "Decoy");
  EXPECT_EQ(clash.kept, "armoury::Decoy");
  EXPECT_EQ(clash.refused, "workshop::Decoy");
  const std::string message = clash.message();
  for (const char* part : {"\"Decoy\"", "armoury::Decoy", "workshop::Decoy"})
    EXPECT_NE(message.find(part), std::string::npos) << message;
}

TEST(RegistryTest, TheGamesOwnRegistryHasNoClash) {
  for (const NameClash& clash : ComponentRegistry::instance().clashes()) ADD_FAILURE() << clash.message();
}

TEST(RegistryTest, ScopesAreLeftOutOfTypeNamesButNotOutOfTemplateArguments) {
  const std::pair<const char*, const char*> cases[] = {
      {"Decoy", "Decoy"},
      {"armoury::Decoy", "Decoy"},
      {"(anonymous namespace)::Probe", "Probe"},
      {"Pool<armoury::Decoy>", "Pool<armoury::Decoy>"},
      {"workshop::Pool<armoury::Decoy, 3>", "Pool<armoury::Decoy, 3>"},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(withoutScopes(name), expected) << name;
}

}  // namespace
}  // namespace bh
