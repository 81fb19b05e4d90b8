// Effects drawn on a real context, read back: particles sample their material's current cell of a
// sprite sheet; trails and lines land where their points are. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlWindow.h"
#include "TestWorld.h"
#include "app/Window.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace bh {
namespace {

// Draws particles, trails and lines in a small GL window and compares single pixels of the screen
// read back with the colours they should have. The fixture opens the window, then builds the
// world, the render system and the camera on top of it. A test sets up its effects, calls draw()
// for one frame and asks pixelAt() for the colour where a world point lands, projected through the
// same camera that drew it. The renderer's statistics then tell how the effects were counted and
// batched.
struct Pixel {
  int r, g, b;
  // Within the few levels that filtering and blending round off.
  bool operator==(const Pixel& other) const {
    // For an expected 255, a channel of 249 still passes and 248 does not.
    return std::abs(r - other.r) <= 6 && std::abs(g - other.g) <= 6 && std::abs(b - other.b) <= 6;
  }
};

// Lets gtest print the channels when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
  return out << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ")";
}

// A black view along +z from 10 units before the origin.
class EffectDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    // Without a window the macro returns from SetUp, so the test body is not run and the pointers
    // below stay null; TearDown still runs and copes with that.
    window = test::openGlWindow(270, 480, whyNot);
    if (!window) GTEST_SKIP() << whyNot;
    world = std::make_unique<test::TestWorld>();
    // The engine takes ownership; what is kept here is a borrowed pointer for reading the
    // statistics.
    renderer = &world->engine().addSystem(std::make_unique<RenderSystem>());
    GameObject& eye = GameObject::create("Main Camera");
    eye.transform().setPosition({0, 0, -10});
    camera = &eye.addComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    // The world goes first, while the window and its GL context still exist for whatever the
    // render system releases. The screen size is global state, so it is set back for the tests
    // that follow.
    world.reset();
    window.reset();
    Screen::setSize(1080, 1920);
  }

  // The pixel where a world point lands, rows from the top.
  Pixel pixelAt(const std::vector<std::uint8_t>& rgba, const Vector3& point) const {
    // Screen y counts from the bottom and the rows from the top, hence the flip. On a 270 × 480
    // screen the origin lands at (135, 240), which is row 239 and byte (239 × 270 + 135) × 4. The
    // point has to be in view, as the index is used unchecked.
    const Vector3 screen = camera->worldToScreenPoint(point);
    const int x = static_cast<int>(screen.x), y = Screen::height() - 1 - static_cast<int>(screen.y);
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(Screen::width()) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // A call also moves time on by a frame, so calling it again ages the effects.
  std::vector<std::uint8_t> draw() {
    world->frame();
    return RenderSystem::readScreen(Screen::width(), Screen::height());
  }

  std::string whyNot;
  std::unique_ptr<app::Window> window;
  std::unique_ptr<test::TestWorld> world;
  // Both pointers lead into the world and are not valid after it is reset.
  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;
};

