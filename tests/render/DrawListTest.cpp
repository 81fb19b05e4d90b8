// Grouping renderers into instanced batches, without a GPU.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace bh {
namespace {

class DrawListTest : public ::testing::Test {
protected:
  MeshRenderer& add(const std::string& name, MeshShape mesh, std::shared_ptr<const Material> material,
                    const Vector3& position = {0, 0, 0}) {
    GameObject& object = GameObject::create(name);
    object.transform().setPosition(position);
    MeshRenderer& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.setSharedMaterial(std::move(material));
    return renderer;
  }
  DrawList build() {
    DrawList list;
    list.build(world.engine().scene().service<RenderWorld>(), {0, 0, -10});
    return list;
  }
  test::TestWorld world;
  std::shared_ptr<const Material> standard = std::make_shared<Material>("Standard");
};

TEST_F(DrawListTest, ManyObjectsOfOneMeshAndMaterialAreOneBatchEvenWithTheirOwnColours) {
  for (int i = 0; i < 1000; ++i) {
    MeshRenderer& renderer = add("Box", MeshShape::Box, standard, {static_cast<float>(i), 0, 0});
    if (i % 3 == 0) renderer.material().setColor({0, 0.8f, 0.5f, 1});
  }
  const DrawList list = build();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].count, 1000u);
  ASSERT_EQ(list.instances.size(), 1000u);
  int green = 0;
  for (auto& instance : list.instances) green += instance.color == Vector4(0, 0.8f, 0.5f, 1);
  EXPECT_EQ(green, 334);
}

TEST_F(DrawListTest, MeshShaderAndTextureOffsetSplitBatches) {
  add("Box", MeshShape::Box, standard);
  add("Ball", MeshShape::Sphere, standard);
  add("Flat", MeshShape::Box, std::make_shared<Material>("Unlit"));
  add("Belt", MeshShape::Box, standard).material().setTextureOffset("_MainTex", {0, 0.3f});
  EXPECT_EQ(build().batches.size(), 4u);
}

TEST_F(DrawListTest, TransparentRenderersComeLastFarToNearOnePerBatch) {
  auto glass = std::make_shared<Material>("Standard", Color{1, 1, 1, 0.5f});
  glass->blend = BlendMode::Transparent;
  add("Near", MeshShape::Box, glass, {0, 0, 0});
  add("Solid", MeshShape::Box, standard, {0, 0, 50});
  add("Far", MeshShape::Box, glass, {0, 0, 20});
  add("Middle", MeshShape::Box, glass, {0, 0, 10});
  const DrawList list = build();
  ASSERT_EQ(list.batches.size(), 4u);
  EXPECT_EQ(list.batches[0].blend, BlendMode::Opaque);
  EXPECT_FALSE(list.batches[1].castShadows);
  std::vector<float> depths;
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(list.batches[i].count, 1u);
    depths.push_back(list.instances[list.batches[i].first].model[3].z);
  }
  EXPECT_EQ(depths, (std::vector<float>{20, 10, 0}));
}

TEST_F(DrawListTest, OnlyActiveEnabledRenderersAreDrawn) {
  add("Shown", MeshShape::Box, standard);
  add("Disabled", MeshShape::Box, standard).setEnabled(false);
  MeshRenderer& hidden = add("Hidden", MeshShape::Box, standard);
  hidden.gameObject().setActive(false);
  MeshRenderer& destroyed = add("Destroyed", MeshShape::Box, standard);
  destroy(destroyed.gameObject());
  world.frame();
  EXPECT_EQ(build().instances.size(), 1u);
  hidden.gameObject().setActive(true);
  EXPECT_EQ(build().instances.size(), 2u);
}

}  // namespace
}  // namespace bh
