// The title's backdrop: the hundred blocks, the rain that shows them, and the melting speed's modes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "TestWorld.h"
#include "blockmelt/BlockMelt.h"
#include "blockmelt/MainMenuAnimation.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace bh {
namespace {

// Runs what the test gives it at the start of every physics step, before the routines waiting
// for that step: what it sees is what the previous step left.
class StepProbe : public Behaviour {
public:
  std::function<void()> step;
  void FixedUpdate() override {
    if (step) step();
  }
};

class MainMenuAnimationTest : public ::testing::Test {
protected:
  MainMenuAnimationTest() {
    surface = &GameObject::create("Surface").addComponent<blockmelt::BlockMelt>();
    GameObject& blue = GameObject::create("Blue");
    blueBlock = &blue.addComponent<Rigidbody>();
    blueBlock->setUseGravity(false);
    GameObject& object = GameObject::create("Title");
    object.setActive(false);  // so that the fields are set before it is created
    animation = &object.addComponent<blockmelt::MainMenuAnimation>();
    const std::string prefab = "templates/blockmelt/rainBlock";
    animation->blockPrefab = Asset<Template>(prefab, world.assets().load<Template>(prefab), &world.assets());
    animation->colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    animation->blueBlocks = {blueBlock};
    animation->blockMelt = surface;
    object.setActive(true);
    probe = &GameObject::create("Probe").addComponent<StepProbe>();
  }
  int shown() const {
    int count = 0;
    for (const auto& block : animation->blocks) count += block->activeSelf() ? 1 : 0;
    return count;
  }
  // Frames of 1/60 s until `until` game seconds.
  void runTo(float until) {
    while (Time::time() < until) world.frame();
  }

