// Trails and lines without a GPU: the strip's vertices, what a trail records as its object moves,
// a line's points, and the frame's effect list (culling, order, shared draws).
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectList.h"
#include "platform/render/Frustum.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Ribbon.h"
#include "platform/render/TrailRenderer.h"

namespace bh {
namespace {

// Checks ribbon geometry from the bottom up, with no drawing. Plain point lists go through
// appendRibbon and ribbonBounds first; then a trail records points as frames pass and a line
// derives them from its positions; last, EffectList sorts, culls and batches ribbons and particles
// from the RenderWorld. The stages share one measure, a point's `along`, which runs from 0 at the
// start to 1 at the end and decides width, colour and u. Most views are from this eye, on the
// negative z side of the shapes.
const Vector3 eyeBehind{0, 0, -10};

// The output starts empty, so the returned count of appended vertices must equal its size; every
// test that uses this helper checks that too.
std::vector<RibbonVertex> ribbon(const std::vector<RibbonPoint>& points, bool loop, const RibbonStyle& style,
                                 const Vector3& eye = eyeBehind) {
  std::vector<RibbonVertex> out;
  const std::size_t appended = appendRibbon(points.data(), points.size(), loop, style, eye, out);
  EXPECT_EQ(appended, out.size());
  return out;
}

// Width, colour and alpha are interpolated by `along`. The middle point at 0.5 is therefore 1
// wide, halfway from 2 to 0. In a segment's six vertices, 0 and 1 are the two sides of its start,
// and 2 and 5 the two sides of its end.
TEST(Ribbon, AStripAcrossTheViewNarrowsAndFadesFromStartToEnd) {
  RibbonStyle style;
  style.startWidth = 2;
  style.endWidth = 0;
  style.startColor = {1, 0, 0, 1};
  style.endColor = {0, 0, 1, 0};
  style.tint = {1, 1, 1, 0.5f};
  const auto out = ribbon({{{0, 0, 0}, 0}, {{1, 0, 0}, 0.5f}, {{2, 0, 0}, 1}}, false, style);
  ASSERT_EQ(out.size(), 12u) << "two segments, two triangles each";
  // The first segment's corners: the start point 2 wide, the middle 1 wide, across the view (y).
  EXPECT_NEAR(std::abs(out[0].position.y - out[1].position.y), 2, 1e-5f);
  EXPECT_NEAR(std::abs(out[2].position.y - out[5].position.y), 1, 1e-5f);
  EXPECT_NEAR(out[0].position.z, 0, 1e-5f) << "it faces the eye: no depth across it";
  EXPECT_EQ(out[0].color, Vector4(1, 0, 0, 0.5f)) << "start colour times the tint";
  // Halfway between red at alpha 1 and blue at alpha 0 is (0.5, 0, 0.5, 0.5); the tint's alpha of
  // 0.5 brings the last value to 0.25.
  EXPECT_EQ(out[2].color, Vector4(0.5f, 0, 0.5f, 0.25f));
  EXPECT_EQ(out.back().color, Vector4(0, 0, 1, 0));
  EXPECT_NEAR(out.back().position.y, 0, 1e-5f) << "the end is 0 wide";
  // u follows the path and v crosses it, so the two corners at the start differ only in v.
  EXPECT_EQ(out[0].uv, Vector2(0, 0));
  EXPECT_EQ(out[1].uv, Vector2(0, 1));
  EXPECT_EQ(out.back().uv, Vector2(1, 1));
}

TEST(Ribbon, TheShapesOfFewPointsLoopsAndViewsDownThePath) {
  const struct {
    const char* what;
    std::vector<RibbonPoint> points;
    bool loop;
    Vector3 eye;
    // Six for each segment: four points make three segments when open (18) and four when closed
    // (24). A single point makes none, even as a loop, while a segment of no length still counts.
    std::size_t vertices;
  } cases[] = {
      {"no point", {}, false, eyeBehind, 0},
      {"one point", {{{0, 0, 0}, 0}}, true, eyeBehind, 0},
      {"a square, open",
       {{{0, 0, 0}, 0}, {{1, 0, 0}, 0.25f}, {{1, 1, 0}, 0.5f}, {{0, 1, 0}, 0.75f}},
       false,
       eyeBehind,
       18},
      {"a square, closed",
       {{{0, 0, 0}, 0}, {{1, 0, 0}, 0.25f}, {{1, 1, 0}, 0.5f}, {{0, 1, 0}, 0.75f}},
       true,
       eyeBehind,
       24},
      {"seen along its length", {{{0, 0, 0}, 0}, {{0, 0, 5}, 1}}, false, {0, 0, -10}, 6},
      {"a repeated point", {{{0, 0, 0}, 0}, {{0, 0, 0}, 0.5f}, {{1, 0, 0}, 1}}, false, eyeBehind, 12},
  };
  for (const auto& shape : cases) {
    const auto out = ribbon(shape.points, shape.loop, {});
    EXPECT_EQ(out.size(), shape.vertices) << shape.what;
    // The count alone would not notice broken positions. A repeated point has no direction, and a
    // path pointing at the eye has no sideways direction from a cross product, so careless
    // normalising would give NaN here.
    for (const RibbonVertex& vertex : out)
      EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y) &&
                  std::isfinite(vertex.position.z))
          << shape.what;
  }
  // The closing segment ends on the first point with u = 1.
  const auto closed = ribbon(cases[3].points, true, {});
  // The last vertex is a corner beside the first point, not on it, so the tolerance leaves room
  // for the strip's sideways offset. The row is picked by index, so cases[3] must remain the
  // closed square.
  EXPECT_NEAR(closed.back().position.x, 0, 0.71f);
  EXPECT_NEAR(closed.back().position.y, 0, 0.71f);
  EXPECT_EQ(closed.back().uv.x, 1);
}

