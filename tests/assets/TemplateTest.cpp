// Scene and template files: fields and references set before Awake, and bad files refused whole.
#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

// Reads templates and scenes into a Probe component and checks what arrives, in which order, and
// what is refused. Probe's described fields are filled from the fixture files, and its Awake and
// Start append to a shared journal, so a test can compare the order of calls as a list of strings.
// The fixture clears that journal before each of its tests and opens a world on the test fixture
// folder. The later tests feed inline JSON, a truncated file and temporary folders straight to the
// reader and to Assets.
enum class ProbeMode { Slow, Fast };

}  // namespace bh

// Used at global scope, hence the full names. The strings are what a file writes for a mode, and
// the refusal of "Medium" below lists them in this order: "Slow, Fast".
BH_ENUM_NAMES(bh::ProbeMode, {{"Slow", bh::ProbeMode::Slow}, {"Fast", bh::ProbeMode::Fast}})

namespace bh {
namespace {

// One list for all Probes, whichever world they live in.
std::vector<std::string> journal;

// The defaults differ from what the crate file is expected to give, so a field that was never read
// fails its check: count 0 against 3, armed false against true, mode Slow against Fast.
class Probe : public Behaviour {
public:
  std::int32_t count = 0;
  float speed = 0;
  std::string label;
  bool armed = false;
  // Written in a file as an object path, which is resolved within that same file; a path that
  // leads nowhere refuses the file.
  Ref<GameObject> partner;
  Ref<Probe> lidProbe;
  Asset<Template> spawn;
  ProbeMode mode = ProbeMode::Slow;
  std::vector<Vector3> points;
  Color tint;
  // What Awake saw, to show fields and references are set first.
  bool partnerSetAtAwake = false;

