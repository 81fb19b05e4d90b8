// The camera's shake (its length, a shake replacing another, the exact way back), the rain switch
// and the editor's camera marker, through frames.
#include <gtest/gtest.h>

#include <cmath>

#include "PresentationFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "play/Game.h"
#include "presentation/CameraEffectScript.h"
#include "presentation/CameraRef.h"
#include "presentation/CameraShake.h"

namespace bh {
namespace {

using presentation::CameraEffectScript;
using presentation::CameraRef;
using presentation::CameraShake;

constexpr float frameTime = 1.0f / 60;

class CameraShakeTest : public test::PresentationFixture {
protected:
  // A camera turned away from the axes, past its first frame.
  CameraShakeTest() {
    GameObject& camera = GameObject::create("Main Camera");
    camera.transform().setLocalEulerAngles({20, -35, 3});
    start = camera.transform().localRotation();
    shaker = &camera.addComponent<CameraShake>();
    world.frame(frameTime);
  }
  Quaternion rotation() const { return shaker->transform().localRotation(); }
  // Frames until the camera is back at rest, counting those in which it turned.
  int framesTurning() {
    int turning = 0;
    for (int i = 0; i < 120 && !shaker->bReset; ++i) {
      const Quaternion before = rotation();
      world.frame(frameTime);
      if (rotation() != before) ++turning;
    }
    return turning;
  }

  Quaternion start;
  CameraShake* shaker = nullptr;
};

// Its end time is the start itself, so its first frame is already the restoring one.
TEST_F(CameraShakeTest, ItRemembersTheCameraAtRestAndItsFirstFrameLeavesItThere) {
  EXPECT_EQ(shaker->defaultRotation, start);
  EXPECT_TRUE(shaker->bReset);
  EXPECT_EQ(shaker->shakeDuration, 0);
  EXPECT_EQ(rotation(), start);
}

TEST_F(CameraShakeTest, AMissileShakeTurnsForItsTimeAndAFrameThenPutsTheCameraBackExactly) {
  world.frame(frameTime);
  shaker->shakeCamera(0.15f, 0.5f + 0.02f * 10);
  EXPECT_FLOAT_EQ(shaker->shakeDuration, Time::time() + 0.15f + frameTime);
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.7f);
  EXPECT_FALSE(shaker->bReset);
  // Turned meanwhile by something else too: the way back undoes that as well.
  world.frame(frameTime);
  EXPECT_NE(rotation(), start);
  shaker->transform().rotate({0, 40, 0});
  const int turned = framesTurning();
  // 0.15 s and one frame of 1/60 s are ten frames; the first is counted above, the restore is one more.
  EXPECT_GE(turned, 9);
  EXPECT_LE(turned, 11);
  EXPECT_EQ(rotation(), start);
  EXPECT_EQ(shaker->shakeDuration, 0);
  world.frame(frameTime);
  EXPECT_EQ(rotation(), start);
}

TEST_F(CameraShakeTest, EachFrameOfAShakeTurnsByAtMostItsAmountOnEachAxis) {
  shaker->shakeCamera(1, 0.5f);
  for (int i = 0; i < 30; ++i) {
    const Vector3 before = shaker->transform().eulerAngles();
    world.frame(frameTime);
    const Vector3 turn = shaker->transform().eulerAngles() - before;
    // Euler angles read in [0, 360): a turn across 0 reads as nearly 360.
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_LE(std::abs(std::remainder(turn[axis], 360.0f)), 0.5f + 1e-3f) << "frame " << i;
  }
}

TEST_F(CameraShakeTest, ATapShakeDuringAMissileShakeReplacesItsEndAndAmount) {
  shaker->shakeCamera(0.15f, 0.7f);
  test::PresentationFixture::seconds(0.1f);
  const float tapTime = Time::time();
  shaker->shakeCamera(0.35f, 0.5f);
  EXPECT_FLOAT_EQ(shaker->shakeDuration, tapTime + 0.35f + frameTime);
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.5f);
  test::PresentationFixture::seconds(0.3f);  // past where the missile's shake would have ended
  EXPECT_FALSE(shaker->bReset);
  test::PresentationFixture::seconds(0.1f);
  EXPECT_TRUE(shaker->bReset);
  EXPECT_EQ(rotation(), start);
}

TEST_F(CameraShakeTest, AShakeOfNothingLeavesTheCameraStill) {
  shaker->shakeCamera(0.35f, 0);
  for (int i = 0; i < 30; ++i) {
    world.frame(frameTime);
    ASSERT_EQ(rotation(), start) << "frame " << i;
  }
  EXPECT_TRUE(shaker->bReset);
}

class CameraEffectScriptTest : public test::PresentationFixture {
protected:
  CameraEffectScriptTest() {
    rain = &GameObject::create("Rain");
    effects = &GameObject::create("Main Camera").addComponent<CameraEffectScript>();
    effects->rainParticle = rain;
  }
  // The level controller, asked about the rain; inactive so that it does not set the level up.
  void addGame() {
    GameObject& holder = GameObject::create("Game");
    holder.setActive(false);
    play::Game::ins = &holder.addComponent<play::Game>();
  }

  GameObject* rain = nullptr;
  CameraEffectScript* effects = nullptr;
};

TEST_F(CameraEffectScriptTest, TheRainIsOffFromTheFirstFrameAndStaysOffOnceTheLevelIsAsked) {
  addGame();
  EXPECT_TRUE(rain->activeSelf());
  world.frame(frameTime);
  EXPECT_FALSE(rain->activeSelf());
  // Switched on by hand: the level's setting, applied a quarter second in, turns it off again.
  rain->setActive(true);
  seconds(0.2f);
  EXPECT_TRUE(rain->activeSelf());
  seconds(0.1f);
  EXPECT_FALSE(rain->activeSelf());
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(CameraEffectScriptTest, WithoutALevelControllerTheRainStaysOffAndTheLogSaysWhy) {
  seconds(0.5f);
  EXPECT_FALSE(rain->activeSelf());
  EXPECT_TRUE(world.log().contains("MissingObject in CameraEffectScript"));
}

class CameraRefTest : public test::PresentationFixture {};

TEST_F(CameraRefTest, ItsObjectIsGoneOnceTheSceneRuns) {
  GameObject& marker = GameObject::create("CameraRef");
  marker.addComponent<CameraRef>();
  Ref<GameObject> gone = &marker;
  Ref<GameObject> child = &GameObject::create("Lens");
  child->transform().setParent(&marker.transform());
  Ref<GameObject> other = &GameObject::create("Main Camera");
  world.frame(frameTime);
  EXPECT_FALSE(gone);
  EXPECT_FALSE(child);
  EXPECT_TRUE(other);
}

}  // namespace
}  // namespace bh
