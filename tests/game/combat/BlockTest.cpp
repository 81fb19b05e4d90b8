// Blocks: each counts itself into the level, shows green while it moves and grey for good once
// knocked (only in Running, after the level's first launch), and an untouched one that reaches a
// platform end counts against the player.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/Block.h"
#include "flow/GameState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace bh::combat {
namespace {

using flow::GameState;

constexpr Color grey{0.7f, 0.7f, 0.7f, 1};
constexpr Color green{0, 0.8f, 0.5f, 1};

// Each test starts in the loaded Combat scene and makes its own blocks, giving them speeds by hand
// so that the colour rules can be met exactly at their limits.
class BlockTest : public test::CombatFixture {
protected:
  void SetUp() override { start(); }
  // A block of the block material on a body without gravity, so it keeps the speed it is given.
  Block& blockAt(const Vector3& position) {
    // Body and collider sit on the parent and the renderer on a child, so Block has to look below
    // its own object to find what it colours.
    GameObject& made = GameObject::create("Block");
    made.transform().setPosition(position);
    made.addComponent<BoxCollider>();
    made.addComponent<Rigidbody>().setUseGravity(false);
    GameObject& look = GameObject::create("Look", &made.transform());
    look.addComponent<MeshRenderer>().materialAsset = material("materials/block");
    Block& block = made.addComponent<Block>();
    // Run before returning, since the tests go on to use what Block fills in for itself, such as
    // rb and defaultColor.
    world.frame();
    return block;
  }
  Asset<Material> material(const std::string& name) {
    return Asset<Material>(name, world.assets().load<Material>(name), &world.assets());
  }
  static Color colorOf(Block& block) {
    return block.gameObject().getComponentInChildren<MeshRenderer>()->drawnMaterial().color();
  }
  // One frame passes after the change, so Block has seen the new speed by the time a test checks
  // it. The speed then stays until the next call, with no gravity to alter it.
  void moveAt(Block& block, float speed) {
    block.rb->setVelocity({speed, 0, 0});
    world.frame();
  }
  // A launch as far as blocks care.
  static void launchOnce() { game().bMissileFired = true; }
};

TEST_F(BlockTest, EachBlockCountsItselfAndKeepsItsMaterialsColour) {
  // Taken as a difference, so the count does not depend on what the scene has already added.
  const std::int32_t before = game().requiredScore;
  Block& first = blockAt({0, 0, 0});
  Block& second = blockAt({3, 0, 0});
  EXPECT_EQ(game().requiredScore, before + 2);
  const Color orange = material("materials/block")->color();
  EXPECT_EQ(first.defaultColor, orange);
  EXPECT_EQ(second.defaultColor, orange);
  EXPECT_FALSE(first.bScoreAdded);
  EXPECT_FALSE(first.bColorChanged);
}

TEST_F(BlockTest, AtOneUnitASecondABlockTurnsGreenAndBackWhenItStops) {
  launchOnce();
  Block& block = blockAt({0, 0, 0});
  moveAt(block, 1.0f);
  EXPECT_EQ(colorOf(block), green);
  EXPECT_TRUE(block.bColorChanged);
  moveAt(block, 0);
  EXPECT_EQ(colorOf(block), block.defaultColor);
  EXPECT_FALSE(block.bColorChanged);
  EXPECT_FALSE(block.bScoreAdded);
}

TEST_F(BlockTest, AtOneAndAHalfUnitsASecondABlockTurnsGreyForGood) {
  launchOnce();
  Block& block = blockAt({0, 0, 0});
  moveAt(block, 1.5f);
  EXPECT_TRUE(block.bScoreAdded);
  const Material& look = block.gameObject().getComponentInChildren<MeshRenderer>()->drawnMaterial();
  EXPECT_EQ(look.color(), grey);
  EXPECT_FLOAT_EQ(look.getFloat("_Metallic"), 0.2f);
  EXPECT_FLOAT_EQ(look.getFloat("_Glossiness"), 0);
  moveAt(block, 0);
  // A speed of 1 would turn a fresh block green; here it must leave the grey alone.
  moveAt(block, 1.0f);
  EXPECT_EQ(colorOf(block), grey);
}

// Both blocks start from the same material asset. A tint written into that asset would colour the
// resting block too, so the moving one needs a material of its own, and the resting one must not
// have been given one.
TEST_F(BlockTest, OnlyTheMovingBlockChangesItsOwnMaterial) {
  launchOnce();
  Block& moving = blockAt({0, 0, 0});
  Block& resting = blockAt({4, 0, 0});
  moveAt(moving, 1.0f);
  EXPECT_EQ(colorOf(resting), resting.defaultColor);
  EXPECT_FALSE(resting.gameObject().getComponentInChildren<MeshRenderer>()->hasOwnMaterial());
}

TEST_F(BlockTest, BlocksKeepTheirColourBeforeTheFirstLaunchAndOutsideRunning) {
  Block& block = blockAt({0, 0, 0});
  moveAt(block, 1.5f);
  EXPECT_EQ(colorOf(block), block.defaultColor);
  EXPECT_FALSE(block.bScoreAdded);

  launchOnce();
  manager().gameState = GameState::Paused;
  moveAt(block, 1.5f);
  EXPECT_EQ(colorOf(block), block.defaultColor);
  manager().gameState = GameState::Running;
  moveAt(block, 1.0f);
  EXPECT_EQ(colorOf(block), green);
}

TEST_F(BlockTest, ABlockWithoutABodyStaysAsItIs) {
  launchOnce();
  // The renderer is on the object itself and there is no Rigidbody, so there is no speed to read.
  // Three frames must pass without a colour change.
  GameObject& made = GameObject::create("Loose");
  made.addComponent<MeshRenderer>().materialAsset = material("materials/block");
  Block& block = made.addComponent<Block>();
  world.frames(3);
  EXPECT_FALSE(block.bColorChanged);
  EXPECT_EQ(colorOf(block), block.defaultColor);
}

// The end box spans z 4.5 to 5.5. A unit block starting at z = 3 has its front at 3.5 and touches
// it after about 1 s at speed 1, well within the 2 s run. The third block enters a trigger without
// the tag, so only one of the three arrivals may count.
TEST_F(BlockTest, AnUntouchedBlockReachingAPlatformEndCountsAndAKnockedOneDoesNot) {
  GameObject& end = box("End", {0, 0, 5}, {10, 2, 1});
  end.setTag("PlatformEnd");
  end.getComponent<BoxCollider>()->setTrigger(true);
  GameObject& other = box("Other", {0, 0, -5}, {10, 2, 1});
  other.getComponent<BoxCollider>()->setTrigger(true);
  // Enough blocks that one arrival does not fail the level.
  for (int i = 0; i < 10; ++i) blockAt({100.0f + 3 * static_cast<float>(i), 0, 0});

  Block& untouched = blockAt({-2, 0, 3});
  untouched.rb->setVelocity({0, 0, 1});
  Block& knocked = blockAt({2, 0, 3});
  knocked.bScoreAdded = true;
  knocked.rb->setVelocity({0, 0, 1});
  Block& elsewhere = blockAt({0, 0, -3});
  elsewhere.rb->setVelocity({0, 0, -1});
  seconds(2);
  EXPECT_EQ(game().platformEndCount, 1);
  EXPECT_EQ(manager().gameState, GameState::Running);
}

}  // namespace
}  // namespace bh::combat