  void Awake() override {
    // Awake runs once, so a reference resolved after it would leave this false for good.
    partnerSetAtAwake = static_cast<bool>(partner);
    // The label comes from the file too, so "crate.Awake" in the journal also shows that the label
    // was set before this call.
    journal.push_back(label + ".Awake");
  }
  void Start() override { journal.push_back(label + ".Start"); }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // The strings are the keys a file uses under "fields"; a key not named here is refused, as
    // "sped" is below. partnerSetAtAwake is left out, being a result and not an input.
    type.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("armed", &Probe::armed)
        .field("partner", &Probe::partner)
        .field("lidProbe", &Probe::lidProbe)
        .field("spawn", &Probe::spawn)
        .field("mode", &Probe::mode)
        .field("points", &Probe::points)
        .field("tint", &Probe::tint);
  }
};
// Makes the type known by name, so that "type": "Probe" in a file finds it; "Nope" has no such
// line and is refused.
BH_COMPONENT(Probe)

class TemplateTest : public ::testing::Test {
protected:
  // The journal outlives each test's world, so lines from an earlier test in the same process
  // would spoil the comparisons.
  void SetUp() override { journal.clear(); }
  // The order of the names counts: Level comes first, and its build index is expected to be 0.
  test::TestWorld world{{"Level", "Broken"}, BRIMHOLLOW_TEST_FIXTURES};
};

TEST_F(TemplateTest, AnInstanceCarriesEveryFieldOfItsFile) {
  auto crate = world.assets().load<Template>("templates/crate");
  // No scale is passed, so the scale of 2 checked below has to come from the file.
  GameObject& object = instantiate(*crate, {5, 0, 0}, fromEuler({0, 90, 0}));
  EXPECT_EQ(object.name(), "Crate");
  EXPECT_EQ(object.tag(), "Prop");
  EXPECT_EQ(object.layer(), 8);
  EXPECT_EQ(object.transform().position(), Vector3(5, 0, 0)) << "the given pose replaces the file's";
  EXPECT_EQ(object.transform().localScale(), Vector3(2, 2, 2));
  Probe& probe = *object.getComponent<Probe>();
  EXPECT_EQ(probe.count, 3);
  EXPECT_EQ(probe.speed, 2.5f);
  EXPECT_TRUE(probe.armed);
  EXPECT_EQ(probe.mode, ProbeMode::Fast);
  EXPECT_EQ(probe.points, (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
  // Alpha is compared exactly: it must be 128 / 255 as float division gives it, about 0.502, and
  // not a rounded 0.5.
  EXPECT_EQ(probe.tint, (Color{1, 0, 0, 128.0f / 255}));
  // Compares addresses, so the partner must be this instance's own first child and not merely an
  // equal object.
  EXPECT_EQ(probe.partner.get(), &object.transform().child(0).gameObject());
  // A reference to a component leads to the Probe found on the object that the path names.
  EXPECT_EQ(probe.lidProbe.get(), object.transform().child(0).gameObject().getComponent<Probe>());
  // No load call is made for the spark here, yet its root can be read: it was loaded along with
  // the crate.
  EXPECT_EQ(probe.spawn->root.name, "Spark");
  EXPECT_TRUE(probe.partnerSetAtAwake);
}

TEST_F(TemplateTest, AwakeRunsInsideInstantiationAndStartOnTheNextFrame) {
  // Both are loaded before either is instantiated, which shows that loading wakes nothing: the
  // first check finds only the crate's line.
  auto spark = world.assets().load<Template>("templates/spark");
  auto crate = world.assets().load<Template>("templates/crate");
  instantiate(*crate);
  EXPECT_EQ(journal, (std::vector<std::string>{"crate.Awake"})) << "the inactive lid waits";
  GameObject& sparkObject = instantiate(*spark);
  EXPECT_EQ(journal.back(), "spark.Awake") << "a disabled behaviour still wakes";
  EXPECT_FALSE(sparkObject.getComponent<Probe>()->enabled());
  world.frame();
  // There is no "spark.Start" because that Probe is disabled, and no line from the lid because its
  // object is inactive. The crate's Start comes after both Awakes, since it waits for the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"crate.Awake", "spark.Awake", "crate.Start"}));
}

TEST_F(TemplateTest, ASceneWakesOnlyOnceEveryObjectExists) {
  ASSERT_TRUE(world.scenes().loadNow("Level"));
  Probe& manager = *GameObject::find("Manager")->getComponent<Probe>();
  // The partner is another object of the scene, so it had to exist before the manager's Awake ran.
  EXPECT_TRUE(manager.partnerSetAtAwake);
  EXPECT_EQ(manager.partner->name(), "Window");
  EXPECT_EQ(world.engine().scene().name(), "Level");
  EXPECT_EQ(world.engine().scene().buildIndex(), 0);
}

TEST_F(TemplateTest, ABadSceneIsRefusedAndTheCurrentOneStays) {
  ASSERT_TRUE(world.scenes().loadNow("Level"));
  // The refusal comes back as false, not as an exception, and has to be decided before the running
  // scene is taken down.
  EXPECT_FALSE(world.scenes().loadNow("Broken"));
  EXPECT_EQ(world.engine().scene().name(), "Level");
  ASSERT_NE(GameObject::find("Manager"), nullptr);
  // Exactly one error means that loading Level logged none and that the refusal was logged once.
  // It is an ASSERT because the next check indexes the list.
  ASSERT_EQ(world.log().errors().size(), 1u);
  EXPECT_NE(world.log().errors()[0].find(
                "scenes/Broken.json: at /objects/0/components/0/fields/count: expected a 32-bit integer"),
            std::string::npos)
      << world.log().errors()[0];
}

TEST_F(TemplateTest, ALoadAskedForDuringAFrameWaitsForItsEnd) {
  // Added from code, so it gets by without the describe and BH_COMPONENT that Probe has for files.
  class Loader : public Behaviour {
  public:
    void Update() override {
      // The component making this call belongs to the scene that is to be replaced, so the swap
      // has to be put off until its Update has returned.
      SceneManager::current().loadNow("Level");
      gameObject().setName("still here");  // the scene must not have gone under this call
    }
  };
  // Held as a Ref because the component goes with its scene, and a plain reference could not be
  // asked whether its target still lives.
  Ref<Loader> loader(GameObject::create("Loader").addComponent<Loader>());
  world.frame();
  EXPECT_FALSE(loader.alive()) << "the old scene went at the end of the frame";
  EXPECT_EQ(world.engine().scene().name(), "Level");
  EXPECT_NE(GameObject::find("Manager"), nullptr);
}

TEST_F(TemplateTest, ATemplateMayReferToItself) {
  auto loop = world.assets().load<Template>("templates/loop");
  GameObject& object = instantiate(*loop);
  // Equal pointers: the file that names itself leads back to the one loaded template, so it is
  // neither loaded twice nor followed without end.
  EXPECT_EQ(object.getComponent<Probe>()->spawn.get(), loop.get());
}

// Each bad file names the JSON pointer of the first bad value.
TEST(TemplateValidationTest, BadFilesAreRefusedWithTheirPointer) {
  test::TestWorld world({}, BRIMHOLLOW_TEST_FIXTURES);
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each expected text need only be a part of the message. Pointers count from zero, so the second
  // point is /points/1, and 3000000000 is refused because a signed 32-bit integer ends at
  // 2147483647.
  const Case cases[] = {
      {R"({"components": []})", "t.json: at /: an object needs a \"name\""},
      {R"({"name": 5})", "t.json: at /name: expected a string"},
      {R"({"name": "A", "layer": 40})", "t.json: at /layer: expected a layer from 0 to 31"},
      {R"({"name": "A", "colour": 1})", "t.json: at /colour: unknown key \"colour\""},
      {R"({"name": "A", "components": [{"type": "Nope"}]})",
       "t.json: at /components/0/type: unknown component \"Nope\""},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"sped": 1}}]})",
       "t.json: at /components/0/fields/sped: unknown field \"sped\" of Probe"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]})",
       "t.json: at /components/0/fields/speed: expected a number, got string \"fast\""},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": 3000000000}}]})",
       "t.json: at /components/0/fields/count: expected a 32-bit integer"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"mode": "Medium"}}]})",
       "t.json: at /components/0/fields/mode: expected one of Slow, Fast"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"points": [[1, 2, 3], [1, 2]]}}]})",
       "t.json: at /components/0/fields/points/1: expected [x, y, z]"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"partner": "A/Missing"}}]})",
       "t.json: at /components/0/fields/partner: no object at path \"A/Missing\" in this file"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "templates/none"}}]})",
       "t.json: at /components/0/fields/spawn: missing or bad template \"templates/none\""},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "../secrets"}}]})",
       "is not an asset name"},
      {R"({"name": "A", "children": [{"name": "B", "transform": {"position": [0, "up", 0]}}]})",
       "t.json: at /children/0/transform/position: expected a number"},
  };
  for (const Case& c : cases) {
    try {
      // The result is dropped, since getting past this call at all is the failure. The world's
      // assets are passed so that the spawn cases can look up their names.
      readTemplate(nlohmann::json::parse(c.json), "t.json", &world.assets());
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const LoadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
          << c.json << "\n  gave: " << error.what();
    }
  }
}

