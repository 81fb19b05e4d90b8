// The game's own effect templates in the viewer scene: each one plays without an error line and
// ends on time, and together they use every effect behaviour.
#include <gtest/gtest.h>

#include <set>

#include "EffectsFixture.h"
#include "effects/EFX_AnimationUV.h"
#include "effects/EFX_AnimationUV2.h"
#include "effects/EFX_Camera.h"
#include "effects/EFX_Explosion.h"
#include "effects/EFX_ExplosionObject.h"
#include "effects/EFX_ParticleSetting.h"
#include "effects/EFX_Randommove.h"
#include "effects/EFX_Randomrotation.h"
#include "effects/EFX_Slash.h"
#include "effects/EFX_Spawner.h"
#include "effects/EFX_Wind.h"
#include "effects/EFX_tailspawner.h"
#include "effects/EFX_tailtransformer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace bh::effects {
namespace {

class EffectTemplatesTest : public test::EffectsFixture {
protected:
  EffectTemplatesTest() {
    EXPECT_TRUE(world.scenes().loadNow("effects/Viewer")) << testing::PrintToString(world.log().errors());
    world.frame(frameTime);
  }
  static EFX_Camera& viewer() { return *findObjectsOfType<EFX_Camera>().at(0); }

  // The effect behaviours alive in the scene now, by name.
  static void noteBehaviours(std::set<std::string>& seen) {
    auto note = [&seen]<class T>(const char* name) {
      if (!findObjectsOfType<T>().empty()) seen.insert(name);
    };
    note.operator()<EFX_AnimationUV>("EFX_AnimationUV");
    note.operator()<EFX_AnimationUV2>("EFX_AnimationUV2");
    note.operator()<EFX_Explosion>("EFX_Explosion");
    note.operator()<EFX_ExplosionObject>("EFX_ExplosionObject");
    note.operator()<EFX_ParticleSetting>("EFX_ParticleSetting");
    note.operator()<EFX_Randommove>("EFX_Randommove");
    note.operator()<EFX_Randomrotation>("EFX_Randomrotation");
    note.operator()<EFX_Slash>("EFX_Slash");
    note.operator()<EFX_Spawner>("EFX_Spawner");
    note.operator()<EFX_tailspawner>("EFX_tailspawner");
    note.operator()<EFX_tailtransformer>("EFX_tailtransformer");
    note.operator()<EFX_Wind>("EFX_Wind");
    note.operator()<EFX_Camera>("EFX_Camera");
  }
};

TEST_F(EffectTemplatesTest, EveryEffectPlaysWithoutErrorsAndEndsWithinItsLifeTime) {
  EFX_Camera& camera = viewer();
  ASSERT_GE(camera.particleSpanwner.size(), 12u);
  std::set<std::string> seen;
  for (std::size_t index = 0; index < camera.particleSpanwner.size(); ++index) {
    camera.indexSpawn = static_cast<std::int32_t>(index);
    const std::string name = camera.currentName();
    SCOPED_TRACE(name);
    const auto* setting = camera.particleSpanwner[index]->getComponent<EFX_ParticleSetting>();
    ASSERT_NE(setting, nullptr) << "every effect ends through its EFX_ParticleSetting";
    Ref<GameObject> effect = camera.spawn({0, 0, 0});
    ASSERT_TRUE(effect);
    const int lifeFrames = static_cast<int>(setting->LifeTime / frameTime) + 3;
    for (int frame = 0; frame < lifeFrames; ++frame) {
      world.frame(frameTime);
      noteBehaviours(seen);
    }
    EXPECT_FALSE(effect);
    EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
    world.log().clear();
  }
  EXPECT_EQ(seen.size(), 13u) << testing::PrintToString(seen);
  // What the effects left behind (pieces, copies, the fireball's smoke) goes within a few seconds.
  seconds(4);
  for (const char* piece : {"DebrisPiece", "Leaf", "Ember", "Wisp", "TrailHead", "SparkBurst", "SmokePuff"})
    EXPECT_TRUE(roots(piece).empty()) << piece;
}

TEST_F(EffectTemplatesTest, TheBlastPushesTheViewersBodiesAndDebrisFliesOnLayerTwo) {
  EFX_Camera& camera = viewer();
  const GameObject* crate = GameObject::find("Crate1");
  ASSERT_NE(crate, nullptr);
  const Vector3 start = crate->transform().position();
  for (const char* effect : {"Blast", "DebrisShower"}) {
    for (std::size_t index = 0; index < camera.particleSpanwner.size(); ++index)
      if (camera.particleSpanwner[index]->root.name == effect) camera.indexSpawn = static_cast<std::int32_t>(index);
    ASSERT_EQ(camera.currentName(), effect);
    camera.spawn({2, 0, 1});
  }
  world.frame(frameTime);
  const std::vector<GameObject*> pieces = roots("DebrisPiece");
  ASSERT_FALSE(pieces.empty());
  for (const GameObject* piece : pieces) EXPECT_EQ(piece->layer(), 2);
  seconds(0.3f);
  EXPECT_GT(glm::length(crate->transform().position() - start), 0.3f);
}

// The viewer turns about the world's vertical, carrying its camera round the scene: the view keeps its
// pitch and level horizon however far it has turned (a camera turning about its own tilted up would
// end up looking at the sky).
TEST_F(EffectTemplatesTest, TheViewersCameraCirclesTheSceneKeepingItsPitchAndHorizon) {
  const GameObject* eye = GameObject::find("Main Camera");
  ASSERT_NE(eye, nullptr);
  const Vector3 forward = eye->transform().forward();
  seconds(20);
  const Vector3 turned = eye->transform().forward();
  EXPECT_NEAR(turned.y, forward.y, 1e-3f);
  EXPECT_NEAR(eye->transform().right().y, 0, 1e-3f);
  EXPECT_LT(glm::dot(glm::vec2(turned.x, turned.z), glm::vec2(forward.x, forward.z)),
            0.99f * glm::dot(glm::vec2(forward.x, forward.z), glm::vec2(forward.x, forward.z)));
  // It still looks at the middle of the ground.
  const std::optional<RaycastHit> hit = Physics::raycast(eye->transform().position(), turned, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Plane");
}

}  // namespace
}  // namespace bh::effects
