// The explosion's push and bang, and the debris shower: its layer switch, count, place, size,
// throw, sound and removals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EffectsFixture.h"
#include "effects/EFX_Explosion.h"
#include "effects/EFX_ExplosionObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bh::effects {
namespace {

// Supplies the bodies an explosion can push, the clips it may pick from and the names of what was
// played, so each test only sets up the effect and reads the result.
class ExplosionTest : public test::EffectsFixture {
protected:
  // Gravity is off, so any velocity the ball shows comes from the blast. The collider's radius
  // matters too: a ball centred at x = 2 has its nearest point to the origin at x = 1.5, and that
  // point sets the direction of the push.
  static Rigidbody& ballAt(const std::string& name, const Vector3& position) {
    GameObject& ball = GameObject::create(name);
    ball.transform().setPosition(position);
    ball.addComponent<SphereCollider>().setRadius(0.5f);
    Rigidbody& body = ball.addComponent<Rigidbody>();
    body.setUseGravity(false);
    return body;
  }
  std::vector<Asset<AudioClip>> twoClips() {
    return {asset<AudioClip>("sounds/explosion"), asset<AudioClip>("sounds/coin")};
  }
  // Gives one entry per recorded play, so its size tells how often a sound was started as well as
  // which clip it was.
  std::vector<std::string> played() {
    std::vector<std::string> names;
    for (const RecordingAudio::Play& play : audio().plays()) names.push_back(play.clip);
    return names;
  }
  // Must name the same clips as twoClips(). Either one passes, because the test does not fix which
  // of them the effect picks.
  static bool isOneOfTheTwo(const std::string& clip) { return clip == "sounds/explosion" || clip == "sounds/coin"; }
};

TEST_F(ExplosionTest, AnExplosionPushesTheBodiesInReachUpwardsAndPlaysOneClip) {
  Rigidbody& near = ballAt("Near", {2, 0, 0});
  // The ball's surface starts at z = 8.5, well outside the radius of 5 set below.
  Rigidbody& far = ballAt("Far", {0, 0, 9});
  GameObject& wall = GameObject::create("Wall");
  wall.transform().setPosition({-2, 0, 0});
  // A collider without a Rigidbody, inside the radius: the explosion finds something here that it
  // cannot push.
  wall.addComponent<BoxCollider>();
  EFX_Explosion& explosion = make<EFX_Explosion>("Explosion");
  explosion.Force = 50;
  explosion.Radius = 5;
  explosion.Sounds = twoClips();
  seconds(0.1f);

  const Vector3 velocity = near.velocity();
  EXPECT_GT(velocity.x, 0.1f);
  // Pushed along the line from 3 below the blast to its nearest point (1.5, 0, 0).
  EXPECT_NEAR(velocity.y / velocity.x, 2, 0.05f);
  EXPECT_NEAR(velocity.z, 0, 1e-4);
  EXPECT_EQ(far.velocity(), Vector3(0, 0, 0)) << "beyond the radius";
  ASSERT_EQ(played().size(), 1u);
  EXPECT_TRUE(isOneOfTheTwo(played()[0]));
  EXPECT_TRUE(world.log().errors().empty()) << "static scenery in reach is skipped";

  // With no gravity the ball keeps its speed, so a second push during these 30 frames would show
  // as a changed length below.
  seconds(0.5f);
  EXPECT_EQ(played().size(), 1u) << "once, before the first frame";
  EXPECT_NEAR(glm::length(near.velocity()), glm::length(velocity), 1e-3);
}

TEST_F(ExplosionTest, AnExplosionWithoutSoundsOnlyPushes) {
  Rigidbody& near = ballAt("Near", {0, 0, 1});
  EFX_Explosion& explosion = make<EFX_Explosion>("Explosion");
  explosion.Force = 20;
  explosion.Radius = 3;
  seconds(0.1f);
  EXPECT_GT(near.velocity().z, 0);
  EXPECT_TRUE(played().empty());
}

// Follows one shower through its whole life: the layer switch and the sound in the first frame,
// then the place and size of the pieces, then their speed, and last their removal.
TEST_F(ExplosionTest, DebrisIsScatteredSizedThrownAndRemovedOnItsOwnLayer) {
  // Checked before the shower exists, so that the true value after its first frame is known to be
  // the shower's doing.
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(2, 2));
  EFX_ExplosionObject& shower = make<EFX_ExplosionObject>("Shower", {0, 5, 0});
  shower.Objcet = prefab("piece");
  shower.Num = 12;
  shower.Force = {10, 0, 4};
  shower.Sounds = twoClips();
  shower.LifeTimeObject = 0.5f;
  world.frame(frameTime);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(2, 2));
  // Only the pair of layer 2 with itself is switched off; layer 2 still collides with layer 0.
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(2, 0));
  ASSERT_EQ(played().size(), 1u);
  EXPECT_TRUE(isOneOfTheTwo(played()[0]));

  const std::vector<GameObject*> pieces = roots("Piece");
  ASSERT_EQ(pieces.size(), 12u);
  std::vector<float> sizes;
  for (GameObject* piece : pieces) {
    const Vector3 offset = piece->transform().position() - Vector3(0, 5, 0);
    // Each axis is checked on its own, so the pieces start in a box reaching 0.2 either way from
    // the shower, not in a sphere.
    EXPECT_LE(std::max({std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)}), 0.2f + 1e-5f);
    const Vector3 scale = piece->transform().localScale();
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);
    // Equal on all axes and a whole number: one integer from 10 to 19 is drawn per piece and used
    // for x, y and z alike.
    EXPECT_EQ(scale.x, std::round(scale.x));
    EXPECT_GE(scale.x, 10);
    EXPECT_LT(scale.x, 20) << "the top of an int range is left out";
    sizes.push_back(scale.x);
  }
  // Shows that the size is drawn per piece and not once per shower. Twelve draws from ten values
  // could all agree, but hardly ever, and the fixture's fixed seed makes the outcome repeatable.
  EXPECT_GT(*std::max_element(sizes.begin(), sizes.end()), *std::min_element(sizes.begin(), sizes.end()));

  seconds(0.1f);
  bool movedSideways = false;
  for (GameObject* piece : roots("Piece")) {
    // A force of at most 10 on 0.1 kg for one 0.02 s step, and no gravity on the fixture piece.
    const Vector3 velocity = piece->getComponent<Rigidbody>()->velocity();
    EXPECT_LE(std::abs(velocity.x), 2 + 1e-3f);
    EXPECT_NEAR(velocity.y, 0, 1e-4);
    // The same sum as for x with a force of 4: 4 / 0.1 * 0.02 = 0.8.
    EXPECT_LE(std::abs(velocity.z), 0.8f + 1e-3f);
    // A single draw may lie close to zero, so it is enough that one piece moves clearly.
    movedSideways = movedSideways || std::abs(velocity.x) > 0.1f;
  }
  EXPECT_TRUE(movedSideways);
  // Brings the total to 1 + 6 + 24 = 31 frames, one more than the 30 that make up the 0.5 s life.
  seconds(0.4f);
  EXPECT_TRUE(roots("Piece").empty()) << "each piece lives LifeTimeObject";
}

