// Pictures on images: the sprite field read from scene files, and pictures refused when the file
// loads, as every missing asset is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace bh {
namespace {

// The smallest scene with a picture: a canvas with one child, whose second component is the Image
// holding `fields`. The refusal test below spells out the path to that place, so a change of shape
// here must be made there too.
nlohmann::json sceneWithImage(const nlohmann::json& fields, const char* name = "Coin") {
  return {{"objects",
           {{{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}}}},
             {"children",
              {{{"name", name},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"fields", fields}}}}}}}}}}};
}

TEST(ImageSpriteTest, ASceneNamesAGeneratedIconAndKeepsItsShape) {
  test::TestWorld world;
  // The reader gets the world's assets so that it can look up the sprite's name while reading;
  // only then are the objects created in the engine's scene.
  instantiateScene(readScene(sceneWithImage({{"sprite", "textures/icons/coin"},
                                             {"preserveAspect", true},
                                             {"color", "#ffffffff"},
                                             {"cornerRadius", 12}}),
                             "scenes/test.json", &world.assets()),
                   world.engine().scene());
  const auto* image = GameObject::find("Coin")->getComponent<ui::Image>();
  // Stops the test when the sprite is empty, as the lines below read through it.
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->name, "textures/icons/coin");
  EXPECT_EQ(image->sprite->width, 256);
  EXPECT_EQ(image->sprite->height, 256);
  EXPECT_TRUE(image->preserveAspect);
  EXPECT_EQ(FieldCodec<Asset<ui::Sprite>>::toJson(image->sprite), "textures/icons/coin") << "saved as it was read";

  // A null sprite is accepted and leaves the image without a picture. The object has another name
  // because Coin is still in the scene and is found by name.
  instantiateScene(readScene(sceneWithImage({{"sprite", nullptr}}, "Plain"), "scenes/plain.json", &world.assets()),
                   world.engine().scene());
  const auto* plain = GameObject::find("Plain")->getComponent<ui::Image>();
  EXPECT_FALSE(plain->sprite);
  EXPECT_FALSE(plain->preserveAspect);
}

// An asset folder of its own holding files that are not pictures.
class SpriteFiles : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("brimhollow-sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Also creates `textures`, which must exist before the next line, since a file stream makes no
    // folders.
    std::filesystem::create_directories(root / "textures/picture.png");  // a folder named as a picture
    std::ofstream(root / "textures/notes.png") << "these are words, not pixels";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(SpriteFiles, AMissingOrBrokenPictureRefusesTheScene) {
  test::TestWorld world({}, root);
  // In turn: no such file, a file whose bytes are no picture, a folder in place of a file, and a
  // path that leads out of the asset folder.
  for (const char* name : {"textures/absent", "textures/notes", "textures/picture", "../outside"}) {
    try {
      readScene(sceneWithImage({{"sprite", name}}), "scenes/shop.json", &world.assets());
      // Reached only if nothing was thrown. It records the failure without stopping, so the other
      // names are still tried.
      ADD_FAILURE() << name << " was accepted";
    } catch (const LoadError& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find("scenes/shop.json"), std::string::npos) << text;
      // The message must lead to the exact field: first object, its first child, that child's
      // second component.
      EXPECT_NE(text.find("/objects/0/children/0/components/1/fields/sprite"), std::string::npos) << text;
      EXPECT_NE(text.find(name), std::string::npos) << text;
    }
  }
}

// One header and the size expected from it. The bytes are a std::string because they contain
// zeros, and PrintTo makes a failure show the case's name.
struct HeaderCase {
  const char* what;
  std::string bytes;
  int width, height;  // 0: refused
  friend void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.what; }
};

// Builds the first 24 bytes of a PNG file: the 8-byte signature, 4 bytes of chunk length, 4 of
// chunk type, then width and height with 4 each. The rest of the chunk is left out, so a reader
// has to manage with these bytes.
std::string pngHeader(const char* chunk, std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The explicit length 4 keeps the zero bytes; read as a plain C string, the literal would end at
  // the first of them.
  bytes += std::string("\0\0\0\x0d", 4) + chunk;
  // Writes the highest byte first: 258, or 0x0102, becomes the bytes 0, 0, 1, 2.
  for (std::uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xff);
  return bytes;
}

class SpriteHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(SpriteHeaderTest, ReadsTheSizeOrRefuses) {
  const HeaderCase& c = GetParam();
  // Refused cases return here, as there is no sprite whose size could be compared.
  if (c.width == 0) {
    EXPECT_THROW(ui::readSpriteHeader(c.bytes, "textures/x"), LoadError);
    return;
  }
  const ui::Sprite sprite = ui::readSpriteHeader(c.bytes, "textures/x");
  EXPECT_EQ(sprite.width, c.width);
  EXPECT_EQ(sprite.height, c.height);
}

// The sizes 258 and 513 have unequal bytes, so a reader with the wrong byte order fails. The cut
// at 20 of 24 bytes falls right after the width, leaving no height. 0x7fffffff still fits a signed
// 32-bit int, so it takes a size limit to refuse it. The GIF case has 36 bytes, enough in length,
// so it is refused for its content.
INSTANTIATE_TEST_SUITE_P(Headers, SpriteHeaderTest,
                         ::testing::Values(HeaderCase{"wide", pngHeader("IHDR", 760, 80), 760, 80},
                                           HeaderCase{"big-endian sizes", pngHeader("IHDR", 0x0102, 0x0201), 258, 513},
                                           HeaderCase{"cut short", pngHeader("IHDR", 256, 256).substr(0, 20), 0, 0},
                                           HeaderCase{"no IHDR first", pngHeader("IDAT", 256, 256), 0, 0},
                                           HeaderCase{"no pixels", pngHeader("IHDR", 0, 256), 0, 0},
                                           HeaderCase{"absurdly large", pngHeader("IHDR", 0x7fffffff, 4), 0, 0},
                                           HeaderCase{"another format", "GIF89a" + std::string(30, '\0'), 0, 0}));

}  // namespace
}  // namespace bh
