// The level's moving props through frames: rotating and swinging props (their axes, senses and
// turns, a misspelt axis, the stop at the level's end) and the conveyor, which carries resting
// physics blocks and scrolls its belt in every state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "flow/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/PlatformMover.h"
#include "presentation/Rotate.h"
#include "presentation/Swing.h"

namespace bh {
namespace {

using flow::GameState;
using presentation::PlatformMover;
using presentation::Rotate;
using presentation::Swing;

// A quarter second is exact in binary, so game time and the distances travelled add up exactly.
constexpr float quarter = 0.25f;
// Tilted, so that the prop's own axes are none of the world's.
const Vector3 tilt{30, 90, 0};

// Moves props by whole frames and compares their poses with values worked out in advance. Objects
// start from one fixed position and tilt, fields are set before the first frame runs, and the
// checks then read the transform, the component's own state or the error log. The conveyor tests
// build on the same fixture for its world and game manager, but advance by frames of their own.
// Where one test runs several cases, each case destroys its props and runs a frame of zero length,
// so nothing carries over into the next.
class LevelPropsTest : public test::PresentationFixture {
protected:
  // The position is away from the world's origin, so a turn in place can be told from an orbit
  // around the origin. Later checks repeat (1, 2, 3) literally and must change along with it.
  GameObject& prop(const char* name) {
    GameObject& object = GameObject::create(name);
    object.transform().setPosition({1, 2, 3});
    object.transform().setEulerAngles(tilt);
    return object;
  }
  void quarters(int count) {
    for (int i = 0; i < count; ++i) world.frame(quarter);
  }
  // Counts whole-string matches, so a message with anything added before or after the text is not
  // counted.
  int errorsSaying(const std::string& text) {
    const std::vector<std::string> errors = world.log().errors();
    return static_cast<int>(std::count(errors.begin(), errors.end(), text));
  }
};

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this limit lets
// through a difference of about 0.16 degrees.
bool sameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; }

// The expected angle is 60 x speed x direction after one second, so direction is a multiplier and
// not just a sign: 60 x 1 x 2 gives 120, and 60 x 0.5 x 1 gives 30.
TEST_F(LevelPropsTest, ARotatingPropTurnsSixtyDegreesASecondPerSpeedAboutItsOwnAxis) {
  struct Case {
    float speed;
    std::int32_t direction;
    const char* axis;
    Vector3 ownAxis;
    float degreesInASecond;
  };
  const Case cases[] = {
      {1, 1, "y", axis::up, 60},       {1, -1, "y", axis::up, -60},    {1, 2, "y", axis::up, 120},
      {0.5f, 1, "x", axis::right, 30}, {1, 1, "z", axis::forward, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.axis) + " speed " + std::to_string(c.speed) + " direction " +
                 std::to_string(c.direction));
    GameObject& object = prop("Windmill");
    const Quaternion start = object.transform().rotation();
    Rotate& rotate = object.addComponent<Rotate>();
    rotate.speed = c.speed;
    rotate.direction = c.direction;
    rotate.axis = c.axis;
    quarters(4);
    // The turn is multiplied on the right, which applies it about the prop's own axis. On the left
    // it would be about the world's, and the tilt makes the two results differ.
    EXPECT_TRUE(sameRotation(object.transform().rotation(), start * angleAxis(c.degreesInASecond, c.ownAxis)));
    EXPECT_EQ(object.transform().position(), Vector3(1, 2, 3));
    // Destruction takes effect as a frame ends; the zero-length frame lets that happen without
    // adding game time.
    destroy(object);
    world.frame(0);
  }
}

// Axis and speed are left at the component's defaults. Sixteen quarters are 4 s, which is two full
// round trips.
TEST_F(LevelPropsTest, ASwingingPropFirstTravelsBackAlongItsOwnRightThenTurnsEverySecond) {
  GameObject& object = prop("Pendulum");
  const Vector3 start = object.transform().position();
  const Vector3 right = object.transform().right();
  Swing& swing = object.addComponent<Swing>();
  // Where along its right it is after each quarter: out to -1 in a second, back to the start in the
  // next, and so on.
  const float expected[] = {-0.25f, -0.5f, -0.75f, -1, -0.75f, -0.5f, -0.25f, 0,
                            -0.25f, -0.5f, -0.75f, -1, -0.75f, -0.5f, -0.25f, 0};
  for (int i = 0; i < 16; ++i) {
    world.frame(quarter);
    const Vector3 offset = object.transform().position() - start;
    EXPECT_NEAR(glm::dot(offset, right), expected[i], 1e-5f) << "quarter " << i;
    // What is left of the offset after taking out the part along right must vanish, so the prop
    // keeps to that one line.
    EXPECT_NEAR(glm::length(offset - right * glm::dot(offset, right)), 0, 1e-5f) << "quarter " << i;
  }
  EXPECT_EQ(swing.direction, 1);
  // After the sixteenth frame swingTime lies one frame ahead of the clock. The comparison can be
  // exact because quarter seconds add up without rounding.
  EXPECT_EQ(swing.swingTime, Time::time() + quarter);
}