TEST(TemplateValidationTest, FilesThatAreNotJsonAreRefused) {
  test::TestWorld world({}, BRIMHOLLOW_TEST_FIXTURES);
  const auto folder = std::filesystem::temp_directory_path() / "brimhollow-template-test";
  std::filesystem::create_directories(folder / "templates");
  // The text stops in the middle of a key. The unnamed stream is closed at the end of the
  // statement, so the file is fully written before it is loaded.
  std::ofstream(folder / "templates" / "cut.json") << R"({"name": "A", "compo)";
  // A separate Assets rooted at the temporary folder, because the world's own one reads the
  // fixtures.
  Assets assets(folder);
  try {
    assets.load<Template>("templates/cut");
    ADD_FAILURE() << "a truncated file was accepted";
  } catch (const LoadError& error) {
    EXPECT_NE(std::string(error.what()).find("templates/cut.json: not valid JSON"), std::string::npos) << error.what();
  }
  // The checks above do not return from the test, so the folder is also removed after a failed
  // one.
  std::filesystem::remove_all(folder);
}

// A name is found in the root first, then in the fallbacks in the order added, then among the
// generated files; a name nowhere stays under the root, so its error names the root.
TEST(AssetFoldersTest, TheRootWinsThenEachFallbackInTurnThenTheGeneratedFolder) {
  const auto base = std::filesystem::temp_directory_path() / "brimhollow-asset-folders";
  // Files left by an interrupted run could change which folder wins, so the tree is built from
  // nothing.
  std::filesystem::remove_all(base);
  for (const char* folder : {"root", "first", "second", "generated"}) {
    std::filesystem::create_directories(base / folder / "templates");
    for (const char* name : {"everywhere", "below-root", "second-only", "generated-only"}) {
      const std::string file = name;
      // Gives "everywhere" to all four folders, "below-root" to all but the root, and the last two
      // names to one folder each.
      const bool present = file == "everywhere" || (file == "below-root" && std::string(folder) != "root") ||
                           (file == "second-only" && std::string(folder) == "second") ||
                           (file == "generated-only" && std::string(folder) == "generated");
      // The content does not matter, as only paths are looked up here; read as a template, "{}"
      // would be refused for having no name.
      if (present) std::ofstream(base / folder / "templates" / (file + ".json")) << "{}";
    }
  }
  // The generated folder is given before the fallbacks are added, yet it must still be searched
  // after them.
  Assets assets(base / "root", base / "generated");
  assets.addFallback(base / "first");
  assets.addFallback(base / "second");
  const struct {
    const char* name;
    const char* folder;
  } cases[] = {{"templates/everywhere", "root"},
               {"templates/below-root", "first"},
               {"templates/second-only", "second"},
               {"templates/generated-only", "generated"},
               {"templates/nowhere", "root"}};
  // For "templates/below-root" the path is first/templates/below-root.json under the base, so two
  // steps up give the folder that won.
  for (auto& each : cases)
    EXPECT_EQ(assets.fileOf(each.name, ".json").parent_path().parent_path(), base / each.folder) << each.name;
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace bh
