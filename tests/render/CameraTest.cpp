// Camera conversions, headless: screen and world round-trip, and the drawing matrices agree.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ShadowFit.h"

namespace bh {
namespace {

// The camera is moved off the origin and turned about two axes, so a conversion that mixes up axes
// or forgets the position cannot pass by symmetry.
class CameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The tests repeat these numbers as literals: 540 and 960 are the far edges, 270 and 480 the
    // centre.
    Screen::setSize(540, 960);
    GameObject& object = GameObject::create("Main Camera");
    object.setTag("MainCamera");
    object.transform().setPosition({1, 4, -9});
    object.transform().setEulerAngles({20, -15, 0});
    camera = &object.addComponent<Camera>();
  }
  // The screen size is static and outlives the test, so another size is put back for the tests
  // that follow.
  void TearDown() override { Screen::setSize(1080, 1920); }
  test::TestWorld world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, MainIsTheTaggedCamera) {
  // The second camera has no tag, so neither creation order nor the mere presence of a camera may
  // decide.
  GameObject::create("Other").addComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraTest, ScreenToWorldAndBackRoundTrips) {
  const Vector3 screens[] = {{0, 0, 1}, {540, 960, 30}, {270, 480, 5}, {12.5f, 900, 0.3f}, {400, 100, 250}};
  for (const Vector3& screen : screens) {
    const Vector3 back = camera->worldToScreenPoint(camera->screenToWorldPoint(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    // The depth tolerance grows with the depth, since float precision is relative: 0.25 at depth
    // 250, but 0.0003 at depth 0.3.
    EXPECT_NEAR(back.z, screen.z, 1e-3f * screen.z);
  }
}

TEST_F(CameraTest, DepthIsTheDistanceAlongTheViewingAxis) {
  const Vector3 corner = camera->screenToWorldPoint({0, 0, 10});
  // A corner point lies farther than 10 from the camera in a straight line; its projection on the
  // forward axis is what must equal 10.
  EXPECT_NEAR(glm::dot(corner - camera->transform().position(), camera->transform().forward()), 10, 1e-4f);
  const Ray centre = camera->screenPointToRay({270, 480, 0});
  EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1, 1e-5f);
}

TEST_F(CameraTest, ClipSpaceAgreesWithTheScreenConversion) {
  const Vector3 points[] = {{0, 0, 5}, {3, 1, 12}, {-4, 6, 40}};
  for (const Vector3& point : points) {
    const Vector4 clip = camera->viewProjectionMatrix() * Vector4(point, 1);
    const Vector3 screen = camera->worldToScreenPoint(point);
    // Dividing by w gives a range of -1 to 1, which is mapped to pixels: 0 becomes (0 + 1) / 2 ×
    // 540 = 270.
    EXPECT_NEAR((clip.x / clip.w + 1) / 2 * 540, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w + 1) / 2 * 960, screen.y, 1e-2f);
    EXPECT_GT(clip.w, 0) << "in front of the camera";
    EXPECT_LT(std::abs(clip.z / clip.w), 1.0f) << "between the clip planes";
  }
}

TEST_F(CameraTest, TheShadowMapCoversWhatTheCameraSeesNearby) {
  const Vector3 sunward = glm::normalize(Vector3(0.3f, -0.8f, 0.5f));
  const Matrix4 shadow = fitDirectionalShadow(*camera, sunward, 40, 1024);
  // The depths run from 1 to 39, inside the distance of 40 passed above, and include opposite
  // corners, where a fit that is too tight would fail first.
  const Vector3 screens[] = {{0, 0, 1}, {540, 960, 39}, {0, 960, 20}, {540, 0, 39}, {270, 480, 10}};
  for (const Vector3& screen : screens) {
    const Vector4 clip = shadow * Vector4(camera->screenToWorldPoint(screen), 1);
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(clip[axis] / clip.w), 1.0f) << "axis " << axis;
  }
  // A caster well above the view, between it and the sun, still lands in the map.
  const Vector3 above = camera->screenToWorldPoint({270, 480, 20}) - sunward * 30.0f;
  const Vector4 clip = shadow * Vector4(above, 1);
  EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);
}

}  // namespace
}  // namespace bh