TEST_F(LevelPropsTest, AnUpperCaseOrUnknownAxisIsReportedEveryFrameAndNothingMoves) {
  for (const char* axis : {"Y", "X", "w", ""}) {
    SCOPED_TRACE(std::string("axis \"") + axis + "\"");
    GameObject& turning = prop("Windmill");
    turning.addComponent<Rotate>().axis = axis;
    GameObject& swinging = prop("Pendulum");
    swinging.addComponent<Swing>().axis = axis;
    // Each case counts only its own errors: two props reporting once a frame for 5 frames make 10.
    world.log().clear();
    quarters(5);
    EXPECT_EQ(errorsSaying("Axis must be lowercase: x,y,z"), 10);
    for (GameObject* object : {&turning, &swinging}) {
      EXPECT_EQ(object->transform().position(), Vector3(1, 2, 3));
      EXPECT_TRUE(sameRotation(object->transform().rotation(), fromEuler(tilt)));
    }
    destroy(turning);
    destroy(swinging);
    world.frame(0);
  }
}

TEST_F(LevelPropsTest, RotatingAndSwingingPropsFreezeOnceTheLevelHasEndedButNotWhilePaused) {
  struct Case {
    GameState state;
    bool moves;
  };
  // Paused counts as moving here: what stops the props is the level having ended, not the state
  // differing from Running.
  const Case cases[] = {
      {GameState::Running, true},
      {GameState::Paused, true},
      {GameState::LevelCompletedAnimation, false},
      {GameState::LevelCompleted, false},
      {GameState::LevelFailedAnimation, false},
      {GameState::LevelFailed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // The previous case may have left an ended state, in which the first two quarters would not
    // move anything.
    gameManager->gameState = GameState::Running;
    GameObject& turning = prop("Windmill");
    turning.addComponent<Rotate>();
    GameObject& swinging = prop("Pendulum");
    Swing& swing = swinging.addComponent<Swing>();
    quarters(2);  // half way out
    gameManager->gameState = c.state;
    const Quaternion rotation = turning.transform().rotation();
    const Vector3 position = swinging.transform().position();
    const std::int32_t direction = swing.direction;
    // The first turn comes after four quarters, so quarters three to eight cross exactly one and
    // take the swing from -0.5 back to 0. Eight quarters instead of six would bring it round to
    // the same place and direction, and the checks for a change would fail.
    quarters(6);  // across a turn
    EXPECT_EQ(turning.transform().rotation() != rotation, c.moves);
    EXPECT_EQ(swinging.transform().position() != position, c.moves);
    EXPECT_EQ(swing.direction != direction, c.moves);
    destroy(turning);
    destroy(swinging);
    world.frame(0);
  }
}

// A belt along world +x (its own forward, turned), with three blocks resting on it.
class ConveyorTest : public LevelPropsTest {
protected:
  // The box is 12 long on its own z axis, so turned by 90 degrees it reaches from -6 to 6 along x.
  // Starting at -4 to -2 and moving 2 units a second, the blocks have room for the four
  // half-second runs of the longest test.
  ConveyorTest() {
    GameObject& belt = GameObject::create("Conveyor");
    belt.transform().setEulerAngles({0, 90, 0});
    belt.addComponent<BoxCollider>().setSize({2, 0.2f, 12});
    renderer = &belt.addComponent<MeshRenderer>();
    mover = &belt.addComponent<PlatformMover>();
    for (float x : {-4.0f, -3.0f, -2.0f}) {
      GameObject& block = GameObject::create("Block");
      // The belt's top is at 0.1, half its height of 0.2, and half a block is 0.25, so a resting
      // block's centre is at 0.35.
      block.transform().setPosition({x, 0.1f + 0.25f, 0});
      block.addComponent<BoxCollider>().setSize(Vector3(0.5f));
      block.addComponent<Rigidbody>();
      blocks.push_back(&block);
      mover->platformObjects.emplace_back(block);
    }
    // The components have had their first frame before a test body starts.
    world.frame(0.02f);
  }
  // Physics steps of 0.02 s, one a frame.
  void steps(int count) {
    for (int i = 0; i < count; ++i) world.frame(0.02f);
  }
  // Time is taken from the number of physics steps run, not from the frames' lengths: 50 steps are
  // 1 s.
  float fixedTime() const { return static_cast<float>(Engine::current().clock().fixedStepCount) * 0.02f; }
  float beltOffset() { return renderer->material().mainTextureOffset.y; }

  MeshRenderer* renderer = nullptr;
  PlatformMover* mover = nullptr;
  // In order of rising x. These are plain pointers, so the entry of a destroyed block must not be
  // used again.
  std::vector<GameObject*> blocks;
};

// The constructor never assigns platformRenderer, so a match means the mover looked it up itself.
TEST_F(ConveyorTest, ItFindsTheRendererOnItsOwnObject) { EXPECT_EQ(mover->platformRenderer.get(), renderer); }

TEST_F(ConveyorTest, ItCarriesItsRestingBlocksAlongItsForwardInEveryState) {
  const GameState states[] = {GameState::Running, GameState::Paused, GameState::LevelCompleted, GameState::LevelFailed};
  for (const GameState state : states) {
    SCOPED_TRACE(static_cast<int>(state));
    gameManager->gameState = state;
    std::vector<Vector3> before;
    // The blocks are not put back between states, so each state measures from where the last one
    // left them.
    for (GameObject* block : blocks) before.push_back(block->transform().position());
    steps(25);  // half a second: one unit at the default speed
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const Vector3 now = blocks[i]->transform().position();
      EXPECT_NEAR(now.x - before[i].x, 1, 0.02f) << "block " << i;
      EXPECT_NEAR(now.y, 0.35f, 0.02f) << "block " << i;  // still resting on the belt
      EXPECT_NEAR(now.z, 0, 0.02f) << "block " << i;
    }
  }
}

