// Grouping renderers into instanced batches, without a GPU.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace bh {
namespace {

// Each test fills the world through `add` and `lamp`, builds a list and inspects its batches. A
// batch refers to a run of entries in `instances`, so tests find a renderer again by its position,
// stored in column 3 of the model matrix.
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
  Light& lamp(const Vector3& position, float range, float intensity = 1) {
    GameObject& object = GameObject::create("Lamp");
    object.transform().setPosition(position);
    Light& light = object.addComponent<Light>();
    light.range = range;
    light.intensity = intensity;
    return light;
  }
  // The point lights (by index into the list's) on the first instance at `x`.
  static std::uint32_t lightsAt(const DrawList& list, float x) {
    // The exact float comparison works for values copied unchanged from the literal given to
    // `add`, so each test should use a different x per object. With a single lamp, a result of 1
    // means that it reaches the batch and 0 that it does not.
    for (const Batch& batch : list.batches)
      for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i)
        if (list.instances[i].model[3].x == x) return batch.pointLights;
    ADD_FAILURE() << "nothing drawn at x = " << x;
    return 0;
  }
  DrawList build() {
    DrawList list;
    // The eye sits at z = -10 and no frustum is passed, so nothing is left out for being out of
    // view.
    list.build(world.engine().scene().service<RenderWorld>(), {0, 0, -10});
    return list;
  }
  test::TestWorld world;
  std::shared_ptr<const Material> standard = std::make_shared<Material>("Standard");
};

TEST_F(DrawListTest, ManyObjectsOfOneMeshAndMaterialAreOneBatchEvenWithTheirOwnColours) {
  for (int i = 0; i < 1000; ++i) {
    MeshRenderer& renderer = add("Box", MeshShape::Box, standard, {static_cast<float>(i), 0, 0});
    // `material()` gives this renderer its own copy to change, while the others go on sharing
    // `standard`. The colour travels with the instance, so it does not split the batch.
    if (i % 3 == 0) renderer.material().setColor({0, 0.8f, 0.5f, 1});
  }
  const DrawList list = build();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].count, 1000u);
  ASSERT_EQ(list.instances.size(), 1000u);
  int green = 0;
  for (auto& instance : list.instances) green += instance.color == Vector4(0, 0.8f, 0.5f, 1);
  // The multiples of 3 from 0 to 999 number 333 + 1 = 334. A larger count would mean that the
  // colour had leaked into the shared material.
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
  // The solid box is the farthest of all and is added between the glass ones, so it comes first
  // because it is opaque and not because of its depth or its place in the scene.
  add("Solid", MeshShape::Box, standard, {0, 0, 50});
  add("Far", MeshShape::Box, glass, {0, 0, 20});
  add("Middle", MeshShape::Box, glass, {0, 0, 10});
  const DrawList list = build();
  ASSERT_EQ(list.batches.size(), 4u);
  EXPECT_EQ(list.batches[0].blend, BlendMode::Opaque);
  EXPECT_FALSE(list.batches[1].castShadows);
  std::vector<float> depths;
  for (std::size_t i = 1; i < 4; ++i) {
    // The three glass boxes share mesh and material and could be merged, but blending depends on
    // the drawing order, so each has its own batch. Seen from z = -10 they are 30, 20 and 10 away.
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
  // The list is built after a full frame, so this says nothing about a renderer destroyed earlier
  // in the same frame.
  world.frame();
  EXPECT_EQ(build().instances.size(), 1u);
  hidden.gameObject().setActive(true);
  // Reactivating the object brings back "Hidden" without adding it again, while "Disabled" stays
  // out.
  EXPECT_EQ(build().instances.size(), 2u);
}

TEST_F(DrawListTest, RenderersAreGroupedByThePointLightsThatReachThem) {
  lamp({0, 0, 0}, 5);
  add("Near", MeshShape::Box, standard, {3, 0, 0});
  add("Touching", MeshShape::Box, standard, {5.6f, 0, 0});  // half a diagonal reaches 0.87 towards it
  // Even with the half diagonal, 7 - 0.87 = 6.13 is beyond the range of 5, whereas 5.6 - 0.87 =
  // 4.73 is within it.
  add("Far", MeshShape::Box, standard, {7, 0, 0});
  add("Unlit", MeshShape::Box, std::make_shared<Material>("Unlit"), {1, 0, 0});
  // The centre is 30 away from a lamp that reaches 5, so a test on the centre alone would leave
  // the ground unlit; its scaled extent has to count.
  MeshRenderer& ground = add("Ground", MeshShape::Plane, standard, {30, 0, 0});
  ground.transform().setLocalScale({6, 1, 6});  // its near edge runs past the lamp
  const DrawList list = build();
  ASSERT_EQ(list.pointLights.size(), 1u);
  EXPECT_EQ(lightsAt(list, 3), 1u);
  EXPECT_EQ(lightsAt(list, 5.6f), 1u);
  EXPECT_EQ(lightsAt(list, 7), 0u);
  EXPECT_EQ(lightsAt(list, 1), 0u) << "unlit takes no light";
  EXPECT_EQ(lightsAt(list, 30), 1u);
  // The four are the lit boxes at 3 and 5.6, the unreached box at 7, the "Unlit" box and the
  // plane.
  EXPECT_EQ(list.batches.size(), 4u);
}

