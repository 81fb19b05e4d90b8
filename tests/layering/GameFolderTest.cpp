// A library made by brimhollow_game_folder keeps its components although nothing here names them:
// it is linked whole. The test reaches the component only by its registered name, as a file does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {
namespace {

TEST(GameFolder, ItsComponentRegistersAndRunsFromATemplate) {
  test::TestWorld world;
  const ComponentType* beacon = ComponentRegistry::instance().find("Beacon");
  ASSERT_NE(beacon, nullptr) << "the game folder's registration was dropped by the linker";

  const nlohmann::json file = {{"name", "Tower"},
                               {"components", {{{"type", "Beacon"}, {"fields", {{"interval", 0.25}}}}}}};
  GameObject& tower = instantiate(readTemplate(file, "templates/tower.json", &world.assets()));
  for (int frame = 0; frame < 10; ++frame) world.frame(0.1f);

  Component* made = nullptr;
  for (auto& component : tower.components())
    if (std::type_index(typeid(*component)) == beacon->cppType()) made = component.get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(beacon->field("flashes")->toJson(*made), 4);  // one second at a flash per quarter
}

}  // namespace
}  // namespace bh
