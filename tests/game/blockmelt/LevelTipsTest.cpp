// A level's tip: where its box sits, how it fades, and when it goes.
#include <gtest/gtest.h>

#include "GuiBounds.h"
#include "TestWorld.h"
#include "blockmelt/LevelTips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace bh {
namespace {

// Runs a tip from creation to its own removal on a portrait screen, once per line count. The loop
// notes when the tint first shows and when it is full, measures the drawn box at that moment, and
// ends once the component is gone.
constexpr int width = 1080, height = 1920;

struct TipCase {
  int lines;
  float boxHeight;
  float removedAfter;  // seconds: 1 before the fade, 1 in, the wait, 1 out
};

class LevelTipsTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(LevelTipsTest, TheBoxSitsAtTheBottomAndGoesAfterItsFade) {
  test::TestWorld world;
  Screen::setSize(width, height);
  GameObject& level = GameObject::create("Tips");
  auto& tips = level.addComponent<blockmelt::LevelTips>();
  tips.levelTip = "Melt the tower";
  tips.lineCount = GetParam().lines;
  const float start = Time::time();

  world.frame();
  EXPECT_EQ(tips.textAreaSizeY, static_cast<int>(GetParam().boxHeight));
  EXPECT_TRUE(test::guiBounds(world).empty()) << "nothing shows while the tint is clear";

  float shownAt = -1, fullAt = -1;
  // The 30 s cap keeps a tip that never goes from hanging the test.
  while (level.getComponent<blockmelt::LevelTips>() && Time::time() - start < 30) {
    world.frame();
    // Looked up again because the frame may have removed the component, leaving `tips` dangling.
    const auto* still = level.getComponent<blockmelt::LevelTips>();
    if (!still) break;
    if (shownAt < 0 && still->fadeColor.a > 0) shownAt = Time::time() - start;
    if (fullAt < 0 && still->fadeColor.a >= 1) {
      fullAt = Time::time() - start;
      const test::Bounds drawn = test::guiBounds(world);
      EXPECT_NEAR(drawn.left, width * 0.5f - 200, 1);
      EXPECT_NEAR(drawn.right, width * 0.5f + 200, 1);
      // One line: 1920 - 36 + 6 puts the top at 1890 and the bottom at 1926.
      EXPECT_NEAR(drawn.top, height - GetParam().boxHeight + 6, 1);
      EXPECT_NEAR(drawn.bottom, height + 6, 1) << "its lower 6 pixels lie below the screen";
    }
  }
  EXPECT_NEAR(shownAt, 1, 0.05f);
  EXPECT_NEAR(fullAt, 2, 0.05f);
  EXPECT_EQ(level.getComponent<blockmelt::LevelTips>(), nullptr);
  EXPECT_NEAR(Time::time() - start, GetParam().removedAfter, 0.1f);
}

// Each line adds 12 pixels and 2 s: heights are 24 + 12 × lines, and the wait is 5.5 + 2 × lines,
// so 7.5 s for one line.
INSTANTIATE_TEST_SUITE_P(Lines, LevelTipsTest,
                         ::testing::Values(TipCase{1, 36, 10.5f}, TipCase{2, 48, 12.5f}, TipCase{3, 60, 14.5f}));

}  // namespace
}  // namespace bh
