// Material files, textures from PNG and the per-renderer copy that game code changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureAsset.h"

namespace bh {
namespace {

// An asset folder of its own, removed afterwards.
class MaterialFiles : public ::testing::Test {
protected:
  // The test's name is part of the path, so the tests of this fixture work in different folders
  // even when run side by side.
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("brimhollow-materials-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An ofstream does not create folders, so both must exist before write() is used.
    std::filesystem::create_directories(root / "materials");
    std::filesystem::create_directories(root / "textures");
    assets = std::make_unique<Assets>(root, "");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before anything loads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
  // Gives the text of the LoadError, or an empty string when the file loads after all. An empty
  // string fails the searches for a file name, so a bad file that is accepted is noticed too.
  // Other exceptions pass through and fail the test.
  std::string refusal(const std::string& name) {
    try {
      assets->load<Material>(name);
    } catch (const LoadError& error) {
      return error.what();
    }
    return "";
  }

  std::filesystem::path root;
  std::unique_ptr<Assets> assets;
};

TEST_F(MaterialFiles, ReadsEveryProperty) {
  // 2 × 1 pixels: red, then half-transparent blue.
  ASSERT_TRUE(writePng(root / "textures/belt.png", 2, 1, {255, 0, 0, 255, 0, 0, 255, 128}));
  write("materials/belt.json", R"({ "shader": "Unlit", "color": "#ff800040", "blend": "Transparent",
      "floats": { "_Metallic": 0.2, "_Glossiness": 0.7 }, "colors": { "_TopColor": [0.1, 0.2, 0.3] },
      "mainTexture": "textures/belt", "mainTextureOffset": [0, 0.5], "mainTextureScale": [2, 1] })");
  const auto material = assets->load<Material>("materials/belt");
  EXPECT_EQ(material->shader(), "Unlit");
  // The colour string is read as red, green, blue, alpha: 80 in hex is 128 and 40 is 64, out of
  // 255.
  EXPECT_NEAR(material->color().g, 128.0f / 255, 1e-6f);
  EXPECT_NEAR(material->color().a, 64.0f / 255, 1e-6f);
  EXPECT_EQ(material->blend, BlendMode::Transparent);
  EXPECT_FLOAT_EQ(material->getFloat("_Metallic"), 0.2f);
  EXPECT_FLOAT_EQ(material->getFloat("_Glossiness"), 0.7f);
  // A property that was not set reads as 0 and is no error; hasFloat() tells the two apart.
  EXPECT_FLOAT_EQ(material->getFloat("_Missing"), 0);
  // Three numbers make an opaque colour, with alpha filled in as 1.
  EXPECT_EQ(material->getColor("_TopColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(material->mainTextureOffset, Vector2(0, 0.5f));
  EXPECT_EQ(material->mainTextureScale, Vector2(2, 1));
  ASSERT_NE(material->mainTexture(), nullptr);
  EXPECT_EQ(material->mainTexture()->width(), 2);
  EXPECT_EQ(material->mainTexture()->pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
  // Comparing addresses shows that the material and a direct load get the same texture object, not
  // two equal ones.
  EXPECT_EQ(material->mainTexture(), assets->load<Texture>("textures/belt").get()) << "textures are shared";
}

// The message must name both the file and the place inside it, written as a path of keys from the
// root, such as /floats/_Metallic for a value one level down.
TEST_F(MaterialFiles, RefusesBadFilesNamingTheValue) {
  struct Case {
    const char* text;
    const char* pointer;
  };
  const Case cases[] = {
      {R"({ "shader": "Toon" })", "/shader"},
      {R"({ "colour": [1, 1, 1] })", "/colour"},
      {R"({ "color": [1, 1] })", "/color"},
      {R"({ "floats": { "_Metallic": "shiny" } })", "/floats/_Metallic"},
      {R"({ "blend": "Multiply" })", "/blend"},
      {R"({ "mainTexture": "textures/none" })", "/mainTexture"},
      {R"({ "mainTextureScale": [1, "x"] })", "/mainTextureScale"},
      {R"([1, 2])", "/"},
  };
  for (const Case& bad : cases) {
    write("materials/bad.json", bad.text);
    // The cases all reuse one asset name, so the cache is emptied to make the load read the text
    // just written.
    assets->clearCache();
    const std::string message = refusal("materials/bad");
    EXPECT_NE(message.find("materials/bad.json"), std::string::npos) << bad.text << " → " << message;
    EXPECT_NE(message.find(bad.pointer), std::string::npos) << bad.text << " → " << message;
  }
}

// A file that cannot be decoded and one that does not exist end in the same exception type, so a
// caller can handle both with one catch.
TEST_F(MaterialFiles, AnImageStbCannotReadIsRefused) {
  write("textures/broken.png", "not a png");
  EXPECT_THROW(assets->load<Texture>("textures/broken"), LoadError);
  EXPECT_THROW(assets->load<Texture>("textures/absent"), LoadError);
}

// No window is opened here: choosing and copying materials works without a GL context.
class RendererMaterial : public ::testing::Test {
protected:
  test::TestWorld world;
};

TEST_F(RendererMaterial, ChangingOneRenderersMaterialLeavesTheOthersAlone) {
  // Being const, the shared material can be changed by a renderer only by way of a copy.
  auto shared = std::make_shared<const Material>("Standard", Color{0.5f, 0.5f, 0.5f, 1});
  MeshRenderer& first = GameObject::create("A").addComponent<MeshRenderer>();
  MeshRenderer& second = GameObject::create("B").addComponent<MeshRenderer>();
  first.setSharedMaterial(shared);
  second.setSharedMaterial(shared);

  // The first call to material() gives this renderer its own copy, and the calls after it edit
  // that same copy. A fresh copy per call would lose the colour set here.
  first.material().setColor({0, 0.8f, 0.5f, 1});
  first.material().setFloat("_Metallic", 0.2f);
  first.material().setTextureOffset("_MainTex", {0, 1.5f});

  EXPECT_EQ(first.drawnMaterial().color(), (Color{0, 0.8f, 0.5f, 1}));
  EXPECT_EQ(first.drawnMaterial().mainTextureOffset, Vector2(0, 1.5f));
  EXPECT_EQ(second.drawnMaterial().color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(shared->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Asks hasFloat() because getFloat() would return 0 for a missing value and could not show that
  // nothing was added.
  EXPECT_FALSE(second.drawnMaterial().hasFloat("_Metallic"));
  EXPECT_EQ(&first.material(), &first.material()) << "one copy, made once";
}

TEST(RendererFromFile, DrawsTheMaterialItsFileNames) {
  test::TestWorld world({"Demo"});
  ASSERT_TRUE(world.scenes().loadNow(0));
  GameObject* ground = GameObject::find("Ground");
  ASSERT_NE(ground, nullptr);
  auto* renderer = ground->getComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh, MeshShape::Plane);
  const auto asset = world.assets().load<Material>("materials/ground");
  // Until material() is called, the renderer draws the loaded asset itself, so the addresses are
  // equal.
  EXPECT_EQ(&renderer->drawnMaterial(), asset.get());
  renderer->material().setColor({1, 0, 0, 1});
  // The asset is shared through the cache, so a change to it would reach whatever else uses that
  // material.
  EXPECT_NE(asset->color(), (Color{1, 0, 0, 1})) << "the shared asset is never changed through a renderer";
}

// The bad name is logged and the call ignored, with no exception and the main offset left as it
// was. The material stands alone here; the fixture's world is needed for its log.
TEST_F(RendererMaterial, AnUnknownTexturePropertyIsAnErrorLine) {
  Material material;
  material.setTextureOffset("_BumpMap", {1, 1});
  EXPECT_EQ(material.mainTextureOffset, Vector2(0, 0));
  EXPECT_TRUE(world.log().contains("_BumpMap"));
}

}  // namespace
}  // namespace bh