TEST_F(ExplosionTest, ARandomShowerThrowsFewerPiecesThanNumAndWithoutATemplateOnlySounds) {
  for (int shower = 0; shower < 8; ++shower) {
    EFX_ExplosionObject& random = make<EFX_ExplosionObject>("Random");
    random.Objcet = prefab("piece");
    random.Num = 4;
    random.random = true;
    world.frame(frameTime);
    // The shower writes the drawn count back into Num, so after the frame it holds 1, 2 or 3
    // instead of 4, and the pieces can be counted against it.
    EXPECT_GE(random.Num, 1);
    EXPECT_LT(random.Num, 4);
    EXPECT_EQ(roots("Piece").size(), static_cast<std::size_t>(random.Num));
    // Clears this round's pieces so that the next round counts only its own.
    for (GameObject* piece : roots("Piece")) destroy(*piece);
    destroy(random.gameObject());
    world.frame(frameTime);
  }

  EFX_ExplosionObject& bare = make<EFX_ExplosionObject>("Bare");
  bare.Num = 5;
  bare.Sounds = twoClips();
  world.frame(frameTime);
  // The showers in the loop had no Sounds, so this one play belongs to the bare shower.
  EXPECT_EQ(played().size(), 1u);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(2, 2));
  EXPECT_TRUE(world.log().errors().empty());
}

// Zero means "do not resize" rather than "shrink to nothing": the pieces keep the template's scale
// of 1, where the default setting gives them 10 to 19.
TEST_F(ExplosionTest, AScaleOfZeroLeavesThePiecesTheirOwnSize) {
  EFX_ExplosionObject& shower = make<EFX_ExplosionObject>("Shower");
  shower.Objcet = prefab("piece");
  shower.Num = 3;
  shower.Scale = 0;
  world.frame(frameTime);
  ASSERT_EQ(roots("Piece").size(), 3u);
  for (GameObject* piece : roots("Piece")) EXPECT_EQ(piece->transform().localScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace bh::effects