// ribbonBounds is not told whether the path is a loop, so the strip is built closed here: the
// sphere has to hold the closing segment too, as well as the widest part of the strip.
TEST(Ribbon, BoundsHoldEveryVertex) {
  RibbonStyle style;
  style.startWidth = 0.5f;
  style.endWidth = 3;
  const std::vector<RibbonPoint> points{{{-2, 1, 0}, 0}, {{4, -1, 2}, 0.5f}, {{1, 5, 1}, 1}};
  const RibbonBounds bounds = ribbonBounds(points.data(), points.size(), style);
  for (const RibbonVertex& vertex : ribbon(points, true, style))
    EXPECT_LE(glm::length(vertex.position - bounds.centre), bounds.radius + 1e-4f);
}

class Trail : public ::testing::Test {
protected:
  // Declared first, so that it is constructed before the object and the trail are made in it and
  // destroyed after the references to them are gone.
  test::TestWorld world;
  GameObject& object = GameObject::create("Comet");
  TrailRenderer& trail = object.addComponent<TrailRenderer>();

  // One frame (1/60 s) with the object at `x`.
  void frameAt(float x) {
    object.transform().setPosition({x, 0, 0});
    world.frame();
  }
  std::vector<RibbonPoint> drawn() {
    std::vector<RibbonPoint> points;
    trail.ribbonPoints(Time::timeAsDouble(), points);
    return points;
  }
};

// The distance is measured from the last recorded point, not from the last frame. 0.05 is skipped,
// but 0.12 is kept because it is 0.12 from 0, although only 0.07 from the frame before. 0.31 is
// too close to 0.3, which leaves 0, 0.12, 0.3 and 0.5.
TEST_F(Trail, RecordsWhereTheObjectWentAndDropsWhatIsOlderThanItsTime) {
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  const float steps[] = {0, 0.05f, 0.12f, 0.3f, 0.31f, 0.5f};
  for (float x : steps) frameAt(x);
  ASSERT_EQ(trail.positionCount(), 4) << "moves shorter than the minimum distance add nothing";
  EXPECT_EQ(trail.position(0).x, 0);
  EXPECT_EQ(trail.position(1).x, 0.12f);
  EXPECT_EQ(trail.position(3).x, 0.5f);

  frameAt(0.51f);  // the head runs ahead of the last recorded point
  const auto points = drawn();
  // Four recorded points plus the head, newest first, so `along` grows with age: age divided by
  // the trail's time. The oldest was recorded 6 frames ago, giving 0.1 / 0.5 = 0.2.
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0].position.x, 0.51f);
  EXPECT_EQ(points[0].along, 0);
  EXPECT_EQ(points[1].position.x, 0.5f);
  EXPECT_NEAR(points[1].along, (1.0f / 60) / 0.5f, 1e-4f) << "one frame old";
  EXPECT_NEAR(points[4].along, (6.0f / 60) / 0.5f, 1e-4f) << "the tail is the oldest point";

  // By now even the point at 0.5 is 31 frames old, past the half second, so all four have expired.
  // The one position still counted has no second place to stretch to, hence nothing is drawn.
  world.frames(30);  // half a second standing still
  EXPECT_EQ(trail.positionCount(), 1) << "only where it stands";
  EXPECT_TRUE(drawn().empty());
}

TEST_F(Trail, StopsEmittingAndClears) {
  for (int i = 0; i < 5; ++i) frameAt(static_cast<float>(i));
  EXPECT_EQ(trail.positionCount(), 5);
  trail.emitting = false;
  frameAt(10);
  EXPECT_EQ(trail.positionCount(), 5) << "no new points";
  EXPECT_EQ(drawn().front().position.x, 4) << "and no head following the object";
  trail.clear();
  EXPECT_TRUE(drawn().empty());
  trail.emitting = true;
  frameAt(11);
  EXPECT_EQ(trail.positionCount(), 1);
}

