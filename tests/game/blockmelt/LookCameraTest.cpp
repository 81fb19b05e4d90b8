// The free-look camera: it turns only while the secondary button is held, its pitch stops short
// of straight up and down, and U lifts it.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "blockmelt/LookCamera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace bh {
namespace {

class LookCameraTest : public ::testing::Test {
protected:
  LookCameraTest() {
    GameObject& object = GameObject::create("Main Camera");
    body = &object.addComponent<Rigidbody>();
    body->setUseGravity(false);
    look = &object.addComponent<blockmelt::LookCamera>();
    world.frame();
  }
  // One frame of the game's input as given, then the camera's Update on it.
  void move(Vector2 mouseDelta, bool secondaryHeld, bool keyU = false) {
    RawInput raw;
    raw.mouseDelta = mouseDelta;
    raw.mouseHeld[1] = secondaryHeld;
    if (keyU) raw.keysHeld.insert("U");
    world.engine().findSystem<InputSystem>()->state().update(raw);
    look->Update();
  }
  Transform& turned() { return look->transform(); }

  test::TestWorld world;
  Rigidbody* body = nullptr;
  blockmelt::LookCamera* look = nullptr;
};

TEST_F(LookCameraTest, ItsBodyIsKeptFromTurningIt) { EXPECT_TRUE(body->freezeRotation()); }

TEST_F(LookCameraTest, ThePointerTurnsItOnlyWhileTheSecondaryButtonIsHeld) {
  move({100, 0}, false);
  EXPECT_EQ(turned().localRotation(), identityRotation());
  // "Mouse X" is the motion in pixels × 0.1, then × the sensitivity of 5.
  move({20, 0}, true);
  EXPECT_NEAR(turned().localEulerAngles().y, 10, 1e-3f);
  move({20, 10}, true);
  EXPECT_NEAR(turned().localEulerAngles().y, 20, 1e-3f);
  EXPECT_NEAR(look->rotY, 5, 1e-5f);
  EXPECT_NEAR(turned().localEulerAngles().x, 360 - 5, 1e-3f) << "a positive pitch looks up";
}

TEST_F(LookCameraTest, ThePitchStopsAtEightyNineAndAHalfDegrees) {
  struct Sweep {
    float delta;
    float pitch;
  };
  for (const Sweep sweep : {Sweep{300, 89.5f}, Sweep{-300, -89.5f}}) {
    for (int frame = 0; frame < 4; ++frame) move({0, sweep.delta}, true);
    EXPECT_FLOAT_EQ(look->rotY, sweep.pitch);
    const Vector3 forward = turned().forward();
    EXPECT_NEAR(glm::degrees(std::asin(forward.y)), sweep.pitch, 1e-2f) << "the view itself stops there";
  }
  move({0, 1}, true);
  EXPECT_FLOAT_EQ(look->rotY, -89);
}

TEST_F(LookCameraTest, HoldingULiftsItFarAboveTheScene) {
  turned().setLocalPosition({1, 2, 3});
  move({0, 0}, false, true);
  EXPECT_EQ(turned().localPosition(), Vector3(0, 3500, 0));
}

}  // namespace
}  // namespace bh
