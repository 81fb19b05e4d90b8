// The GL backend on a real context, when one can be made (SDL's offscreen driver and Mesa);
// skipped otherwise. The screenshot command is the fuller check by eye.
#include <gtest/gtest.h>


#include "GlWindow.h"
#include "TestWorld.h"
#include "app/Window.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"

namespace bh {
namespace {

struct Pixel {
  int r, g, b;
};

Pixel at(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

TEST(GlSmoke, TheDemoSceneDrawsSkyAboveAndLitGroundBelow) {
  std::string whyNot;
  const std::unique_ptr<app::Window> window = test::openGlWindow(270, 480, whyNot);
  if (!window) GTEST_SKIP() << whyNot;
  const int width = Screen::width(), height = Screen::height();
  {
    test::TestWorld world({"Demo"});
    RenderSystem& renderer = world.engine().addSystem(std::make_unique<RenderSystem>());
    ASSERT_TRUE(world.scenes().loadNow(0));
    world.frame();
    const auto pixels = RenderSystem::readScreen(width, height);
    EXPECT_GE(renderer.stats().instances, 10);

    const Pixel sky = at(pixels, width, width / 2, 5);
    EXPECT_GT(sky.b, sky.r) << "a blue sky at the top";
    const Pixel ground = at(pixels, width, width / 2, height - 5);
    EXPECT_GT(ground.g, ground.r) << "green ground at the bottom";
    EXPECT_GT(ground.g, ground.b);
    EXPECT_TRUE(world.log().errors().empty());
  }
  Screen::setSize(1080, 1920);
}

}  // namespace
}  // namespace bh