// A 2 × 2 sheet, one texel a cell: red, green on the top row; blue, white below.
std::shared_ptr<const Material> sheet() {
  auto texture = std::make_shared<const Texture>(
      "sheet", 2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  auto material = std::make_shared<Material>("Unlit", Color{1, 1, 1, 1});
  material->setMainTexture(texture);
  // One cell is half the sheet each way and the offset picks it. Texture y runs upwards, so {0,
  // 0.5} is red, {0.5, 0.5} green, {0, 0} blue and {0.5, 0} white.
  material->mainTextureScale = {0.5f, 0.5f};
  return material;
}

// With no speed and no radius the particle stays exactly at the given point, and 100 seconds of
// life outlast any test here. It is emitted by hand, since playing on awake is off.
ParticleSystem& oneStillParticle(const std::string& name, const Vector3& at) {
  GameObject& object = GameObject::create(name);
  object.transform().setPosition(at);
  ParticleSystem& system = object.addComponent<ParticleSystem>();
  system.playOnAwake = false;
  system.startSpeed = {0, 0};
  system.startSize = {2, 2};
  system.startLifetime = {100, 100};
  system.endColor = {1, 1, 1, 1};
  system.radius = 0;
  system.emit(1);
  return system;
}

TEST_F(EffectDrawing, EachParticleShowsItsOwnMaterialsCurrentCell) {
  const auto shared = sheet();
  // Two units wide and centred 1.5 from the middle, the particles leave a gap from −0.5 to 0.5
  // where the background must show.
  ParticleSystem& left = oneStillParticle("Left", {-1.5f, 0, 0});
  ParticleSystem& right = oneStillParticle("Right", {1.5f, 0, 0});
  left.setSharedMaterial(shared);
  right.setSharedMaterial(shared);
  const Pixel red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  // The two sides differ in all three frames, so an offset leaking from one renderer to the other
  // would show up as a wrong colour.
  const struct {
    Vector2 leftOffset, rightOffset;
    Pixel leftSeen, rightSeen;
  } frames[] = {
      {{0, 0.5f}, {0.5f, 0.5f}, red, green}, {{0.5f, 0.5f}, {0, 0}, green, blue}, {{0, 0}, {0.5f, 0}, blue, white}};
  for (const auto& frame : frames) {
    left.material().setTextureOffset("_MainTex", frame.leftOffset);
    right.material().setTextureOffset("_MainTex", frame.rightOffset);
    const auto pixels = draw();
    // The centre of a particle samples the centre of a texel (0.5 × 0.5 + 0 = 0.25 on a sheet two
    // texels wide), so filtering mixes in no neighbouring cell.
    EXPECT_EQ(pixelAt(pixels, {-1.5f, 0, 0}), frame.leftSeen);
    EXPECT_EQ(pixelAt(pixels, {1.5f, 0, 0}), frame.rightSeen);
    EXPECT_EQ(pixelAt(pixels, {0, 0, 0}), (Pixel{0, 0, 0})) << "nothing between them";
  }
  // Still two after three frames: the count is per frame and does not add up.
  EXPECT_EQ(renderer->stats().particles, 2);
}

TEST_F(EffectDrawing, TheMaterialsColourTintsAndItsBlendAddsLight) {
  // sheet() hands out a const material, so the test edits a copy.
  auto tinted = std::make_shared<Material>(*sheet());
  tinted->mainTextureOffset = {0.5f, 0};  // the white cell
  tinted->setColor({1, 0, 0, 1});
  tinted->blend = BlendMode::Additive;
  ParticleSystem& back = oneStillParticle("Back", {0, 0, 1});
  ParticleSystem& front = oneStillParticle("Front", {0, 0, 0});
  back.setSharedMaterial(tinted);
  // Copies the values into the front renderer's own material, so turning it blue leaves the red
  // one that the back still shares.
  front.material() = *tinted;
  front.material().setColor({0, 0, 1, 1});
  const auto pixels = draw();
  EXPECT_EQ(pixelAt(pixels, {0, 0, 0}), (Pixel{255, 0, 255})) << "red and blue added";
}

TEST_F(EffectDrawing, ATrailFadesBehindItsObjectAndALineCrossesThePoints) {
  GameObject& comet = GameObject::create("Comet");
  TrailRenderer& trail = comet.addComponent<TrailRenderer>();
  trail.startWidth = trail.endWidth = 0.5f;
  trail.startColor = {0, 1, 0, 1};
  trail.endColor = {0, 1, 0, 0};
  LineRenderer& line = GameObject::create("Beam").addComponent<LineRenderer>();
  line.positions = {{-2, 1.5f, 0}, {0, 1.5f, 0}, {2, 1.5f, 0}};
  line.startWidth = line.endWidth = 0.3f;
  line.startColor = line.endColor = {1, 1, 1, 1};
  line.material().setColor({1, 0, 0, 1});  // the material tints

  std::vector<std::uint8_t> pixels;
  // Frame 15 is at x = 0; the object covers about 0.13 units a frame.
  for (int frame = 0; frame <= 30; ++frame) {  // half a second from x = −2 to 2 along y = −1
    comet.transform().setPosition({-2 + 4 * static_cast<float>(frame) / 30, -1, 0});
    pixels = draw();
  }
  const Pixel nearHead = pixelAt(pixels, {1.8f, -1, 0});
  // This spot was passed about 0.475 seconds before the end, which leaves an alpha near 0.525 and
  // a green near 134. A fade by length instead of age would leave about 13.
  const Pixel nearTail = pixelAt(pixels, {-1.8f, -1, 0});
  EXPECT_TRUE(nearHead.r == 0 && nearHead.b == 0 && nearHead.g > 220) << nearHead;
  EXPECT_GT(nearTail.g, 100) << "half a second old of one second: half faded";
  EXPECT_LT(nearTail.g, 160);
  EXPECT_EQ(pixelAt(pixels, {0, -1.5f, 0}), (Pixel{0, 0, 0})) << "no wider than its width";
  EXPECT_EQ(pixelAt(pixels, {2.4f, -1, 0}), (Pixel{0, 0, 0})) << "nothing ahead of the object";

  // The samples include x = 0, where the two segments of the line meet, so a gap at the joint
  // would be seen.
  for (float x : {-1.9f, -0.5f, 0.0f, 1.9f}) EXPECT_EQ(pixelAt(pixels, {x, 1.5f, 0}), (Pixel{255, 0, 0})) << x;
  EXPECT_EQ(pixelAt(pixels, {0, 1.8f, 0}), (Pixel{0, 0, 0}));
  EXPECT_EQ(pixelAt(pixels, {2.3f, 1.5f, 0}), (Pixel{0, 0, 0})) << "the line ends at its last point";
  EXPECT_EQ(renderer->stats().ribbons, 2);
  // The red tint on the line's material does not split the batch.
  EXPECT_EQ(renderer->stats().drawCalls, 1) << "plain trail and line share one draw";
}

}  // namespace
}  // namespace bh