TEST_F(DrawListTest, TheBrightestPointLightsNearTheEyeAreKept) {
  // The lamps share the eye's y and z, so lamp i is exactly 10 × i away and all are equally
  // bright. The bound of 80 below goes with the maximum: with eight kept, they stand at 0 to 70,
  // and the two dropped at 80 and 90. Another maximum needs another bound.
  for (int i = 0; i < maximumPointLights + 2; ++i) lamp({static_cast<float>(i) * 10, 0, -10}, 3);
  // This lamp is disabled and has no intensity; if it took a place, its x of 500 would fail the
  // check below.
  lamp({500, 0, 0}, 3, 0).setEnabled(false);
  const DrawList list = build();
  ASSERT_EQ(list.pointLights.size(), static_cast<std::size_t>(maximumPointLights));
  for (const Light* light : list.pointLights) EXPECT_LT(light->transform().position().x, 80);
}

TEST_F(DrawListTest, TheViewLeavesOutWhatItCannotSee) {
  add("Ahead", MeshShape::Box, standard, {0, 0, 0});
  add("Behind", MeshShape::Box, standard, {0, 0, -20});
  // With a 90 degree view, half the width equals the depth. The box spans x 10 to 11 and its back
  // face is at depth 10.5, so its corner at x = 10 is inside although its centre is not. The box
  // at 13 starts at 12.5 and stays outside.
  add("Edge", MeshShape::Box, standard, {10.5f, 0, 0});  // its corner reaches into view
  add("Aside", MeshShape::Box, standard, {13, 0, 0});
  // From z = −10 looking along +Z (the view's mirror keeps x as it is in the test).
  const Frustum view(glm::perspective(glm::radians(90.0f), 1.0f, 0.3f, 100.0f) *
                     glm::lookAt(Vector3(0, 0, -10), Vector3(0, 0, 0), Vector3(0, 1, 0)));
  DrawList list;
  list.build(world.engine().scene().service<RenderWorld>(), {0, 0, -10}, &view);
  std::vector<float> drawn;
  for (const InstanceData& instance : list.instances) drawn.push_back(instance.model[3].x);
  // The order of instances is not part of what is tested here, so the positions are sorted before
  // comparing.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<float>{0, 10.5f}));
}

TEST_F(DrawListTest, CastersAreOpaqueShadowCastersWhoseShadowCanBeSeenBatchedByMeshAlone) {
  lamp({0, 0, 0}, 5);
  add("Plain", MeshShape::Box, standard, {1, 0, 0});
  add("Coloured", MeshShape::Box, std::make_shared<Material>("Standard", Color{1, 0, 0, 1}), {2, 0, 0});
  add("Belt", MeshShape::Box, standard, {3, 0, 0}).material().setTextureOffset("_MainTex", {0, 0.3f});
  add("Ball", MeshShape::Sphere, standard, {4, 0, 0});
  add("Lamp shade", MeshShape::Box, standard, {5, 0, 0}).castShadows = false;
  auto glass = std::make_shared<Material>("Standard", Color{1, 1, 1, 0.5f});
  glass->blend = BlendMode::Transparent;
  add("Glass", MeshShape::Box, glass, {6, 0, 0});
  add("Outside the sun's box", MeshShape::Box, standard, {40, 0, 0});
  // The view is x < 10; the sun shines towards −x.
  add("Casting into view", MeshShape::Box, standard, {15, 0, 0});
  add("Casting away", MeshShape::Box, standard, {-15, 0, 0});
  // With no view matrix, these are plain boxes around the origin: the sun's reaches 20 each way
  // and the camera's 10. An object at 15 is therefore in the first but not in the second.
  const Frustum light(glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, -20.0f, 20.0f));
  const Frustum view(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f));
  DrawList list;
  list.buildCasters(world.engine().scene().service<RenderWorld>(), {0, 0, -10}, light, view, {-1, 0, 0});
  // Colour, texture offset and the lamp's reach do not split casters: the boxes at 1, 2, 3 and 15
  // share one batch, and the ball has the other.
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].mesh, MeshShape::Box);
  EXPECT_EQ(list.batches[1].mesh, MeshShape::Sphere);
  std::vector<float> xs;
  for (const InstanceData& instance : list.instances) xs.push_back(instance.model[3].x);
  std::sort(xs.begin(), xs.end());
  // Left out are the shade at 5 with its shadow switched off, the glass at 6, the box at 40 beyond
  // the sun's box, and the one at -15, whose shadow moves farther from the view. The box at 15
  // stays because its shadow crosses the view.
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 15}));
}

}  // namespace
}  // namespace bh
