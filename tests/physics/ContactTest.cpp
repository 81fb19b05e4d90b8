// Contacts and triggers reported after each step, and the layer collision matrix.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/Collision.h"

namespace bh {
namespace {

using test::ball;
using test::crate;
using test::ground;
using test::steps;

// Writes down every contact and trigger callback its object receives.
class ContactLog : public Behaviour {
public:
  // The other object is kept by name rather than by pointer, so an entry can still be read after
  // that object has been destroyed.
  struct Entry {
    std::string what;   // "CollisionEnter", "TriggerExit" ...
    std::string other;  // the other collider's object
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;
    long long step = 0;
  };
  std::vector<Entry> entries;

  // Matches the exact text passed by the callbacks below. A misspelt name gives 0, which an
  // expectation of zero would accept.
  int count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.what == what; }));
  }
  // Earliest matching entry, or null if there is none, so tests assert the count before
  // dereferencing it. The pointer goes into the vector: a later callback that appends, or a clear,
  // can invalidate it.
  const Entry* first(const std::string& what) const {
    for (const Entry& entry : entries)
      if (entry.what == what) return &entry;
    return nullptr;
  }

  void OnCollisionEnter(const Collision& c) override { note("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { note("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { note("CollisionExit", c); }
  void OnTriggerEnter(Collider& other) override { noteTrigger("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { noteTrigger("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { noteTrigger("TriggerExit", other); }

private:
  // Read while the callback runs, so entries that carry the same number came from the same fixed
  // step.
  long long step() const { return Engine::current().clock().fixedStepCount; }
  void note(const char* what, const Collision& c) {
    entries.push_back({what, c.gameObject->name(), c.relativeVelocity, c.contacts, step()});
  }
  // A trigger callback receives just the other collider, so the velocity stays zero and the
  // contact list empty.
  void noteTrigger(const char* what, Collider& other) {
    entries.push_back({what, other.gameObject().name(), {}, {}, step()});
  }
};

class ContactTest : public ::testing::Test {
protected:
  test::TestWorld world;
};

TEST_F(ContactTest, ALandingBallHearsEnterWithItsSpeedThenStayThenExit) {
  GameObject& floor = ground();
  ContactLog& floorLog = floor.addComponent<ContactLog>();
  Rigidbody& body = ball({0, 2, 0});
  ContactLog& log = body.gameObject().addComponent<ContactLog>();
  // Falling 1.5 units takes about 0.55 s, or 28 steps of 0.02 s, which leaves some 30 of the 60
  // for Stay.
  steps(world, 60);

  ASSERT_EQ(log.count("CollisionEnter"), 1);
  const ContactLog::Entry& enter = *log.first("CollisionEnter");
  EXPECT_EQ(enter.other, "Ground");
  // Fallen 1.5 units: about 5.4 units/s; the ground comes up at the ball.
  EXPECT_NEAR(enter.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.4f);
  ASSERT_FALSE(enter.contacts.empty());
  EXPECT_NEAR(enter.contacts.front().point.y, 0, 0.05f);
  EXPECT_NEAR(enter.contacts.front().normal.y, 1, 1e-3f);  // away from the ground, towards the ball
  EXPECT_GT(log.count("CollisionStay"), 10);
  EXPECT_EQ(log.count("CollisionExit"), 0);

  // The ground hears the same contact, seen from its side.
  ASSERT_EQ(floorLog.count("CollisionEnter"), 1);
  EXPECT_EQ(floorLog.first("CollisionEnter")->other, "Ball");
  // Relative velocity is the other's minus one's own: the ball notes 0 − (−5.4) = 5.4 and the
  // ground −5.4. The log's `enter` reference is last used here, before further steps append to the
  // vector.
  EXPECT_NEAR(floorLog.first("CollisionEnter")->relativeVelocity.y, -enter.relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(floorLog.first("CollisionEnter")->contacts.front().normal.y, -1, 1e-3f);

  body.setVelocity({0, 8, 0});  // thrown up and away
  // In 0.2 s the ball rises about 8 · 0.2 − 0.2 = 1.4 units. It would need some 1.6 s to come down
  // again, so no second contact can blur the single Exit.
  steps(world, 10);
  EXPECT_EQ(log.count("CollisionExit"), 1);
  EXPECT_EQ(floorLog.count("CollisionExit"), 1);
}

TEST_F(ContactTest, TwoContactsOfOneBodyInOneStepBothArrive) {
  GameObject& left = GameObject::create("Left");
  left.transform().setPosition({-1, 0, 0});
  left.addComponent<BoxCollider>();
  GameObject& right = GameObject::create("Right");
  right.transform().setPosition({1, 0, 0});
  right.addComponent<BoxCollider>();
  // A bar dropped across both blocks lands on them in the same step.
  Rigidbody& bar = crate({0, 1.2f, 0}, "Bar");
  // The bar reaches from x = −1.5 to 1.5 and so covers both blocks, whose tops are at 0.5. Its
  // underside starts at 1.1, and that drop of 0.6 takes about 18 of the 40 steps.
  static_cast<BoxCollider*>(bar.gameObject().getComponent<BoxCollider>())->setSize({3, 0.2f, 1});
  ContactLog& log = bar.gameObject().addComponent<ContactLog>();
  steps(world, 40);
  ASSERT_EQ(log.count("CollisionEnter"), 2);
  std::vector<std::string> others;
  for (auto& entry : log.entries)
    if (entry.what == "CollisionEnter") others.push_back(entry.other);
  // Sorted because the order in which contacts of one step are reported is not part of what is
  // tested.
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<std::string>{"Left", "Right"}));
  // Two slots are enough because the assertion above has already stopped the test unless there are
  // exactly two Enter entries.
  long long enterSteps[2], i = 0;
  for (auto& entry : log.entries)
    if (entry.what == "CollisionEnter") enterSteps[i++] = entry.step;
  EXPECT_EQ(enterSteps[0], enterSteps[1]);
}

TEST_F(ContactTest, ABodyEnteringATaggedVolumeIsToldOnceWhichVolume) {
  GameObject& volume = GameObject::create("End");
  volume.setTag("PlatformEnd");
  volume.transform().setPosition({0, 0, 0});
  volume.addComponent<BoxCollider>().setTrigger(true);
  ContactLog& volumeLog = volume.addComponent<ContactLog>();
  // With radius 0.25 the ball overlaps the volume while its centre is between 0.75 and −0.75. It
  // gets there after about 34 steps and leaves after about 44, so Enter, Stay and Exit all fall
  // within the 60.
  Rigidbody& body = ball({0, 3, 0}, 0.25f);
  ContactLog& log = body.gameObject().addComponent<ContactLog>();
  // Reads the tag inside the callback, from the collider it is handed, as a behaviour that tells
  // volumes apart by tag would.
  struct TagReader : Behaviour {
    std::vector<std::string> tags;
    void OnTriggerEnter(Collider& other) override { tags.push_back(other.gameObject().tag()); }
  };
  TagReader& reader = body.gameObject().addComponent<TagReader>();

  steps(world, 60);  // falls through the volume: a trigger does not stop it
  EXPECT_LT(body.transform().position().y, -1.0f);
  EXPECT_EQ(log.count("TriggerEnter"), 1);
  EXPECT_GE(log.count("TriggerStay"), 1);
  EXPECT_EQ(log.count("TriggerExit"), 1);
  EXPECT_EQ(log.count("CollisionEnter"), 0);
  EXPECT_EQ(reader.tags, std::vector<std::string>{"PlatformEnd"});
  EXPECT_EQ(volumeLog.count("TriggerEnter"), 1);
  EXPECT_EQ(volumeLog.first("TriggerEnter")->other, "Ball");
}

TEST_F(ContactTest, AChildsColliderTellsTheChildAndTheBodysObject) {
  ground();
  Rigidbody& body = crate({0, 3, 0}, "Body");
  // With the body's own box off, only the foot's sphere can touch the ground, so whatever the
  // body's log hears must come from the child's collider.
  body.gameObject().getComponent<BoxCollider>()->setEnabled(false);
  GameObject& foot = GameObject::create("Foot", &body.transform());
  foot.addComponent<SphereCollider>();
  ContactLog& bodyLog = body.gameObject().addComponent<ContactLog>();
  ContactLog& footLog = foot.addComponent<ContactLog>();
  steps(world, 60);
  EXPECT_EQ(bodyLog.count("CollisionEnter"), 1);
  EXPECT_EQ(footLog.count("CollisionEnter"), 1);
  EXPECT_EQ(footLog.first("CollisionEnter")->other, "Ground");
}

TEST_F(ContactTest, ABodyShrinkingOnASurfaceStaysInTouchEveryStep) {
  GameObject& surface = ground();
  ContactLog& log = surface.addComponent<ContactLog>();
  Rigidbody& block = crate({0, 0.5f, 0});
  steps(world, 10);
  // Drops the landing's Enter and the Stays so far, so the counts below cover the shrinking alone.
  log.entries.clear();
  for (int i = 0; i < 40; ++i) {
    Vector3 scale = block.transform().localScale();
    // Over 40 steps the height goes from 1 to 0.8. The underside rises 0.0025 a step about the
    // centre, and the body has to sink by as much to keep touching.
    scale.y -= 0.005f;  // a melting surface's default rate
    block.transform().setLocalScale(scale);
    steps(world, 1);
  }
  // The shrinking block sinks along, so the melt goes on each step and the contact never ends.
  EXPECT_EQ(log.count("CollisionStay"), 40);
  EXPECT_EQ(log.count("CollisionExit"), 0);
  EXPECT_EQ(log.count("CollisionEnter"), 0);
}

TEST_F(ContactTest, ABodyThatLosesItsRigidbodyEndsItsContactsCleanly) {
  ground();
  Rigidbody& body = ball({0, 0.5f, 0});
  ContactLog& log = body.gameObject().addComponent<ContactLog>();
  steps(world, 5);
  ASSERT_EQ(log.count("CollisionEnter"), 1);
  // Destroys the component, not its object, so the collider and the log live on and can still
  // receive the Exit.
  destroy(body);  // the ball becomes scenery, and scenery does not touch scenery
  steps(world, 3);
  ASSERT_EQ(log.count("CollisionExit"), 1);
  EXPECT_EQ(log.entries.back().what, "CollisionExit");
}

TEST_F(ContactTest, AColliderGoneWhileTouchingIsNeverReportedAgain) {
  GameObject& floor = ground();
  ContactLog& log = floor.addComponent<ContactLog>();
  std::vector<Rigidbody*> balls;
  // Centres 2 apart with radius 0.5 leave gaps of 1, so the balls never touch each other and the
  // floor has exactly one contact per ball.
  for (int i = 0; i < 3; ++i) balls.push_back(&ball({2.0f * static_cast<float>(i), 0.5f, 0}, 0.5f, "Ball"));
  steps(world, 3);
  ASSERT_EQ(log.count("CollisionEnter"), 3);
  destroy(balls[0]->gameObject());
  destroy(balls[2]->gameObject());
  steps(world, 1);  // they go at the end of this frame
  // Cleared only after the frame in which the two balls go, so what follows is one ball over three
  // steps: three Stays.
  log.entries.clear();
  steps(world, 3);
  // Only the ball left goes on touching; the two gone leave no Exit behind, nor a stale pointer.
  EXPECT_EQ(log.count("CollisionStay"), 3);
  EXPECT_EQ(log.count("CollisionExit"), 0);
}

TEST_F(ContactTest, ATriggerRidingABodyStaysWhenTheBodyGoes) {
  GameObject& carrier = GameObject::create("Carrier");
  carrier.transform().setPosition({0, 3, 0});
  // The carrier has no collider of its own; the sensor's box below it in the hierarchy attaches to
  // this body. Without gravity it stays at height 3.
  Rigidbody& body = carrier.addComponent<Rigidbody>();
  body.setUseGravity(false);
  GameObject& sensor = GameObject::create("Sensor", &carrier.transform());
  BoxCollider& volume = sensor.addComponent<BoxCollider>();
  volume.setTrigger(true);
  volume.setSize({2, 2, 2});
  ContactLog& log = sensor.addComponent<ContactLog>();
  steps(world, 1);
  ASSERT_EQ(volume.attachedRigidbody(), &body);
  destroy(body);
  steps(world, 1);
  EXPECT_EQ(volume.attachedRigidbody(), nullptr);
  // The volume spans heights 2 to 4. The ball's underside starts at 4.75 and enters after about 20
  // steps; after 40 its centre is near 1.9, still overlapping, so one Enter is expected.
  ball({0, 5, 0}, 0.25f, "Dropped");
  steps(world, 40);
  EXPECT_EQ(log.count("TriggerEnter"), 1) << "the volume is scenery now, and still hears what falls in";
}

// The two boxes share the same place and one is a trigger, so they overlap fully; only the lack of
// a Rigidbody on either keeps the log empty.
TEST_F(ContactTest, StaticSceneryAloneReportsNothing) {
  GameObject& a = GameObject::create("A");
  a.addComponent<BoxCollider>();
  ContactLog& log = a.addComponent<ContactLog>();
  GameObject& b = GameObject::create("B");
  b.addComponent<BoxCollider>().setTrigger(true);
  steps(world, 5);
  EXPECT_TRUE(log.entries.empty());
}

class LayerTest : public ContactTest {
protected:
  // Drops a ball of `layer` on a ground of layer 8 and tells where it is 2 s later.
  float restingHeight(int layer) {
    Rigidbody& body = ball({0, 1, 0});
    body.gameObject().setLayer(layer);
    steps(world, 100);
    // Taken before the destroy, since the body must not be used once its object is gone.
    const float height = body.transform().position().y;
    destroy(body.gameObject());
    // A frame without time lets the destroyed ball go before the next call drops another at the
    // same spot.
    world.frame(0);
    return height;
  }
};

TEST_F(LayerTest, IgnoredLayerPairsPassThroughEachOtherUntilSwitchedBackOn) {
  ground(0, 8);
  EXPECT_NEAR(restingHeight(9), 0.5f, 0.02f);
  Physics::ignoreLayerCollision(8, 9);
  // Asked with the layers swapped: ignoring a pair holds in both orders.
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 8));
  // Two seconds of free fall from 1 end near −18.6, far below the limit, whereas a ball that lands
  // stays at its radius, 0.5.
  EXPECT_LT(restingHeight(9), -5.0f);           // falls through
  EXPECT_NEAR(restingHeight(10), 0.5f, 0.02f);  // other layers still collide
  Physics::ignoreLayerCollision(8, 9, false);
  EXPECT_NEAR(restingHeight(9), 0.5f, 0.02f);
}

TEST_F(LayerTest, IgnoringALayerPairDropsContactsAlreadyTouching) {
  ground(0, 2);
  Rigidbody& body = ball({0, 0.5f, 0});
  body.gameObject().setLayer(2);
  // Lets the ball settle first, so the pair is already in contact when its layer is told to ignore
  // itself.
  steps(world, 20);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  Physics::ignoreLayerCollision(2, 2);  // what a debris shower does
  steps(world, 50);
  EXPECT_LT(body.transform().position().y, -1.0f);
}

TEST_F(LayerTest, TheMatrixHoldsForScenesLoadedLater) {
  Physics::ignoreLayerCollision(3, 4);
  // Replacing the scene takes its physics world along, so the setting can only be read back below
  // if it is kept outside the scene.
  world.engine().replaceScene(std::make_unique<Scene>("Next", 1));
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(3, 4));
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(3, 3));
  test::LogCapture capture;
  // Layers run from 0 to 31, so 32 is the first one out of range. The capture has to exist before
  // this call to catch the message.
  Physics::ignoreLayerCollision(3, 32);
  EXPECT_TRUE(capture.contains("between 0 and 31"));
}

}  // namespace
}  // namespace bh
