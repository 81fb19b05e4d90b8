// Leaving out what a camera or the sun's box cannot see: a sphere counts while any of it may be inside.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"

namespace bh {
namespace {

TEST(Frustum, KeepsSpheresThatReachInsideAndDropsTheRest) {
  // Looking down −Z from the origin, 90° wide and high, from 1 to 100.
  const Frustum view(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                     glm::lookAt(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)));
  struct Case {
    const char* name;
    Vector3 centre;
    float radius;
    bool touches;
  };
  const Case cases[] = {
      {"ahead", {0, 0, -10}, 0.5f, true},
      {"behind", {0, 0, 10}, 0.5f, false},
      {"behind but reaching past the near plane", {0, 0, 0.5f}, 2, true},
      {"beyond the far plane", {0, 0, -110}, 5, false},
      {"just outside the side", {11, 0, -10}, 0.5f, false},
      {"straddling the side", {10.5f, 0, -10}, 1, true},
      {"above the top", {0, 12, -10}, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(view.touches(c.centre, c.radius), c.touches) << c.name;
}

TEST(Frustum, AnOrthographicBoxHasFlatSides) {
  const Frustum box(glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.0f, 20.0f));
  EXPECT_TRUE(box.touches({4.5f, 0, -1}, 0.1f));
  EXPECT_FALSE(box.touches({5.5f, 0, -1}, 0.1f));
  EXPECT_TRUE(box.touches({0, 0, -19.9f}, 0.1f));
  EXPECT_FALSE(box.touches({0, 0, -21}, 0.5f));
}

TEST(Frustum, ASweptSphereCountsWhenItsPathEntersTheView) {
  const Frustum box(glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.0f, 20.0f));
  EXPECT_TRUE(box.touchesSwept({8, 0, -1}, 0.5f, {-1, 0, 0})) << "heading in";
  EXPECT_FALSE(box.touchesSwept({8, 0, -1}, 0.5f, {1, 0, 0})) << "heading away";
  EXPECT_FALSE(box.touchesSwept({8, 0, -1}, 0.5f, {0, -1, 0})) << "passing beside";
  EXPECT_TRUE(box.touchesSwept({0, 0, -1}, 0.5f, {1, 0, 0})) << "starting inside";
}

}  // namespace
}  // namespace bh