// The legs are 3 and 1 long, so the middle point lies at 3 / 4 of the length. The object stands at
// x = 10 to show that world-space positions ignore it.
TEST(Line, PointsAreSharesOfTheLengthInWorldOrOwnSpace) {
  test::TestWorld world;
  GameObject& object = GameObject::create("Beam");
  object.transform().setPosition({10, 0, 0});
  LineRenderer& line = object.addComponent<LineRenderer>();
  line.positions = {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}};
  std::vector<RibbonPoint> points;
  line.ribbonPoints(points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].position, Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(points[1].along, 0.75f);
  EXPECT_FLOAT_EQ(points[2].along, 1);

  line.loop = true;  // the way back (√10) is part of the length
  // The vector is reused without being cleared: ribbonPoints replaces its contents. The total is
  // now 4 + 3.162, which puts the last point at about 0.559 and leaves the rest for the closing
  // leg.
  line.ribbonPoints(points);
  EXPECT_NEAR(points[2].along, 4 / (4 + std::sqrt(10.0f)), 1e-5f);

  line.useWorldSpace = false;
  line.ribbonPoints(points);
  EXPECT_EQ(points[0].position, Vector3(10, 0, 0));
  EXPECT_EQ(points[2].position, Vector3(13, 1, 0));
}

class Effects : public ::testing::Test {
protected:
  test::TestWorld world;
  RenderWorld& render = world.engine().scene().service<RenderWorld>();
  EffectList list;

  // Each line has two points at one depth, so it makes one segment of 6 vertices, and z alone
  // decides its place in the order.
  LineRenderer& line(const std::string& name, float z, std::shared_ptr<const Material> material = nullptr) {
    LineRenderer& made = GameObject::create(name).addComponent<LineRenderer>();
    made.positions = {{-1, 0, z}, {1, 0, z}};
    if (material) made.setSharedMaterial(std::move(material));
    return made;
  }
  void build(const Frustum* view = nullptr) { list.build(render, eyeBehind, {0, 0, 1}, Time::timeAsDouble(), view); }
};

// The far lines are created nearer one first, so creation order cannot pass for sorting. The smoke
// at 20 separates them from the near ones, and those two differ in material and blend, so they
// cannot share a draw.
TEST_F(Effects, FarToNearAcrossKindsWithNeighbouringRibbonsSharingADraw) {
  auto glow = std::make_shared<Material>("Unlit");
  glow->blend = BlendMode::Additive;
  line("Far", 30);
  line("Farther", 40);
  GameObject& smoke = GameObject::create("Smoke");
  smoke.transform().setPosition({0, 0, 20});
  smoke.addComponent<ParticleSystem>().emit(3);
  line("Near", 10, glow);
  line("Nearest", 0);
  build();
  ASSERT_EQ(list.draws.size(), 4u);
  EXPECT_EQ(list.ribbons, 4);
  EXPECT_EQ(list.draws[0].particles, nullptr);
  EXPECT_EQ(list.draws[0].count, 12u) << "the two far lines, one draw";
  EXPECT_EQ(list.ribbonVertices[0].position.z, 40) << "the farther first";
  EXPECT_NE(list.draws[1].particles, nullptr);
  EXPECT_EQ(list.draws[2].blend, BlendMode::Additive);
  EXPECT_EQ(list.draws[3].blend, BlendMode::Transparent);
  // The ribbons lie in one vertex array in drawing order: 12 for the two far lines and 6 for the
  // additive one, so the last starts at 18.
  EXPECT_EQ(list.draws[3].first, 18u);
}

TEST_F(Effects, WhatIsOffOrOutOfViewCostsNothing) {
  LineRenderer& shown = line("Shown", 5);
  line("Behind", -20);
  TrailRenderer& trail = GameObject::create("Trail").addComponent<TrailRenderer>();
  GameObject& eye = GameObject::create("Eye");
  eye.transform().setPosition(eyeBehind);
  const Frustum frustum(eye.addComponent<Camera>().viewProjectionMatrix());
  build(&frustum);
  EXPECT_EQ(list.ribbons, 1) << "the line behind the eye is culled, the trail has no points yet";
  EXPECT_EQ(list.ribbonVertices.size(), 6u);

  shown.setEnabled(false);
  trail.gameObject().setActive(false);
  // The line behind the eye is still registered: culling happens in build() and leaves the
  // RenderWorld alone. Deactivating the trail's object has the same effect on the lists as
  // disabling a component.
  EXPECT_TRUE(render.lines.size() == 1 && render.trails.empty()) << "switched off, out of the render world";
  // The list still holds the previous build's six vertices, so this also shows that build() starts
  // over and does not append.
  build(&frustum);
  EXPECT_TRUE(list.draws.empty());
  EXPECT_TRUE(list.ribbonVertices.empty());
}

}  // namespace
}  // namespace bh
