// The object's renderer: one handle on whichever renderer an object has, its switch and its
// material, and the own-copy rule for the materials of particle systems made from templates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"

namespace bh {
namespace {

// Checks what one Renderer handle gives a caller, whichever kind of renderer the object carries.
// Each test builds objects in a fresh TestWorld, in code or by reading a JSON template and
// instantiating it, then reads back through the handle. Switching is judged by the scene's
// RenderWorld lists, materials by drawnMaterial(). Reading with drawnMaterial() leaves an asset
// shared, while asking for material() in order to change it gives the renderer its own copy, so
// the order of those calls matters.
class ObjectRenderer : public ::testing::Test {
protected:
  test::TestWorld world;
  RenderWorld& render() { return world.engine().scene().service<RenderWorld>(); }
};

// The base-class lookup must return the very component that the concrete lookup returns, so the
// pointers are compared and not just tested for null.
TEST_F(ObjectRenderer, FindsAnyKindOfRendererAndSwitchesItOutOfTheRenderWorld) {
  GameObject& plane = GameObject::create("Plane");
  plane.addComponent<MeshRenderer>();
  GameObject& sparks = GameObject::create("Sparks");
  sparks.addComponent<ParticleSystem>();

  Renderer* ground = plane.getComponent<Renderer>();
  Renderer* particles = sparks.getComponent<Renderer>();
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(particles, nullptr);
  EXPECT_EQ(ground, plane.getComponent<MeshRenderer>());
  EXPECT_EQ(particles, sparks.getComponent<ParticleSystem>());
  // The two kinds register in separate lists: one object of each kind gives 1 and 1, so the
  // particle system is not counted among the plain renderers as well.
  EXPECT_EQ(render().renderers.size(), 1u);
  EXPECT_EQ(render().particleSystems.size(), 1u);

  // No frame runs between the switch and the checks, so setEnabled has to update the lists at once
  // and not at the next update.
  ground->setEnabled(false);
  particles->setEnabled(false);
  EXPECT_TRUE(render().renderers.empty());
  EXPECT_TRUE(render().particleSystems.empty());
  ground->setEnabled(true);
  EXPECT_EQ(render().renderers.size(), 1u);
}

// The blend comes from two sources, the system's additive flag and its material. Either one can
// make it Additive; with neither, the result is Transparent, even for a material marked Opaque.
TEST_F(ObjectRenderer, AParticleSystemWithoutAMaterialDrawsThePlainDotBlended) {
  ParticleSystem& system = GameObject::create("Smoke").addComponent<ParticleSystem>();
  EXPECT_EQ(system.drawnMaterial().mainTexture(), nullptr);
  EXPECT_EQ(system.drawnBlend(), BlendMode::Transparent);
  system.additive = true;
  EXPECT_EQ(system.drawnBlend(), BlendMode::Additive);
  // The flag has to be off again here, or the next expectation would pass because of it and say
  // nothing about the material.
  system.additive = false;
  system.material().blend = BlendMode::Additive;
  EXPECT_EQ(system.drawnBlend(), BlendMode::Additive) << "the material's blend is honoured";
  system.material().blend = BlendMode::Opaque;
  EXPECT_EQ(system.drawnBlend(), BlendMode::Transparent) << "particles always blend";
}

TEST_F(ObjectRenderer, InstancesOfAParticleTemplateAnimateTheirOwnMaterials) {
  const nlohmann::json file = {
      {"name", "Flipbook"},
      {"components", {{{"type", "ParticleSystem"}, {"fields", {{"material", "materials/effects/sparkle"}}}}}}};
  const Template effect = readTemplate(file, "templates/flipbook.json", &world.assets());
  // The same path is loaded again to get at the shared asset itself; the address comparison below
  // relies on both loads giving one object.
  const Material& sheet = *world.assets().load<Material>("materials/effects/sparkle");

  GameObject& first = instantiate(effect, Vector3(0, 0, 0), identityRotation());
  GameObject& second = instantiate(effect, Vector3(2, 0, 0), identityRotation());
  Renderer& firstRenderer = *first.getComponent<Renderer>();
  Renderer& secondRenderer = *second.getComponent<Renderer>();
  EXPECT_EQ(&firstRenderer.drawnMaterial(), &sheet) << "shared until changed";

  // Two flip-books a frame apart on a 2 × 2 sheet, top row first.
  const Vector2 cells[] = {{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}};
  for (int frame = 0; frame < 4; ++frame) {
    // The first pass makes each instance's copy and later passes go on changing it. The texture
    // offset set by name is read back below as mainTextureOffset.
    firstRenderer.material().setTextureOffset("_MainTex", cells[frame]);
    // The second instance runs one cell ahead and wraps round: at frame 3 it shows cells[(3 + 1) %
    // 4], which is cells[0]. As the two offsets differ in every frame, a material shared by both
    // would fail the checks.
    secondRenderer.material().setTextureOffset("_MainTex", cells[(frame + 1) % 4]);
    EXPECT_EQ(firstRenderer.drawnMaterial().mainTextureOffset, cells[frame]);
    EXPECT_EQ(secondRenderer.drawnMaterial().mainTextureOffset, cells[(frame + 1) % 4]);
  }
  EXPECT_EQ(sheet.mainTextureOffset, Vector2(0, 0)) << "the shared asset is never changed";
  EXPECT_EQ(firstRenderer.drawnMaterial().mainTexture(), sheet.mainTexture()) << "the copy keeps the sheet";

  // A material given on the template's own prototype: every later instance gets a copy of it.
  effect.getComponent<ParticleSystem>()->material().mainTextureScale = {0.5f, 0.5f};
  // Both instances are made after the prototype got its material, as the rule concerns instances
  // made from then on.
  Renderer& third = *instantiate(effect, Vector3(0, 0, 0), identityRotation()).getComponent<Renderer>();
  Renderer& fourth = *instantiate(effect, Vector3(0, 0, 0), identityRotation()).getComponent<Renderer>();
  // This is asked before third.material() is called, so the copy must come from instantiating and
  // not from the first change.
  EXPECT_TRUE(third.hasOwnMaterial());
  EXPECT_EQ(third.drawnMaterial().mainTextureScale, Vector2(0.5f, 0.5f));
  // Only the third instance is changed. The fourth and the prototype must keep offset (0, 0),
  // which shows that the three hold separate materials.
  third.material().mainTextureOffset = {0.5f, 0};
  EXPECT_EQ(fourth.drawnMaterial().mainTextureOffset, Vector2(0, 0));
  EXPECT_EQ(effect.getComponent<ParticleSystem>()->drawnMaterial().mainTextureOffset, Vector2(0, 0));
}

// The values go the whole way from JSON through readTemplate and instantiate to the live
// components. Colours are given both as hex text and as a list of four numbers, so both spellings
// are covered.
TEST_F(ObjectRenderer, TemplateFilesSetEveryFieldOfTrailsAndLines) {
  const nlohmann::json file = {{"name", "Beam"},
                               {"components",
                                {{{"type", "TrailRenderer"},
                                  {"fields",
                                   {{"time", 0.4},
                                    {"startWidth", 0.3},
                                    {"endWidth", 0.1},
                                    {"startColor", "#ff8000ff"},
                                    {"endColor", {1, 1, 0, 0}},
                                    {"minVertexDistance", 0.05},
                                    {"material", "materials/effects/sparkle"},
                                    {"emitting", false}}}},
                                 {{"type", "LineRenderer"},
                                  {"fields",
                                   {{"positions", {{0, 0, 0}, {1, 2, 3}}},
                                    {"useWorldSpace", false},
                                    {"startWidth", 0.2},
                                    {"endWidth", 0.4},
                                    {"startColor", "#00ff00ff"},
                                    {"endColor", "#0000ff80"},
                                    {"material", "materials/effects/sparkle"},
                                    {"loop", true}}}}}}};
  const Template beam = readTemplate(file, "templates/beam.json", &world.assets());
  GameObject& made = instantiate(beam, Vector3(0, 0, 0), identityRotation());
  const Material* sparkle = world.assets().load<Material>("materials/effects/sparkle").get();

  const TrailRenderer& trail = *made.getComponent<TrailRenderer>();
  EXPECT_FLOAT_EQ(trail.time, 0.4f);
  EXPECT_FLOAT_EQ(trail.startWidth, 0.3f);
  EXPECT_FLOAT_EQ(trail.endWidth, 0.1f);
  // The green byte of "#ff8000ff" is 0x80, or 128, so the channel is 128 / 255, about 0.502, and
  // not exactly one half.
  EXPECT_NEAR(trail.startColor.g, 128.0f / 255, 1e-6f);
  EXPECT_EQ(trail.endColor, (Color{1, 1, 0, 0}));
  EXPECT_FLOAT_EQ(trail.minVertexDistance, 0.05f);
  // The address is compared, not the contents: a material named in a template stays the shared
  // asset until somebody changes it.
  EXPECT_EQ(&trail.drawnMaterial(), sparkle);
  EXPECT_FALSE(trail.emitting);

  const LineRenderer& line = *made.getComponent<LineRenderer>();
  EXPECT_EQ(line.positions, (std::vector<Vector3>{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_FALSE(line.useWorldSpace);
  EXPECT_FLOAT_EQ(line.startWidth, 0.2f);
  EXPECT_FLOAT_EQ(line.endWidth, 0.4f);
  EXPECT_EQ(line.startColor, (Color{0, 1, 0, 1}));
  EXPECT_NEAR(line.endColor.a, 128.0f / 255, 1e-6f);
  EXPECT_EQ(&line.drawnMaterial(), sparkle);
  EXPECT_TRUE(line.loop);
  // The object has two renderers, and the base-class lookup gives the trail because the template
  // lists it before the line. Swapping the two components in the JSON would change this result.
  EXPECT_EQ(made.getComponent<Renderer>(), &trail) << "the first renderer on the object";
}

}  // namespace
}  // namespace bh
