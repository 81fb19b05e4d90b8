// Pictures on UI images as the canvas painter draws them: mapped over the image (or its fitted
// box), cut by its fill and corners, on the picture's texture when there is a drawing backend.
#include <gtest/gtest.h>

#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GlWindow.h"
#include "TestWorld.h"
#include "app/EngineSetup.h"
#include "app/Window.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/device/RecordingDevice.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureAsset.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bh {
namespace {

// 8 x 4 pixels: two red rows over two blue ones.
std::vector<std::uint8_t> redOverBlue() {
  std::vector<std::uint8_t> rgba;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 8; ++column)
      rgba.insert(rgba.end(), {row < 2 ? std::uint8_t{255} : std::uint8_t{0}, 0,
                               row < 2 ? std::uint8_t{0} : std::uint8_t{255}, 255});
  return rgba;
}

// Texture coordinates stop half a texel inside the 8 x 4 picture.
constexpr float leftU = 0.5f / 8, rightU = 1 - 0.5f / 8, topV = 1 - 0.5f / 4, bottomV = 0.5f / 4;

// An asset folder with the picture above, and one whose header is good but whose pixels are cut off.
class PictureFolder {
public:
  PictureFolder() {
    root = std::filesystem::temp_directory_path() /
           ("brimhollow-sprite-paint-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "textures");
    EXPECT_TRUE(writePng(root / "textures/split.png", 8, 4, redOverBlue()));
    std::ifstream whole(root / "textures/split.png", std::ios::binary);
    std::string bytes(40, '\0');
    whole.read(bytes.data(), 40);
    std::ofstream(root / "textures/broken.png", std::ios::binary) << bytes;
  }
  ~PictureFolder() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

// A 400 x 400 element at the centre of the 1080 x 1920 canvas: x 340..740, y 760..1160 from the top.
ui::Image& pictureImage(Assets& assets, const char* name) {
  GameObject& canvas = GameObject::create("Canvas");
  canvas.addComponent<ui::Canvas>();
  GameObject& object = GameObject::create("Picture", &canvas.transform());
  object.addComponent<ui::RectTransform>().sizeDelta = {400, 400};
  auto& image = object.addComponent<ui::Image>();
  image.sprite = Asset<ui::Sprite>(name, assets.load<ui::Sprite>(name), &assets);
  return image;
}

// Stands in for a GL backend: every texture gets the same handle.
class FakeUploads {
public:
  explicit FakeUploads(unsigned handle) {
    Texture::uploader() = [handle](const Texture&) { return handle; };
  }
  ~FakeUploads() { Texture::uploader() = nullptr; }
};

class SpritePaintTest : public ::testing::Test {
protected:
  SpritePaintTest() : world({}, folder.root) { Screen::setSize(1080, 1920); }
  const ImDrawList& drawn() {
    world.frame();
    const ImDrawData* data = world.engine().findSystem<gui::GuiSystem>()->lastDrawData();
    EXPECT_EQ(data->CmdListsCount, 1);
    return *data->CmdLists[0];
  }

  PictureFolder folder;
  test::TestWorld world;
};

TEST_F(SpritePaintTest, ThePictureSpansTheImageTopRowUp) {
  ui::Image& image = pictureImage(world.assets(), "textures/split");
  image.preserveAspect = true;  // 8 x 4 in a square: 400 x 200, centred
  const ImDrawList& list = drawn();
  ASSERT_EQ(list.VtxBuffer.Size, 4);
  for (const ImDrawVert& vertex : list.VtxBuffer) {
    EXPECT_TRUE(vertex.pos.x == 340 || vertex.pos.x == 740) << vertex.pos.x;
    EXPECT_TRUE(vertex.pos.y == 860 || vertex.pos.y == 1060) << vertex.pos.y;
    // The GL texture holds the image's rows from the bottom, so the top takes v = 1.
    EXPECT_FLOAT_EQ(vertex.uv.x, vertex.pos.x == 340 ? leftU : rightU);
    EXPECT_FLOAT_EQ(vertex.uv.y, vertex.pos.y == 860 ? topV : bottomV);
  }

  image.preserveAspect = false;
  for (const ImDrawVert& vertex : drawn().VtxBuffer) EXPECT_TRUE(vertex.pos.y == 760 || vertex.pos.y == 1160);
}

TEST_F(SpritePaintTest, AFillCutsThePictureWithoutSqueezingIt) {
  ui::Image& image = pictureImage(world.assets(), "textures/split");
  image.preserveAspect = true;
  image.fillMethod = ui::FillMethod::Horizontal;
  image.fillAmount = 0.25f;
  const ImDrawList& list = drawn();
  ASSERT_EQ(list.CmdBuffer.Size, 1);
  const ImVec4 clip = list.CmdBuffer[0].ClipRect;
  EXPECT_FLOAT_EQ(clip.x, 340);
  EXPECT_FLOAT_EQ(clip.z, 440) << "a quarter of the picture's width";
  EXPECT_FLOAT_EQ(clip.y, 860);
  EXPECT_FLOAT_EQ(clip.w, 1060);
  float widest = 0;
  for (const ImDrawVert& vertex : list.VtxBuffer) widest = std::max(widest, vertex.uv.x);
  EXPECT_FLOAT_EQ(widest, rightU) << "the picture keeps its width; the clip shows its left quarter";
}

TEST_F(SpritePaintTest, RoundedCornersAndRadialFillsCarryThePictureAtEveryVertex) {
  ui::Image& image = pictureImage(world.assets(), "textures/split");
  image.cornerRadius = 60;
  for (ui::FillMethod method : {ui::FillMethod::None, ui::FillMethod::Radial}) {
    image.fillMethod = method;
    image.fillAmount = 0.6f;
    const ImDrawList& list = drawn();
    EXPECT_GT(list.VtxBuffer.Size, 8);
    for (const ImDrawVert& vertex : list.VtxBuffer) {
      const float across = std::clamp((vertex.pos.x - 340) / 400, 0.0f, 1.0f);
      const float down = std::clamp((vertex.pos.y - 760) / 400, 0.0f, 1.0f);
      EXPECT_NEAR(vertex.uv.x, leftU + (rightU - leftU) * across, 1e-5f);
      EXPECT_NEAR(vertex.uv.y, topV + (bottomV - topV) * down, 1e-5f);
    }
  }
}

TEST_F(SpritePaintTest, WithABackendThePictureIsDrawnWithItsTexture) {
  pictureImage(world.assets(), "textures/split");
  const int headless = drawn().VtxBuffer.Size;
  EXPECT_EQ(drawn().CmdBuffer[0].TextureId, nullptr) << "no texture headless";
  FakeUploads uploads(42);
  const ImDrawList& list = drawn();
  EXPECT_EQ(list.VtxBuffer.Size, headless) << "the same work";
  ASSERT_GE(list.CmdBuffer.Size, 1);
  EXPECT_EQ(list.CmdBuffer[0].TextureId, reinterpret_cast<ImTextureID>(std::uintptr_t{42}));
}

TEST_F(SpritePaintTest, APictureThatCannotBeDecodedShowsThePlainColourAndIsLoggedOnce) {
  pictureImage(world.assets(), "textures/broken");
  FakeUploads uploads(42);
  const ImDrawList& list = drawn();
  EXPECT_EQ(list.VtxBuffer.Size, 4);
  EXPECT_NE(list.CmdBuffer[0].TextureId, reinterpret_cast<ImTextureID>(std::uintptr_t{42}));
  drawn();
  ASSERT_EQ(world.log().errors().size(), 1u);
  EXPECT_NE(world.log().errors()[0].find("textures/broken"), std::string::npos) << world.log().errors()[0];
}

// Draws a texture in each OnGUI pass.
class TextureDrawer : public Behaviour {
public:
  std::function<void()> draw;
  void OnGUI() override { draw(); }
};

// The picture on a real GL context, read back from the framebuffer; skipped where none can be made.
TEST(SpriteOnScreen, TheTopOfThePictureIsDrawnAtTheTop) {
  std::string whyNot;
  const std::unique_ptr<app::Window> window = test::openGlWindow(270, 480, whyNot);
  if (!window) GTEST_SKIP() << whyNot;
  const int width = Screen::width(), height = Screen::height();
  PictureFolder folder;
  {
    test::LogCapture log;
    Engine engine;
    app::Backends backends;
    backends.input = std::make_unique<ScriptedInput>();
    backends.audio = std::make_unique<RecordingAudio>();
    backends.device = std::make_unique<RecordingDevice>();
    backends.renderer = std::make_unique<RenderSystem>();
    backends.hasGlContext = true;
    app::Settings settings;
    settings.assets = folder.root;
    settings.adOptions = test::TestWorld::testAdOptions();
    const app::GameSystems systems = app::addSystems(engine, std::move(settings), std::move(backends));
    ui::Image& image = pictureImage(systems.assets, "textures/split");
    // The same picture through the immediate-mode GUI, in the upper left corner.
    const auto texture = systems.assets.load<Texture>("textures/split");
    GameObject::create("Drawer").addComponent<TextureDrawer>().draw = [&] {
      gui::drawTexture({10, 10, 80, 40}, *texture);
    };
    image.color = {1, 1, 1, 0.5f};  // over the black clear: half the picture's colour
    engine.runFrame(1.0f / 60);
    const auto pixels = RenderSystem::readScreen(width, height);
    // The element covers the middle 100 x 100 pixels of the 270 x 480 screen (canvas units / 4).
    const auto at = [&](int x, int y) {
      const std::size_t i =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    const auto top = at(width / 2, height / 2 - 25), bottom = at(width / 2, height / 2 + 25);
    EXPECT_NEAR(top[0], 128, 3) << "red at the top, tinted to half";
    EXPECT_EQ(top[2], 0);
    EXPECT_NEAR(bottom[2], 128, 3) << "blue at the bottom";
    EXPECT_EQ(bottom[0], 0);
    // The edge rows keep their own colour: nothing of the opposite edge is filtered in.
    const auto topEdge = at(width / 2, height / 2 - 49), bottomEdge = at(width / 2, height / 2 + 48);
    EXPECT_EQ(topEdge[2], 0);
    EXPECT_EQ(bottomEdge[0], 0);
    EXPECT_EQ(at(50, 20)[0], 255) << "the GUI's texture: red at the top";
    EXPECT_EQ(at(50, 40)[2], 255) << "blue at the bottom";
    EXPECT_TRUE(log.errors().empty());
  }
  Screen::setSize(1080, 1920);
}

}  // namespace
}  // namespace bh