  test::TestWorld world;
  blockmelt::BlockMelt* surface = nullptr;
  Rigidbody* blueBlock = nullptr;
  blockmelt::MainMenuAnimation* animation = nullptr;
  StepProbe* probe = nullptr;
};

TEST_F(MainMenuAnimationTest, AHundredHiddenBlocksAreMadeInThePalettesColours) {
  ASSERT_EQ(animation->blocks.size(), 100u);
  ASSERT_EQ(animation->blockRigidbodies.size(), 100u);
  ASSERT_EQ(animation->colourMaterials.size(), 3u);
  std::vector<int> perColour(3);
  for (std::size_t index = 0; index < 100; ++index) {
    GameObject& block = *animation->blocks[index];
    EXPECT_FALSE(block.activeSelf());
    EXPECT_EQ(block.layer(), 12);
    EXPECT_EQ(animation->blockRigidbodies[index].get(), block.getComponent<Rigidbody>());
    EXPECT_EQ(animation->blockRigidbodies[index]->sleepThreshold(), 0);
    const Material& drawn = block.transform().child(0).gameObject().getComponent<MeshRenderer>()->drawnMaterial();
    EXPECT_EQ(drawn.shader(), "Standard");
    for (int colour = 0; colour < 3; ++colour)
      if (&drawn == animation->colourMaterials[static_cast<std::size_t>(colour)].get()) ++perColour[colour];
  }
  EXPECT_EQ(perColour[0] + perColour[1] + perColour[2], 100) << "each block wears one of the palette's materials";
  for (int count : perColour) EXPECT_GT(count, 10) << "picked evenly";
}

TEST_F(MainMenuAnimationTest, TheRainStartsAtElevenSecondsAndShowsAtMostOneBlockEachInterval) {
  runTo(10.9f);
  EXPECT_EQ(shown(), 0);
  // The rain's 0.025 s wait lasts two frames.
  std::vector<float> showTimes;
  int before = 0;
  while (shown() < 100 && Time::time() < 20) {
    world.frame();
    const int now = shown();
    ASSERT_LE(now - before, 1) << "at " << Time::time();
    if (now > before) {
      // The block shown is the first hidden one, placed within 6 of the rain's centre.
      GameObject& block = *animation->blocks[static_cast<std::size_t>(before)];
      EXPECT_TRUE(block.activeSelf());
      EXPECT_LE(glm::length(block.transform().position() - Vector3(0, 12, 0)), 6.01f);
      showTimes.push_back(Time::time());
    }
    before = now;
  }
  ASSERT_EQ(showTimes.size(), 100u);
  EXPECT_GE(showTimes.front(), 11);
  EXPECT_LT(showTimes.front(), 11.05f);
  for (std::size_t index = 1; index < showTimes.size(); ++index)
    EXPECT_GE(showTimes[index] - showTimes[index - 1], 0.025f);

  // All shown: nothing changes until one is hidden, and the hidden ones come back in creation order.
  world.frames(30);
  EXPECT_EQ(shown(), 100);
  animation->blocks[40]->setActive(false);
  animation->blocks[7]->setActive(false);
  world.frames(2);
  EXPECT_TRUE(animation->blocks[7]->activeSelf());
  EXPECT_FALSE(animation->blocks[40]->activeSelf());
  world.frames(2);
  EXPECT_TRUE(animation->blocks[40]->activeSelf());
}

// What each physics step starts with.
struct Step {
  float time;
  std::int32_t mode;
  float speed;
};

TEST_F(MainMenuAnimationTest, TheSpeedRampsUpThenRegrowsAndPausesAsItsModeSays) {
  std::vector<Step> steps;
  probe->step = [&] { steps.push_back({Time::time(), animation->meltMode, surface->meltingSpeed}); };
  blueBlock->sleep();
  runTo(1.9f);
  EXPECT_EQ(surface->meltingSpeed, 0);
  EXPECT_TRUE(blueBlock->isSleeping());
  runTo(2.1f);
  EXPECT_FALSE(blueBlock->isSleeping()) << "the blue blocks wake at 2 s";

  // The ramp: 0.000007 a step up to 0.0055 (786 steps), then 3 s before the modes are read.
  runTo(21);
  ASSERT_GT(steps.size(), 1000u);
  int rampSteps = 0;
  for (std::size_t index = 1; index < steps.size(); ++index)
    if (steps[index].speed > steps[index - 1].speed) {
      EXPECT_NEAR(steps[index].speed - steps[index - 1].speed, 0.000007f, 1e-9f);
      ++rampSteps;
    }
  EXPECT_EQ(rampSteps, 786);
  EXPECT_GE(surface->meltingSpeed, 0.0055f);

  // Pause: the speed stops for 4 s, then comes back at 0.0055.
  steps.clear();
  animation->meltMode = 2;
  runTo(25.5f);
  EXPECT_EQ(animation->meltMode, 0);
  float stoppedFrom = -1, backAt = -1;
  for (const Step& step : steps) {
    if (stoppedFrom < 0 && step.speed == 0) stoppedFrom = step.time;
    if (stoppedFrom >= 0 && backAt < 0 && step.speed == 0.0055f) backAt = step.time;
  }
  EXPECT_NEAR(backAt - stoppedFrom, 4, 0.05f);

  // Regrow: down 0.00005 a step to -0.005 or below, held 1.5 s, then straight back to 0.005 or more.
  steps.clear();
  animation->meltMode = 1;
  runTo(33);
  EXPECT_EQ(animation->meltMode, 0);
  float lowest = 1, heldFrom = -1, rising = -1;
  for (std::size_t index = 1; index < steps.size(); ++index) {
    const float change = steps[index].speed - steps[index - 1].speed;
    if (change < 0) {
      EXPECT_NEAR(change, -0.00005f, 1e-7f);
    }
    lowest = std::min(lowest, steps[index].speed);
    if (heldFrom < 0 && steps[index].speed <= -0.005f) heldFrom = steps[index].time;
    if (heldFrom >= 0 && rising < 0 && change > 0) {
      rising = steps[index].time;
      EXPECT_GE(steps[index].speed, 0.005f) << "all at once, within one step";
      EXPECT_LT(steps[index].speed, 0.00505f);
    }
  }
  EXPECT_LE(lowest, -0.005f);
  EXPECT_GT(lowest, -0.00505f);
  EXPECT_NEAR(rising - heldFrom, 1.5f, 0.05f);

  // At 35 s exactly (single precision) the mode turns to regrow by itself; nothing before it.
  steps.clear();
  runTo(35.5f);
  const Step* last = nullptr;
  for (const Step& step : steps)
    if (step.mode == 0) last = &step;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->time, 35.0f) << "the last step in mode 0 is the one at exactly 35 s";
  EXPECT_EQ(animation->meltMode, 1);

  // 51.1 s is no exact multiple on the double clock, whose steps are 0.0199999995 s: no pause.
  steps.clear();
  runTo(52);
  for (const Step& step : steps) EXPECT_NE(step.mode, 2) << "at " << step.time;
}

}  // namespace
}  // namespace bh
