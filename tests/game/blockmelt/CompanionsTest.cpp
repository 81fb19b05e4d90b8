// The bodies' companions: knock sounds, bombs, breakable props and the mass of melting spheres.
#include <gtest/gtest.h>

#include "MeltFixture.h"
#include "blockmelt/Bomb.h"
#include "blockmelt/Destructible.h"
#include "blockmelt/MeltableSpheres.h"
#include "blockmelt/SoundHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace bh::blockmelt {
namespace {

using test::MeltFixture;

class CompanionsTest : public MeltFixture {
protected:
  // A static floor whose top is at y = 0.
  static GameObject& floor() {
    GameObject& made = GameObject::create("Floor");
    made.setStatic(true);
    // The box is 1 high and centred on its object, so its top lies at -0.5 + 0.5 = 0.
    made.transform().setPosition({0, -0.5f, 0});
    made.transform().setLocalScale({20, 1, 20});
    made.addComponent<BoxCollider>();
    return made;
  }
  // A weightless ball of radius 0.2 at `at`, flying at `velocity`.
  static Rigidbody& ball(const Vector3& at, const Vector3& velocity, float mass = 1) {
    GameObject& made = GameObject::create("Ball");
    made.transform().setPosition(at);
    made.addComponent<SphereCollider>().setRadius(0.2f);
    Rigidbody& body = made.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setMass(mass);
    body.setVelocity(velocity);
    return body;
  }
  RecordingAudio& audio() { return *world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>(); }
};

// A weightless box carrying the handler and its source. Most tests call the handler's contact
// method directly, which gives an exact speed; the last one lets the physics make the contact.
class SoundHandlerTest : public CompanionsTest {
protected:
  SoundHandlerTest() {
    GameObject& made = GameObject::create("Knocker");
    made.addComponent<BoxCollider>();
    body = &made.addComponent<Rigidbody>();
    body->setUseGravity(false);
    source = &made.addComponent<AudioSource>();
    source->clip =
        Asset<AudioClip>("sounds/block_knock1", world.assets().load<AudioClip>("sounds/block_knock1"), &world.assets());
    handler = &made.addComponent<SoundHandler>();
    world.frame();
  }
  // A contact while the handler's own body moves at `speed`.
  void knockAt(float speed) {
    // No step runs between setting the velocity and the call, so the handler reads exactly
    // `speed`. The empty Collision is enough because the volume comes from the handler's own body.
    body->setVelocity({speed, 0, 0});
    handler->OnCollisionEnter(Collision{});
  }
  Rigidbody* body = nullptr;
  AudioSource* source = nullptr;
  SoundHandler* handler = nullptr;
};

TEST_F(SoundHandlerTest, TheVolumeFollowsTheBodysSpeedAndALoudEnoughKnockPlaysShortlyAfter) {
  struct Case {
    float speed, volume;
    bool plays;
  };
  // 0.022 per unit of speed, at most 1; it plays above 0.04.
  for (const Case& c : {Case{1, 0.022f, false}, Case{10, 0.22f, true}, Case{100, 1, true}}) {
    // Clears the hold-off of the case before. After a loud knock only 0.45 s go by here, less than
    // the shortest hold-off of 0.5 s, so the next knock would be ignored.
    handler->nextSoundTime = 0;
    const float now = Time::time();
    const std::size_t before = audio().plays().size();
    knockAt(c.speed);
    // Speed 10 gives 10 * 0.022 = 0.22; speed 100 would give 2.2 and is cut to 1. The quiet knock
    // at 0.022 still sets the volume, though it plays nothing.
    EXPECT_FLOAT_EQ(source->volume, c.volume) << c.speed;
    EXPECT_GE(source->pitch, 0.9f);
    EXPECT_LE(source->pitch, 1.3f);
    EXPECT_EQ(isInvoking(handler, "playSound"), c.plays) << c.speed;
    if (c.plays) {
      EXPECT_GE(handler->nextSoundTime, now + 0.5f);
      EXPECT_LE(handler->nextSoundTime, now + 1.0f);
      seconds(0.05f);
      EXPECT_EQ(audio().plays().size(), before) << "not before 0.1 s";
      // Now 0.45 s after the knock, past the delay of 0.1 s. The recorded plays add up over the
      // cases, hence the comparison with `before`.
      seconds(0.4f);
      ASSERT_EQ(audio().plays().size(), before + 1) << c.speed;
      EXPECT_EQ(audio().plays().back().clip, "sounds/block_knock1");
      EXPECT_FLOAT_EQ(audio().plays().back().volume, c.volume);
    } else {
      EXPECT_EQ(handler->nextSoundTime, 0) << "a quiet knock holds nothing back";
    }
  }
}

TEST_F(SoundHandlerTest, AKnockBeforeNextSoundTimeIsIgnored) {
  knockAt(10);
  const float volume = source->volume;
  const float next = handler->nextSoundTime;
  // Four times as fast, yet neither the volume nor the time may change: a knock held back leaves
  // the pending sound as it was.
  knockAt(40);
  EXPECT_EQ(source->volume, volume);
  EXPECT_EQ(handler->nextSoundTime, next);
  // Longer than the longest hold-off of 1 s, so the knock after it is accepted, at 40 * 0.022 =
  // 0.88.
  seconds(1.1f);
  EXPECT_EQ(audio().plays().size(), 1u);
  knockAt(40);
  EXPECT_FLOAT_EQ(source->volume, 0.88f);
  EXPECT_TRUE(isInvoking(handler, "playSound"));
}

TEST_F(SoundHandlerTest, ADisabledSourceTakesTheVolumeButSchedulesNothing) {
  source->setEnabled(false);
  knockAt(10);
  EXPECT_FLOAT_EQ(source->volume, 0.22f);
  EXPECT_FALSE(isInvoking(handler, "playSound"));
  // A source that cannot play does not use up the hold-off, so nextSoundTime keeps its 0.
  EXPECT_EQ(handler->nextSoundTime, 0);
}

// The speed is the body's own after the contact: a body skimming onto the floor keeps most of it.
TEST_F(SoundHandlerTest, ARealContactKnocks) {
  floor();
  // The box reaches 0.5 below its centre, so it starts 0.1 above the floor. Sinking at 1 it lands
  // after about 0.1 s, having slid 2 units, well within the floor's 10 to each side.
  body->transform().setPosition({0, 0.6f, 0});
  body->setVelocity({20, -1, 0});
  ASSERT_TRUE(runUntil([&] { return handler->nextSoundTime > 0; }, 1));
  seconds(0.5f);
  EXPECT_EQ(audio().plays().size(), 1u);
}

class BombTest : public CompanionsTest {
protected:
  // A bomb of radius 0.1 falling onto the floor at the origin.
  Bomb& bombAbove(float height) {
    GameObject& made = GameObject::create("Bomb");
    made.transform().setPosition({0, height, 0});
    made.addComponent<SphereCollider>().setRadius(0.1f);
    made.addComponent<Rigidbody>();
    return made.addComponent<Bomb>();
  }
  // A resting box of size 0.4 on the floor at `at`.
  static Rigidbody& crate(const Vector3& at) {
    GameObject& made = GameObject::create("Crate");
    // Raised by half the crate's size, so that `at` is the point on the floor beneath it.
    made.transform().setPosition(at + Vector3(0, 0.2f, 0));
    made.transform().setLocalScale(Vector3(0.4f));
    made.addComponent<BoxCollider>();
    return made.addComponent<Rigidbody>();
  }
};

TEST_F(BombTest, ItsFirstContactPushesTheBodiesInItsRadiusAwayOncePerColliderAndRemovesIt) {
  floor();
  // The Ref turns empty once the object is destroyed, which is how the test sees the bomb go off;
  // a plain reference could not be asked afterwards.
  Ref<GameObject> bomb = &bombAbove(0.3f).gameObject();
  Rigidbody& near = crate({0.6f, 0, 0});
  Rigidbody& far = crate({-3, 0, 0});
  // The same crate on the other side, with a second collider on its object.
  Rigidbody& doubled = crate({0, 0, 0.6f});
  doubled.gameObject().addComponent<BoxCollider>();
  ASSERT_TRUE(runUntil([&] { return !bomb; }, 1));
  world.frame();
  EXPECT_GT(near.velocity().x, 1);
  EXPECT_GT(doubled.velocity().z, 1);
  // Both crates are 0.6 from the blast, so the ratio of their speeds is the ratio of pushes: two
  // colliders against one. The tolerance covers what friction and the crates' different sides
  // change.
  EXPECT_NEAR(glm::length(doubled.velocity()) / glm::length(near.velocity()), 2, 0.3f);
  EXPECT_LT(glm::length(far.velocity()), 0.1f);
}

TEST_F(BombTest, ABombTouchingTwoBodiesInOneStepGoesOffOnce) {
  Bomb& bomb = bombAbove(1);
  bomb.getComponent<Rigidbody>()->setUseGravity(false);
  // The radii add up to 0.1 + 0.2 = 0.3 and the centres are 0.29 apart, so both balls overlap the
  // bomb from the start and touch it in the same step.
  Rigidbody& left = ball({-0.29f, 1, 0}, {0, 0, 0});
  Rigidbody& right = ball({0.29f, 1, 0}, {0, 0, 0});
  left.setUseGravity(false);
  Ref<GameObject> gone = &bomb.gameObject();
  ASSERT_TRUE(runUntil([&] { return !gone; }, 1));
  world.frame();
  // One push each: 4500 over a step on a unit mass, less 0.09 / 1 for the distance to the ball.
  const float once = 4500 * 0.02f * (1 - 0.09f);
  // One push comes to 4500 * 0.02 * 0.91 = 81.9. A second explosion would double that to about
  // 164, far outside the tolerance of 3.
  EXPECT_NEAR(glm::length(left.velocity()), once, 3);
  EXPECT_NEAR(glm::length(right.velocity()), once, 3);
}

class DestructibleTest : public CompanionsTest {
protected:
  // A static pillar at the origin that breaks into an inactive "Pieces" object.
  Destructible& pillar() {
    GameObject& pieces = GameObject::create("Pieces");
    pieces.setActive(false);
    GameObject& made = GameObject::create("Pillar");
    made.addComponent<BoxCollider>();
    Destructible& breakable = made.addComponent<Destructible>();
    breakable.replacement = &pieces;
    return breakable;
  }
};

TEST_F(DestructibleTest, ItBreaksWhenSpeedTimesMassReachesMaxImpact) {
  struct Case {
    float speed, mass;
    bool breaks;
  };
  // The products are 4.9, 5, 5 and 4.8 against a limit of 5, which itself breaks the prop. The
  // last two show that neither speed nor mass decides alone: the fastest ball is too light.
  for (const Case& c : {Case{4.9f, 1, false}, Case{5, 1, true}, Case{2.5f, 2, true}, Case{12, 0.4f, false}}) {
    Ref<GameObject> prop = &pillar().gameObject();
    // Taken while the prop still stands, because a broken prop takes its component with it and the
    // pieces are looked at afterwards. The pieces must be inactive here, out of find's reach;
    // otherwise the reference is left null.
    Ref<GameObject> pieces = GameObject::find("Pieces") ? nullptr : prop->getComponent<Destructible>()->replacement;
    // The ball has 2 - 0.5 - 0.2 = 1.3 units to go before it touches the pillar. Even at 2.5 that
    // takes 0.52 s, so the second that follows covers every hit.
    ball({0, 0, -2}, {0, 0, c.speed}, c.mass);
    seconds(1);
    EXPECT_EQ(!prop, c.breaks) << c.speed << " × " << c.mass;
    EXPECT_EQ(pieces->activeSelf(), c.breaks) << c.speed << " × " << c.mass;
    clearScene();
  }
}

TEST_F(DestructibleTest, AContactWithoutARigidBodyDoesNothing) {
  // The prop itself falls fast onto static ground.
  floor();
  Destructible& breakable = pillar();
  // With a limit of 0 any impact would be enough, so only the ground's lack of a rigid body can
  // keep the prop whole.
  breakable.maxImpact = 0;
  breakable.transform().setPosition({0, 3, 0});
  breakable.gameObject().addComponent<Rigidbody>();
  Ref<GameObject> prop = &breakable.gameObject();
  seconds(1.5f);
  EXPECT_TRUE(prop);
  EXPECT_FALSE(breakable.replacement->activeSelf());
}

TEST_F(CompanionsTest, AMeltableSpheresMassFollowsItsXScaleEveryThirdOfASecond) {
  BlockMelt& hot = plate(nullptr);
  // A plate that melts nothing holds the scale still, so the masses below depend only on the scale
  // set here.
  hot.meltingSpeed = 0;
  Rigidbody& body = sphere(MeltLayer::sphere, Vector3(0.4f));
  auto& weigher = body.gameObject().addComponent<MeltableSpheres>();
  world.frame();
  EXPECT_FLOAT_EQ(body.mass(), 2);
  EXPECT_EQ(weigher.rb.get(), &body);
  // Only x shrinks while y and z grow, so a mass taken from the volume or another axis would not
  // come to 1.5. The mass is 5 times the x scale: 0.4 gives 2 and 0.3 gives 1.5.
  body.transform().setLocalScale({0.3f, 0.5f, 0.5f});
  // At 0.2 s the next weighing is still to come, so the old mass stands; the 0.15 s after it make
  // 0.35 s, just past the third of a second.
  seconds(0.2f);
  EXPECT_FLOAT_EQ(body.mass(), 2);
  seconds(0.15f);
  EXPECT_FLOAT_EQ(body.mass(), 1.5f);
  // Melting, it gets lighter as it goes.
  hot.meltingSpeed = 0.005f;
  // Time for two more weighings. A mass below 1.4 means that x was under 0.28 when last weighed.
  seconds(0.7f);
  EXPECT_LT(body.mass(), 1.4f);
}

}  // namespace
}  // namespace bh::blockmelt
