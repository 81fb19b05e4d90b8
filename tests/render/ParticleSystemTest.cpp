// The CPU particle simulation, driven by frames: emission, lifetime, motion and looks over life.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace bh {
namespace {

// Runs particle systems frame by frame without a window and checks their counts, motion and looks.
// add() fills in the fields while the object is inactive and then activates it, so the system
// wakes with its final settings and a burst at time 0 has already gone off when add() returns.
// Tests about birth read particles() straight away; the others first let time pass with seconds(),
// which steps the shared world and so moves all the systems in it.
class ParticleSystemTest : public ::testing::Test {
protected:
  // A quiet emitter: nothing unless the test asks for it.
  ParticleSystem& add(const std::function<void(ParticleSystem&)>& setUp) {
    GameObject& object = GameObject::create("Effect");
    object.setActive(false);
    ParticleSystem& system = object.addComponent<ParticleSystem>();
    system.rateOverTime = 0;
    system.startSpeed = {0, 0};
    system.startLifetime = {5, 5};
    system.radius = 0;
    setUp(system);
    object.setActive(true);  // wakes now, with the fields set
    return system;
  }
  void seconds(float total) {
    // Rounds rather than truncates, so a product a hair under a whole number does not lose a
    // frame: 0.45 seconds is 27 frames.
    const int frames = static_cast<int>(std::lround(total * 60));
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60);
  }
  test::TestWorld world;
};

TEST_F(ParticleSystemTest, BurstsGoOffAtTheirTimeInEveryCycle) {
  ParticleSystem& system = add([](ParticleSystem& s) {
    s.duration = 1;
    s.looping = true;
    s.bursts = {{0, 30}, {0.5f, 5}};
  });
  EXPECT_EQ(system.particleCount(), 30) << "a burst at 0 is there before the first frame";
  // The checks fall 0.05 seconds before and after the burst at 0.5, so a frame more or less cannot
  // change the count. With 5 seconds of life no particle dies during this test.
  seconds(0.45f);
  EXPECT_EQ(system.particleCount(), 30);
  seconds(0.1f);
  EXPECT_EQ(system.particleCount(), 35);
  seconds(1.0f);  // past 1.0 (30 more) and 1.5 (5 more)
  EXPECT_EQ(system.particleCount(), 70);
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndStopsWithTheDuration) {
  ParticleSystem& system = add([](ParticleSystem& s) {
    s.duration = 1;
    s.rateOverTime = 20;
  });
  seconds(0.5f);
  // 20 a second for half a second makes 10. One frame brings a third of a particle, hence the
  // tolerance of 1.
  EXPECT_NEAR(system.particleCount(), 10, 1);
  // Two seconds have now passed, but emission ended after one, at about 20.
  seconds(1.5f);
  EXPECT_NEAR(system.particleCount(), 20, 1);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.isAlive()) << "the particles outlive the emission";
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& system = add([](ParticleSystem& s) {
    // Emission ends well before the particles do, so at the end isAlive() depends on the particles
    // alone.
    s.duration = 0.2f;
    s.startLifetime = {0.5f, 0.5f};
    s.bursts = {{0, 10}};
  });
  seconds(0.45f);
  EXPECT_EQ(system.particleCount(), 10);
  seconds(0.1f);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isAlive());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndParticlesStayInTheWorldWhenTheEmitterMoves) {
  ParticleSystem& system = add([](ParticleSystem& s) {
    s.gravityModifier = 1;
    s.bursts = {{0, 1}};
  });
  // Copies the birth position before the emitter moves, as the particle itself changes with the
  // frames.
  const Vector3 start = system.particles()[0].position;
  system.transform().setPosition({10, 0, 0});
  seconds(1);
  const Particle& particle = system.particles()[0];
  EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-3f);
  // Moving in 60 steps can end about 9.81 / 120 ≈ 0.08 away from the exact −4.905, so this
  // tolerance is wider than the one for velocity.
  EXPECT_NEAR(particle.position.y - start.y, -9.81f / 2, 0.1f);
  EXPECT_FLOAT_EQ(particle.position.x, start.x);
}

