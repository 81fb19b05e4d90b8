// The viewer's camera through real input: its buttons (where they are, wrapping both ways, the
// ground switch, show time), a press on the ground and its spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EffectsFixture.h"
#include "effects/EFX_Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace bh::effects {
namespace {

class ViewerCameraTest : public test::EffectsFixture {
protected:
  ViewerCameraTest() {
    // A ground plane 50 wide with its top at y = 0, and a camera 10 above it looking straight down.
    GameObject& plane = GameObject::create("Plane");
    plane.setTag("ground");
    plane.transform().setPosition({0, -0.5f, 0});
    plane.transform().setLocalScale({50, 1, 50});
    plane.addComponent<MeshRenderer>();
    plane.addComponent<BoxCollider>();
    ground = plane.getComponent<MeshRenderer>();
    GameObject& eye = GameObject::create("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 10, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    eye.addComponent<Camera>();
    viewer = &eye.addComponent<EFX_Camera>();
    viewer->particleSpanwner = {prefab("flare"), prefab("puff"), prefab("ember")};
    world.frame(frameTime);
  }
  // A click at a GUI point (pixels from the top left), seen in the frames that follow.
  void click(float x, float y) {
    world.input().tap({x, 1920 - y});
    world.frame(frameTime);
    world.frame(frameTime);
  }
  static std::vector<GameObject*> effects() {
    std::vector<GameObject*> all;
    for (const char* name : {"Flare", "Puff", "Ember"})
      for (GameObject* object : roots(name)) all.push_back(object);
    return all;
  }
  void clickPrev() { click(85, 25); }
  void clickNext() { click(245, 25); }

  MeshRenderer* ground = nullptr;
  EFX_Camera* viewer = nullptr;
};

TEST_F(ViewerCameraTest, PrevAndNextStepThroughTheListWrappingBothWays) {
  EXPECT_EQ(viewer->currentName(), "Flare");
  clickPrev();
  EXPECT_EQ(viewer->indexSpawn, 2) << "before the first is the last";
  EXPECT_EQ(viewer->currentName(), "Ember");
  clickNext();
  EXPECT_EQ(viewer->indexSpawn, 0) << "after the last is the first";
  clickNext();
  EXPECT_EQ(viewer->currentName(), "Puff");
  // Just beside the buttons: their rectangles are 150 × 30 at x 10 and 170.
  click(5, 25);
  click(165, 25);
  click(85, 45);
  EXPECT_EQ(viewer->indexSpawn, 1);
}

TEST_F(ViewerCameraTest, TheGroundButtonSwitchesThePlanesRendererAndShowTimeSpawnsEvery0_7Seconds) {
  click(410, 25);
  EXPECT_FALSE(ground->enabled());
  click(410, 25);
  EXPECT_TRUE(ground->enabled());

  viewer->indexSpawn = 1;  // Puff: no offset
  click(540, 25);
  ASSERT_TRUE(viewer->epictime);
  // A click on a button also reaches the ground behind it; those effects are not show time's.
  const std::vector<GameObject*> before = effects();
  seconds(2.2f);
  std::vector<GameObject*> made;
  for (GameObject* object : effects())
    if (std::find(before.begin(), before.end(), object) == before.end()) made.push_back(object);
  EXPECT_EQ(made.size(), 3u);
  for (GameObject* object : made) {
    const Vector3 at = object->transform().position();
    EXPECT_EQ(at.x, std::round(at.x));
    EXPECT_GE(at.x, -10);
    EXPECT_LT(at.x, 10);
    EXPECT_EQ(at.y, std::round(at.y)) << "on the ground, or a flare's offset above it";
    EXPECT_EQ(object->transform().rotation(), identityRotation());
  }
  click(540, 25);
  EXPECT_FALSE(viewer->epictime);
  const std::size_t stopped = effects().size();
  seconds(1.5f);
  EXPECT_EQ(effects().size(), stopped);
}

TEST_F(ViewerCameraTest, APressOnTheGroundSpawnsTheCurrentEffectAtTheHitPointRaisedByItsOffset) {
  world.input().tap({540, 960});
  world.frame(frameTime);
  const std::vector<GameObject*> flares = roots("Flare");
  ASSERT_EQ(flares.size(), 1u);
  const Vector3 at = flares[0]->transform().position();
  EXPECT_NEAR(at.y, 1, 1e-4) << "the ground's top plus the template's offset";
  EXPECT_NEAR(at.x, 0, 0.05f);
  EXPECT_NEAR(at.z, 0, 0.05f);
  EXPECT_EQ(flares[0]->transform().rotation(), identityRotation());
  world.frame(frameTime);
  EXPECT_NEAR(flares[0]->transform().position().y, 2, 1e-4) << "and its own Start moves it by the offset again";

  // Off the ground: the ray reaches a box that is not tagged.
  GameObject& crate = GameObject::create("Crate");
  crate.transform().setPosition({0, 3, 0});
  crate.addComponent<BoxCollider>();
  world.input().tap({540, 960});
  seconds(0.1f);
  EXPECT_EQ(roots("Flare").size(), 1u);
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(ViewerCameraTest, TheCameraSpinsAboutItsOwnUpFasterAsTimeGoesOn) {
  const Vector3 up = viewer->transform().up();
  const Vector3 forward = viewer->transform().forward();
  seconds(1);
  const float early =
      glm::degrees(std::acos(std::clamp(glm::dot(forward, viewer->transform().forward()), -1.0f, 1.0f)));
  const Vector3 middle = viewer->transform().forward();
  seconds(1);
  const float later = glm::degrees(std::acos(std::clamp(glm::dot(middle, viewer->transform().forward()), -1.0f, 1.0f)));
  EXPECT_LT(glm::length(viewer->transform().up() - up), 1e-4f) << "about its own up axis";
  // Each frame turns by now × 0.05°: about 1.5° in the first second, 4.5° in the second.
  EXPECT_NEAR(early, 1.55f, 0.1f);
  EXPECT_NEAR(later, 4.55f, 0.15f);
}

}  // namespace
}  // namespace bh::effects