// Moving a sleeping body's transform wakes it, or the belt would slide out from under it.
TEST_F(ConveyorTest, BlocksThatFellAsleepOnAStoppedBeltAreCarriedWhenItRuns) {
  mover->setEnabled(false);
  steps(200);
  // Without this the test could pass with blocks that had never slept.
  for (GameObject* block : blocks) ASSERT_TRUE(block->getComponent<Rigidbody>()->isSleeping());
  const float firstX = blocks.front()->transform().position().x;
  mover->setEnabled(true);
  steps(25);
  EXPECT_NEAR(blocks.front()->transform().position().x - firstX, 1, 0.02f);
  EXPECT_NEAR(blocks.front()->transform().position().y, 0.35f, 0.02f);
}

TEST_F(ConveyorTest, TheBeltOffsetFollowsGameTimeWhateverTheStepsAreLike) {
  EXPECT_EQ(renderer->material().mainTextureOffset.x, 0);
  for (float frame : {0.02f, 0.05f, 0.013f, 0.1f, 0.3f, 0.02f}) {
    // A frame shorter than 0.02 s may run no physics step and a long one may run several, which is
    // why the offset is compared with the step count.
    world.frame(frame);
    EXPECT_NEAR(beltOffset(), 0.6f * fixedTime(), 1e-5f) << "after a frame of " << frame;
  }
  mover->textureOffsetSpeed = -1.5f;
  steps(3);
  // The new speed applies to the whole time so far, not just to the last three steps. The offset
  // is speed times total time, so at 1 s a change from 0.6 to -1.5 moves it from 0.6 to -1.5 at
  // once.
  EXPECT_NEAR(beltOffset(), -1.5f * fixedTime(), 1e-5f);
}

TEST_F(ConveyorTest, ABlockRemovedFromTheBeltLeavesTheOthersMoving) {
  const float lastX = blocks.back()->transform().position().x;
  // The block is not taken out of platformObjects, so the mover meets an entry whose object is
  // gone, ahead of the ones it must still carry.
  destroy(*blocks.front());
  steps(25);
  EXPECT_NEAR(blocks.back()->transform().position().x - lastX, 1, 0.02f);
  EXPECT_NEAR(beltOffset(), 0.6f * fixedTime(), 1e-5f);
  EXPECT_TRUE(world.log().errors().empty());
}

}  // namespace
}  // namespace bh