TEST_F(ParticleSystemTest, DragSlowsABurstAndGivesFallingParticlesASteadySpeed) {
  ParticleSystem& burst = add([](ParticleSystem& s) {
    s.shape = EmitterShape::Sphere;
    s.startSpeed = {4, 4};
    s.drag = 1;
    s.bursts = {{0, 5}};
  });
  ParticleSystem& falling = add([](ParticleSystem& s) {
    s.gravityModifier = 1;
    s.drag = 2;
    // Longer than the 5 seconds simulated below, so the particle is still there to be measured.
    s.startLifetime = {10, 10};
    s.bursts = {{0, 1}};
  });
  seconds(1);
  // A drag of 1 leaves 1/e of the speed after a second, about 1.4715. Cutting the speed by 1/60 in
  // each frame would give about 1.459, outside the tolerance, so the decay has to be a true
  // exponential.
  for (const Particle& particle : burst.particles())
    EXPECT_NEAR(glm::length(particle.velocity), 4 / std::exp(1.0f), 1e-3f);
  seconds(4);
  // The fall settles where drag balances gravity: 9.81 / 2 ≈ 4.9 units a second.
  EXPECT_NEAR(falling.particles()[0].velocity.y, -9.81f / 2, 0.1f);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
  ParticleSystem& system = add([](ParticleSystem& s) {
    s.startLifetime = {2, 2};
    s.startSize = {1, 1};
    s.endSize = 3;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    s.bursts = {{0, 1}};
  });
  // One second of a two-second life is exactly halfway, so red, blue and alpha all come to 0.5 and
  // the size to 2, midway between 1 and 3.
  seconds(1);
  const Particle& particle = system.particles()[0];
  const Color halfway = system.colorAt(particle);
  EXPECT_NEAR(halfway.r, 0.5f, 1e-3f);
  EXPECT_NEAR(halfway.b, 0.5f, 1e-3f);
  EXPECT_NEAR(halfway.a, 0.5f, 1e-3f);
  EXPECT_NEAR(system.sizeAt(particle), 2, 1e-3f);
}

TEST_F(ParticleSystemTest, ShapesAimTheParticles) {
  ParticleSystem& cone = add([](ParticleSystem& s) {
    s.shape = EmitterShape::Cone;
    s.angle = 20;
    s.startSpeed = {3, 3};
    s.bursts = {{0, 200}};
  });
  // The cone opens around the object's up. A heading is within 20° of it when their dot product is
  // at least cos 20° ≈ 0.94. No frame has run, so these are the velocities at birth.
  const Vector3 up = cone.transform().up();
  for (const Particle& particle : cone.particles())
    EXPECT_GE(glm::dot(glm::normalize(particle.velocity), up), std::cos(glm::radians(20.0f)) - 1e-4f);

  ParticleSystem& sphere = add([](ParticleSystem& s) {
    s.shape = EmitterShape::Sphere;
    s.startSpeed = {3, 3};
    s.bursts = {{0, 200}};
  });
  int downwards = 0;
  for (const Particle& particle : sphere.particles()) {
    EXPECT_NEAR(glm::length(particle.velocity), 3, 1e-3f);
    // The comparison adds 1 or 0. An even spread gives about 100 of 200 with a deviation near 7,
    // so the limits of 50 and 150 leave plenty of room for chance.
    downwards += particle.velocity.y < 0;
  }
  EXPECT_GT(downwards, 50);
  EXPECT_LT(downwards, 150);
}

