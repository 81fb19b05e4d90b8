// One zombie's behaviour in a started level: forced idling, the animation variants, panic,
// wandering around itself and back to the base point, and death.
#include <set>

#include "ZombieFixture.h"
#include "platform/core/DelayedCalls.h"

namespace bh {
namespace {

using zombies::ZombieAI;

// Puts zombies into a loaded level, starts it, and then steps time or calls the behaviour methods
// directly, reading the state each one leaves behind. A test loads first, adds its zombies, and
// only then starts the game. Movement shows in three places that must agree: isMoving, the agent's
// isStopped and the animator's raised flag. Many choices are random, so the tests check ranges, or
// repeat a choice often enough to see its variants, and do not expect particular values.
class ZombieBehaviourTest : public test::ZombieFixture {};

TEST_F(ZombieBehaviourTest, AForcedIdleZombieNeverMovesNorPanicsButDiesAndCounts) {
  load();
  ZombieAI& zombie = addZombie({0, 0, -10}, true);
  // Taken before the zombie dies, because the plain reference to it cannot tell whether the object
  // still exists.
  Ref<GameObject> object = &zombie.gameObject();
  play::Game& game = start();
  const Vector3 at = zombie.transform().position();
  EXPECT_FALSE(zombie.isMoving);
  EXPECT_TRUE(zombie.agent->isStopped);
  // Comparing the whole string also rules out a second flag being raised beside this one.
  EXPECT_EQ(raisedFlags(*zombie.animator), "Idle_" + std::to_string(zombie.idleAnim));
  EXPECT_NEAR(zombie.switchIdleAnimTime, 20, 0.03f) << "its first change comes 20 s after the start";

  // Then a new idle variant every 5 to 15 s, and never a step.
  int changes = 0;
  float due = zombie.switchIdleAnimTime;
  for (int i = 0; i < 3000; ++i) {
    step();
    // A panic halfway through must leave no trace: the checks go on for the remaining steps, and
    // isPanicked is read at the end.
    if (i == 1500) zombie.Panic();
    if (zombie.switchIdleAnimTime != due) {
      ++changes;
      const float now = Time::time();
      // A changed time means the switch has just happened, so the old due time must already have
      // passed. The new one is then measured from now, with about a step's slack at the lower end.
      EXPECT_LE(due, now + 0.001f);
      EXPECT_GE(zombie.switchIdleAnimTime - now, 5 - 0.03f);
      EXPECT_LE(zombie.switchIdleAnimTime - now, 15 + 0.001f);
      due = zombie.switchIdleAnimTime;
    }
    ASSERT_EQ(raisedFlags(*zombie.animator), "Idle_" + std::to_string(zombie.idleAnim)) << "at step " << i;
    ASSERT_FALSE(zombie.isMoving) << "at step " << i;
  }
  EXPECT_GE(changes, 3);
  EXPECT_FALSE(zombie.isPanicked);
  EXPECT_LT(glm::distance(zombie.transform().position(), at), 1e-3f);

  zombie.die();
  EXPECT_EQ(game.destroyedTargets, 1);
  step();
  EXPECT_FALSE(object);
}

TEST_F(ZombieBehaviourTest, EverySwitchRaisesExactlyOneOfTheNineFlagsAndTheAnimatorFollows) {
  load();
  ZombieAI& zombie = addZombie({0, 0, -10});
  start();
  // Collects the variants seen, to show at the end that each one can come up and that no number
  // lies outside the five idle and four running ones.
  std::set<std::int32_t> idles, runs;
  for (int i = 0; i < 300; ++i) {
    const bool idle = Random::value() > 0.5f;
    std::string expected;
    if (idle) {
      zombie.Idle();
      idles.insert(zombie.idleAnim);
      expected = "Idle_" + std::to_string(zombie.idleAnim);
    } else {
      zombie.HyperChase();
      runs.insert(zombie.hyperChaseAnim);
      expected = "HyperChase_" + std::to_string(zombie.hyperChaseAnim);
    }
    ASSERT_EQ(raisedFlags(*zombie.animator), expected);
    EXPECT_EQ(zombie.isMoving, !idle);
    EXPECT_EQ(zombie.agent->isStopped, idle);
    // The flags change within the call, but the animator's state is compared only after a step has
    // let it follow them.
    if (i % 50 == 0) {
      step();
      EXPECT_EQ(zombie.animator->currentState(), raisedFlags(*zombie.animator));
    }
  }
  // About 150 switches of each kind are expected, roughly 30 for every idle variant, so a missing
  // number points to the range and not to bad luck.
  EXPECT_EQ(idles, (std::set<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(runs, (std::set<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(ZombieBehaviourTest, PanicStartsOnlyAStandingFreeZombieAndForGood) {
  load();
  ZombieAI& running = addZombie({-4, 0, -10});
  ZombieAI& standing = addZombie({0, 0, -10});
  ZombieAI& idle = addZombie({4, 0, -10}, true);
  start();
  // The start may leave a zombie in either state, so both are set by hand before panic is tried on
  // them.
  running.HyperChase();
  standing.Idle();

  const std::int32_t variant = running.hyperChaseAnim;
  running.Panic();
  EXPECT_FALSE(running.isPanicked);
  EXPECT_EQ(running.hyperChaseAnim, variant) << "nothing changes on a running zombie";
  idle.Panic();
  EXPECT_FALSE(idle.isPanicked);
  EXPECT_FALSE(idle.isMoving);

  standing.Panic();
  EXPECT_TRUE(standing.isPanicked);
  EXPECT_TRUE(standing.isMoving);
  EXPECT_FALSE(standing.agent->isStopped);
  EXPECT_EQ(raisedFlags(*standing.animator), "HyperChase_" + std::to_string(standing.hyperChaseAnim));

  // A panicked zombie never stops at random again; the others do now and then.
  int stops = 0;
  for (int i = 0; i < 6000; ++i) {
    const bool wasRunning = running.isMoving;
    step();
    ASSERT_TRUE(standing.isMoving) << "at step " << i;
    ASSERT_FALSE(standing.agent->isStopped) << "at step " << i;
    // Counts changes from running to standing, not steps spent standing, so one long stop counts
    // once.
    if (wasRunning && !running.isMoving) ++stops;
  }
  EXPECT_GE(stops, 1);
}

TEST_F(ZombieBehaviourTest, APanicRightAfterARandomStopIsNotUndoneByTheIdlePoseThatFollows) {
  load();
  std::vector<Ref<ZombieAI>> made;
  // Six zombies, 4 apart from x = -10 to 10, make it likelier that one of them stops at random
  // while the loop waits.
  for (int i = 0; i < 6; ++i) made.push_back(&addZombie({-10.0f + 4 * i, 0, -10}));
  start();
  seconds(2);  // past the running start each zombie is given
  // Wait for a zombie that has just stopped at random: its idle pose is due half a second later.
  ZombieAI* stopped = nullptr;
  for (int i = 0; i < 6000 && !stopped; ++i) {
    step();
    for (auto& zombie : made)
      if (!zombie->isMoving && isInvoking(zombie.get(), "Idle")) stopped = zombie.get();
  }
  ASSERT_NE(stopped, nullptr);
  stopped->Panic();
  // Longer than the half second after which the idle pose was due, so a call left pending would
  // have run by now.
  seconds(1);
  EXPECT_TRUE(stopped->isMoving);
  EXPECT_FALSE(stopped->agent->isStopped);
  EXPECT_EQ(raisedFlags(*stopped->animator), "HyperChase_" + std::to_string(stopped->hyperChaseAnim));
}

TEST_F(ZombieBehaviourTest, NearItsTargetAZombieWandersAroundItselfAndBeyondThirtyHeadsBackToTheBase) {
  // The difficulty matters here, because the turn distance checked further down depends on it.
  load(3);
  ZombieAI& distant = addZombie({0, 0, -10});
  ZombieAI& close = addZombie({0, 0, 17});
  start();
  const Vector3 target = GameObject::find("Target")->transform().position();

  // A point within 2 of the target; within 5 of it the zombie drops the target.
  distant.HyperChase();
  distant.nextDestination();
  // The distant zombie keeps its target while it is given a point near it; the close one below
  // drops its target and sets reachedTarget.
  EXPECT_TRUE(distant.target);
  EXPECT_FALSE(distant.reachedTarget);
  EXPECT_LE(std::abs(distant.targetPos.x - target.x), 2);
  EXPECT_LE(std::abs(distant.targetPos.z - target.z), 2);
  EXPECT_EQ(distant.targetPos.y, target.y);
  close.HyperChase();
  close.nextDestination();
  EXPECT_TRUE(close.reachedTarget);
  EXPECT_FALSE(close.target);

  // Wandering picks points within ±maxTurnDistance (5 at difficulty 3) of where it stands...
  close.agent->warp({6, 0, 8});
  // Lets the warp reach the transform, from which the wandering offsets are measured.
  step();
  float widest = 0;
  for (int i = 0; i < 200; ++i) {
    close.HyperChase();
    const Vector3 at = close.transform().position();
    close.nextDestination();
    const Vector3 offset = close.targetPos - at;
    ASSERT_LE(std::abs(offset.x), 5);
    ASSERT_LE(std::abs(offset.z), 5);
    ASSERT_EQ(offset.y, 0);
    widest = std::max({widest, std::abs(offset.x), std::abs(offset.z)});
  }
  // The upper limits alone would also pass if the points lay much too close. With 200 picks of two
  // coordinates each, one should come near the full 5.
  EXPECT_GT(widest, 4.5f);
  EXPECT_LT(glm::distance(close.agent->destination(), close.targetPos), 0.3f) << "the agent is given the point";

  // ...but more than 30 from "BasePoint" it heads back to within 2 of it.
  close.agent->warp({25, 0, 25});
  step();
  const Vector3 base = GameObject::find("BasePoint")->transform().position();
  for (int i = 0; i < 50; ++i) {
    close.HyperChase();
    close.nextDestination();
    ASSERT_LE(std::abs(close.targetPos.x - base.x), 2);
    ASSERT_LE(std::abs(close.targetPos.z - base.z), 2);
    ASSERT_EQ(close.targetPos.y, base.y);
  }

  // A standing zombie picks nothing.
  close.Idle();
  const Vector3 kept = close.targetPos;
  close.nextDestination();
  EXPECT_EQ(close.targetPos, kept);
}

TEST_F(ZombieBehaviourTest, WithoutABasePointWanderingIsUnbounded) {
  load();
  // Done before the start, so the zombie's own search finds nothing: an inactive object is not
  // found by name.
  GameObject::find("BasePoint")->setActive(false);
  ZombieAI& zombie = addZombie({25, 0, 25});
  start();
  EXPECT_FALSE(zombie.basePoint);
  // Without a target the zombie goes straight to wandering and does not pick a point near the
  // target.
  zombie.target = nullptr;
  zombie.HyperChase();
  const Vector3 at = zombie.transform().position();
  zombie.nextDestination();
  EXPECT_LE(std::abs(zombie.targetPos.x - at.x), 25);
  EXPECT_LE(std::abs(zombie.targetPos.z - at.z), 25);
  // A pull back would put the point within 2 of the origin, as the heading for the base does in
  // the test above.
  EXPECT_GT(glm::distance(zombie.targetPos, Vector3(0, 0, 0)), 2) << "no pull back to the origin";
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(ZombieBehaviourTest, DyingCountsOnceLeavesGoreAndItsSoundAndTheZombieGoesAtTheEndOfTheFrame) {
  load();
  ZombieAI& first = addZombie({0, 0, -10});
  ZombieAI& second = addZombie({6, 0, -10});
  play::Game& game = start();
  seconds(1);
  // Drops whatever the level has played so far, so the counts below belong to the deaths.
  sound().clear();
  Ref<GameObject> object = &first.gameObject();
  const Vector3 at = first.transform().position();

  // Two blasts in one frame: each caller skips a zombie that is already dead.
  for (int caller = 0; caller < 2; ++caller)
    if (!first.isDead) first.die();
  EXPECT_EQ(game.destroyedTargets, 1);
  EXPECT_TRUE(first.isDead);
  EXPECT_FALSE(first.isMoving);
  EXPECT_TRUE(first.agent->isStopped);
  EXPECT_GE(first.deathAnim, 1);
  EXPECT_LE(first.deathAnim, 10);
  // Read without a step in between: the death state is entered at once, not on the animator's next
  // update.
  EXPECT_EQ(first.animator->currentState(), "Die_" + std::to_string(first.deathAnim));
  EXPECT_TRUE(object) << "still there until the frame ends";

  Ref<GameObject> gore = GameObject::find("Gore");
  ASSERT_TRUE(gore);
  EXPECT_EQ(gore->transform().parent(), nullptr);
  EXPECT_LT(glm::distance(gore->transform().position(), at), 1e-4f);
  EXPECT_NEAR(glm::dot(gore->transform().rotation(), identityRotation()), 1, 1e-5f);
  // One sound for two blasts, again because the second one skipped the dead zombie.
  ASSERT_EQ(sound().plays().size(), 1u);
  EXPECT_EQ(sound().plays()[0].clip, "sounds/gore1");
  EXPECT_FLOAT_EQ(sound().plays()[0].volume, 1);

  step();
  EXPECT_FALSE(object);
  EXPECT_TRUE(gore);
  second.die();
  EXPECT_EQ(game.destroyedTargets, 2);
  ASSERT_EQ(sound().plays().size(), 2u);
  EXPECT_EQ(sound().plays()[1].clip, "sounds/gore2") << "the gore sounds take turns";
  // Just past the gore's 5 s, counted from the first death.
  seconds(5.1f);
  EXPECT_FALSE(gore) << "the gore goes after its 5 s";
  EXPECT_TRUE(world.log().errors().empty());
}

}  // namespace
}  // namespace bh
