// An effect object's life: its placement, its end (what it leaves behind, removed at the end of
// that frame) and its fading light.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/EFX_ParticleSetting.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"

namespace bh::effects {
namespace {

// Looks at the effect late in every frame, after every Update.
class LateWatch final : public Behaviour {
public:
  Ref<GameObject> watched;
  // Counts the frames in which the object is marked for removal but still exists.
  int framesSeenEnding = 0;
  void LateUpdate() override {
    // The reference turns false once the object is gone, so it has to be tested before the object
    // is asked anything.
    if (watched && watched->destroyRequested()) ++framesSeenEnding;
  }
};

class ParticleSettingTest : public test::EffectsFixture {};

TEST_F(ParticleSettingTest, BeforeItsFirstFrameAnEffectMovesByItsOffsetAndMayTurn) {
  EFX_ParticleSetting& plain = make<EFX_ParticleSetting>("Plain", {1, 0, 1});
  plain.PositionOffset = {0, 2, -1};
  EFX_ParticleSetting& turned = make<EFX_ParticleSetting>("Turned");
  turned.RandomRotation = true;
  world.frame(frameTime);
  // The offset is added to the place the object was made at: (1, 0, 1) + (0, 2, -1) = (1, 2, 0).
  EXPECT_EQ(plain.transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(plain.transform().rotation(), identityRotation());
  // The effect notes the time of its first frame, not of its creation.
  EXPECT_EQ(plain.timetemp, Time::time());
  EXPECT_LT(std::abs(glm::dot(turned.transform().rotation(), identityRotation())), 0.999f);
  world.frame(frameTime);
  EXPECT_EQ(plain.transform().position(), Vector3(1, 2, 0)) << "once";
}

TEST_F(ParticleSettingTest, AtItsEndAnEffectLeavesItsEndObjectAndGoesAtTheEndOfThatFrame) {
  EFX_ParticleSetting& effect = make<EFX_ParticleSetting>("Effect", {3, 1, 0});
  effect.LifeTime = 0.5f;
  effect.SpawnEnd = prefab("ending");
  // A turn of its own lets the test see that the end object takes over the rotation as well as the
  // position.
  effect.transform().setEulerAngles({0, 30, 0});
  Ref<GameObject> object = &effect.gameObject();
  LateWatch& watch = make<LateWatch>("Watch");
  watch.watched = object;

  // Runs 27 of the 30 frames that make up the 0.5 s LifeTime, so the effect must still be there.
  seconds(0.45f);
  ASSERT_TRUE(object);
  EXPECT_TRUE(roots("Ending").empty());
  int frames = 0;
  // Counts the frames until the object is gone; the limit of 10 keeps the test from hanging if it
  // never goes. At least 3 are needed, as 27 + 3 = 30 frames make 0.5 s.
  while (object && frames < 10) {
    world.frame(frameTime);
    ++frames;
  }
  EXPECT_GE(frames, 3) << "not before its LifeTime";
  EXPECT_FALSE(object);
  EXPECT_EQ(watch.framesSeenEnding, 1) << "still there, marked, after the frame's updates";
  const std::vector<GameObject*> endings = roots("Ending");
  ASSERT_EQ(endings.size(), 1u);
  EXPECT_EQ(endings[0]->transform().position(), Vector3(3, 1, 0));
  EXPECT_GT(std::abs(glm::dot(endings[0]->transform().rotation(), fromEuler({0, 30, 0}))), 0.9999f);
  // Keeps running after the effect has gone, so a second end object would have time to appear.
  seconds(0.5f);
  EXPECT_EQ(roots("Ending").size(), 1u) << "made once";

  EFX_ParticleSetting& bare = make<EFX_ParticleSetting>("Bare");
  bare.LifeTime = 0.1f;
  Ref<GameObject> bareObject = &bare.gameObject();
  seconds(0.2f);
  EXPECT_FALSE(bareObject) << "without an end object it just goes";
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(ParticleSettingTest, ALightOnTheEffectFadesByHalfASecondByDefaultAndStopsAtDark) {
  EFX_ParticleSetting& effect = make<EFX_ParticleSetting>("Glow");
  // Far longer than the three seconds tested, so the effect does not end while its light is being
  // watched.
  effect.LifeTime = 10;
  Light& light = effect.gameObject().addComponent<Light>();
  light.intensity = 1.2f;
  EFX_ParticleSetting& brightening = make<EFX_ParticleSetting>("Brightening");
  brightening.LifeTime = 10;
  // Despite its name this is a signed amount added per second, not a factor: multiplying would
  // leave a light that starts at 0 dark.
  brightening.LightIntensityMult = 2;
  Light& rising = brightening.gameObject().addComponent<Light>();
  rising.intensity = 0;
  world.frame(frameTime);
  seconds(1);
  // After 61 frames the default rate of -0.5 a second has taken off about 0.508, leaving about
  // 0.692.
  EXPECT_NEAR(light.intensity, 1.2f - 0.5f * (1 + frameTime), 1e-3);
  EXPECT_NEAR(rising.intensity, 2 * (1 + frameTime), 1e-3);
  seconds(2);
  // From 1.2 the light needs 2.4 s to go out and about 3 s have passed. The exact 0 shows that the
  // intensity is held there and does not turn negative.
  EXPECT_EQ(light.intensity, 0);
}

}  // namespace
}  // namespace bh::effects