TEST_F(ParticleSystemTest, ARingStartsOnItsCircleAndSpreadsOutwardsAroundTheObjectsUp) {
  // Tipped on its side: the ring's axis is the object's up, now world +x.
  ParticleSystem& ring = add([](ParticleSystem& s) {
    s.shape = EmitterShape::Ring;
    s.radius = 2;
    s.angle = 30;
    s.startSpeed = {4, 4};
    s.bursts = {{0, 300}};
    s.transform().setPosition({1, 2, 3});
    s.transform().setRotation(angleAxis(-90, axis::forward));
  });
  const Vector3 centre(1, 2, 3);
  const Vector3 up = ring.transform().up();
  ASSERT_NEAR(std::abs(up.x), 1, 1e-5f);
  float highestLift = 0;
  Vector3 spread(0, 0, 0);
  for (const Particle& particle : ring.particles()) {
    // No frame has run yet, so the position is still the birthplace.
    const Vector3 offset = particle.position - centre;
    EXPECT_NEAR(glm::dot(offset, up), 0, 1e-4f) << "born in the circle's plane";
    EXPECT_NEAR(glm::length(offset), 2, 1e-4f) << "born on the circle";
    const Vector3 outwards = glm::normalize(offset);
    const Vector3 heading = glm::normalize(particle.velocity);
    // Rounding can push the dot product of two unit vectors slightly past 1, where asin gives NaN;
    // the clamp prevents that.
    const float lift = glm::degrees(std::asin(std::clamp(glm::dot(heading, up), -1.0f, 1.0f)));
    EXPECT_GE(lift, -1e-3f);
    EXPECT_LE(lift, 30 + 1e-3f);
    // What is not lift points straight away from the centre.
    EXPECT_NEAR(glm::dot(heading, outwards), std::cos(glm::radians(lift)), 1e-4f);
    highestLift = std::max(highestLift, lift);
    // Outward directions from all round the circle nearly cancel. For 300 random ones the mean has
    // a length of about 0.06, while half a circle would give about 0.64.
    spread += outwards;
  }
  EXPECT_GT(highestLift, 25) << "lifts fill the range";
  EXPECT_LT(glm::length(spread) / 300, 0.15f) << "all the way round, not to one side";
}

// A burst of 100 against a limit of 25 fills the system up to the limit and the rest are not
// added.
TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
  ParticleSystem& system = add([](ParticleSystem& s) {
    s.maxParticles = 25;
    s.bursts = {{0, 100}};
  });
  EXPECT_EQ(system.particleCount(), 25);
}

TEST_F(ParticleSystemTest, EffectsDoNotDrawFromTheGamesRandomSequence) {
  // Seeding twice with the same value makes the next draw repeat, unless something draws in
  // between. The sphere and the speed range below give the effect random choices to make, so use
  // of the shared sequence would change the result.
  Random::initState(42);
  const float expected = Random::value();
  Random::initState(42);
  add([](ParticleSystem& s) {
    s.shape = EmitterShape::Sphere;
    s.startSpeed = {1, 4};
    s.bursts = {{0, 50}};
  });
  seconds(0.5f);
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(ParticleSystemTest, PlayingTellsTheListenersOnce) {
  int heard = 0;
  // Setting a listener returns the one before it, which must be put back: this one refers to a
  // local variable that is gone when the test ends.
  auto previous = ParticleSystem::setPlayListener([&](ParticleSystem&) { ++heard; });
  ParticleSystem& system = add([](ParticleSystem&) {});
  system.stop();
  system.play();
  ParticleSystem::setPlayListener(std::move(previous));
  // Once for waking inside add() and once for the play() after the stop; stop() itself is not
  // reported.
  EXPECT_EQ(heard, 2);
}

TEST_F(ParticleSystemTest, EnabledSystemsAreInTheSceneDrawList) {
  ParticleSystem& system = add([](ParticleSystem&) {});
  // A reference to the live list, so the checks below see changes without asking again.
  auto& listed = world.engine().scene().service<RenderWorld>().particleSystems;
  EXPECT_EQ(listed.items(), std::vector<ParticleSystem*>{&system});
  // Deactivating takes the system off the list at once, with no frame needed.
  system.gameObject().setActive(false);
  EXPECT_TRUE(listed.empty());
}

}  // namespace
}  // namespace bh
