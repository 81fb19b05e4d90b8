// Files made to hurt the reader: numbers out of range, megabyte values, trees nested thousands
// deep and long chains of templates are refused with a short message, never a crash; what is
// just inside the limits loads and instantiates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/core/GameObject.h"

namespace bh {
// Minus is -1 on purpose of the range test: 18446744073709551615 wrapped to a signed number is -1
// and would pass for Minus.
enum class GaugeSign { Minus = -1, Plus = 1 };
}  // namespace bh
// Scene files may use these names, and the refusal lists them in this order: "expected one of
// Minus, Plus".
BH_ENUM_NAMES(bh::GaugeSign, {{"Minus", bh::GaugeSign::Minus}, {"Plus", bh::GaugeSign::Plus}})

namespace bh {
namespace {

// Has one field for each kind of value the tests feed the reader: an integer, an enum, a float, a
// reference to an object in the same file and a template loaded from another file.
class Gauge : public Behaviour {
public:
  std::int32_t count = 0;
  GaugeSign sign = GaugeSign::Plus;
  float speed = 0;
  Ref<GameObject> target;
  Asset<Template> spawn;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // These strings are the keys used in the JSON below and the last step of the pointers in the
    // messages.
    type.field("count", &Gauge::count)
        .field("speed", &Gauge::speed)
        .field("sign", &Gauge::sign)
        .field("target", &Gauge::target)
        .field("spawn", &Gauge::spawn);
  }
};
BH_COMPONENT(Gauge)

std::string gauge(const std::string& fields) {
  // The text goes between the braces as it is, so it must be a list of "key": value pairs; an
  // empty string leaves an empty but valid object.
  return R"({"name": "A", "components": [{"type": "Gauge", "fields": {)" + fields + "}}]}";
}

// `depth` objects, each the only child of the one before; `innermost` goes into the deepest.
std::string nested(int depth, const std::string& innermost = "", const std::string& name = "N") {
  // Built in loops, so a depth of 12000 costs no stack here. Depth 2 gives {"name": "N",
  // "children": [{"name": "N"}]}. What goes into the deepest object follows its name directly and
  // so must begin with a comma.
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name": ")" + name + R"(")" + (i + 1 < depth ? R"(, "children": [)" : "");
  text += innermost;
  for (int i = 0; i < depth; ++i) text += i == 0 ? "}" : "]}";
  return text;
}

// Turns both outcomes into a string, so a table of cases can compare them in one line. Only
// LoadError is caught: a crash of another kind, or test text that is not JSON, still fails the
// test.
std::string refusal(const std::string& json, Assets* assets) {
  try {
    readTemplate(nlohmann::json::parse(json), "t.json", assets);
  } catch (const LoadError& error) {
    return error.what();
  }
  return "accepted";
}

class HostileFileTest : public ::testing::Test {
protected:
  test::TestWorld world{{}, BRIMHOLLOW_TEST_FIXTURES};
};

TEST_F(HostileFileTest, NumbersOutOfRangeAreRefusedNotWrapped) {
  struct Case {
    std::string json;
    std::string expected;
  };
  // The values lie just past an edge or far beyond it. 2147483648 is one more than a 32-bit
  // integer holds, 18446744073709551615 would wrap to -1, and 1e39 is above the largest float,
  // about 3.4e38, and would become infinity.
  const Case cases[] = {
      {gauge(R"("count": 18446744073709551615)"),
       "t.json: at /components/0/fields/count: expected a 32-bit integer, got number 18446744073709551615"},
      {gauge(R"("count": 9223372036854775808)"),
       "t.json: at /components/0/fields/count: expected a 32-bit integer, got number 9223372036854775808"},
      {gauge(R"("count": 2147483648)"),
       "t.json: at /components/0/fields/count: expected a 32-bit integer, got number 2147483648"},
      {gauge(R"("count": -2147483649)"),
       "t.json: at /components/0/fields/count: expected a 32-bit integer, got number -2147483649"},
      {gauge(R"("count": 1.5)"), "t.json: at /components/0/fields/count: expected a 32-bit integer, got number 1.5"},
      {gauge(R"("speed": 1e39)"),
       "t.json: at /components/0/fields/speed: expected a number in the float range, got number 1e+39"},
      {gauge(R"("speed": -1e300)"),
       "t.json: at /components/0/fields/speed: expected a number in the float range, got number -1e+300"},
      {gauge(R"("sign": 18446744073709551615)"),
       "t.json: at /components/0/fields/sign: expected one of Minus, Plus, got number 18446744073709551615"},
      {R"({"name": "A", "layer": 18446744073709551615})", "t.json: at /layer: expected a layer from 0 to 31"},
      {R"({"name": "A", "transform": {"position": [0, 1e39, 0]}})",
       "t.json: at /transform/position: expected a number in the float range, got number 1e+39"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.json, &world.assets()), c.expected) << c.json;

  // The values just inside the edges must come through unchanged, or a check that is too strict
  // would go unnoticed.
  const Template edges =
      readTemplate(nlohmann::json::parse(gauge(R"("count": 2147483647, "speed": 3.4e38)")), "t.json", &world.assets());
  Gauge& read = *instantiate(edges).getComponent<Gauge>();
  EXPECT_EQ(read.count, 2147483647);
  EXPECT_EQ(read.speed, 3.4e38f);
  const Template lowest =
      readTemplate(nlohmann::json::parse(gauge(R"("count": -2147483648)")), "t.json", &world.assets());
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is applied
  // only after the literal is read.
  EXPECT_EQ(instantiate(lowest).getComponent<Gauge>()->count, -2147483647 - 1);
}

TEST_F(HostileFileTest, AHugeValueIsQuotedByItsStartOnly) {
  const std::string huge(400 * 1024, 'k');
  // Well-formed JSON, an array nested 409600 deep, so it is the reader that has to refuse it and
  // not the parser.
  const std::string brackets = std::string(400 * 1024, '[') + std::string(400 * 1024, ']');
  struct Case {
    std::string json;
    std::string expected;
  };
  // A quoted value is cut after 37 characters and three dots follow. An opening quote mark counts
  // among them, which leaves 36 letters of the string, and "A/" leaves 35 of the path. Keys are
  // shortened in the pointer as well as in the message.
  const Case cases[] = {
      {gauge(R"("speed": )" + brackets),
       "t.json: at /components/0/fields/speed: expected a number, got array " + std::string(37, '[') + "..."},
      {gauge(R"("speed": ")" + huge + R"(")"),
       "t.json: at /components/0/fields/speed: expected a number, got string \"" + std::string(36, 'k') + "..."},
      {R"({"name": "A", ")" + huge + R"(": 1})",
       "t.json: at /" + std::string(37, 'k') + "...: unknown key \"" + std::string(37, 'k') + "...\""},
      {R"({"name": "A", "components": [{"type": ")" + huge + R"("}]})",
       "t.json: at /components/0/type: unknown component \"" + std::string(37, 'k') + "...\""},
      {R"({"name": "A", "components": [{"type": "Button", "fields": {"onClickCalls": [{"object": "A", "component": )" +
           brackets + R"(, "method": "m"}]}}]})",
       "t.json: at /components/0/fields/onClickCalls/0/component: unknown component " + std::string(37, '[') + "..."},
      {gauge(R"("target": "A/)" + huge + R"(")"),
       "t.json: at /components/0/fields/target: no object at path \"A/" + std::string(35, 'k') + "...\" in this file"},
  };
  // Prints only the start of the JSON on a failure, as whole cases run to hundreds of kilobytes.
  for (const Case& c : cases) EXPECT_EQ(refusal(c.json, &world.assets()), c.expected) << c.json.substr(0, 80);
}

TEST_F(HostileFileTest, ObjectsNestAtMostTheLimitDeep) {
  const Template deepest = readTemplate(nlohmann::json::parse(nested(maxObjectDepth)), "t.json", &world.assets());
  GameObject& root = instantiate(deepest);
  // Starts at 1 to count the root, which the loop over the children does not.
  int depth = 1;
  for (Transform* at = &root.transform(); at->childCount() > 0; at = &at->child(0)) ++depth;
  EXPECT_EQ(depth, maxObjectDepth);

  std::string pointer;
  // Takes as many steps down as the limit allows objects. With a limit of 64 that leads from the
  // root to the 65th object, the first one too deep.
  for (int i = 1; i < maxObjectDepth + 1; ++i) pointer += "/children/0";
  EXPECT_EQ(refusal(nested(maxObjectDepth + 1), &world.assets()),
            "t.json: at " + pointer + ": objects nest more than 64 deep");
  // The pointer is the same as for one level too many: reading stops at the first object past the
  // limit and does not go on to the bottom.
  EXPECT_EQ(refusal(nested(12000), &world.assets()), "t.json: at " + pointer + ": objects nest more than 64 deep");
  try {
    readScene(nlohmann::json::parse(R"({"objects": [)" + nested(12000) + "]}"), "s.json", &world.assets());
    ADD_FAILURE() << "a scene 12000 deep was accepted";
  } catch (const LoadError& error) {
    // The depth is counted from the scene's own root object, so only the prefix /objects/0 is new.
    EXPECT_EQ(std::string(error.what()), "s.json: at /objects/0" + pointer + ": objects nest more than 64 deep");
  }
}

TEST_F(HostileFileTest, ReferencesWalkNamesFromTheRootAndTheFirstNamesakeWins) {
  // Long names along the deepest path cost their length once, not once per level below them.
  const std::string name(64 * 1024, 'n');
  // A path begins with the root's own name, then one name for each level below it.
  std::string path = "Deep";
  for (int i = 1; i < maxObjectDepth; ++i) path += "/" + name;
  // The root takes one level and nested supplies the remaining ones, so the tree is exactly as
  // deep as allowed.
  const std::string deep = R"({"name": "Deep", "components": [{"type": "Gauge", "fields": {"target": ")" + path +
                           R"("}}], "children": [)" + nested(maxObjectDepth - 1, "", name) + "]}";
  GameObject& root = instantiate(readTemplate(nlohmann::json::parse(deep), "t.json", &world.assets()));
  Transform* deepest = &root.transform();
  while (deepest->childCount() > 0) deepest = &deepest->child(0);
  EXPECT_EQ(root.getComponent<Gauge>()->target.get(), &deepest->gameObject());

  // A has two children named B; only the first is reachable, and empty steps are skipped.
  const auto twins = [](const std::string& target) {
    return R"({"name": "A", "components": [{"type": "Gauge", "fields": {"target": ")" + target +
           R"("}}], "children": [{"name": "B", "children": [{"name": "C"}]}, {"name": "B", "children": [{"name": "D"}]}]})";
  };
  // The doubled and the trailing slash leave empty steps, so this is the same path as A/B/C.
  GameObject& twin = instantiate(readTemplate(nlohmann::json::parse(twins("A//B/C/")), "t.json", &world.assets()));
  EXPECT_EQ(twin.getComponent<Gauge>()->target.get(), &twin.transform().child(0).child(0).gameObject());
  // D exists, but under the second B. The search settles on the first B and does not go back to
  // try its namesake.
  EXPECT_EQ(refusal(twins("A/B/D"), &world.assets()),
            "t.json: at /components/0/fields/target: no object at path \"A/B/D\" in this file");
}

// Template files naming the next; each is as deep as allowed and names the next from its
// deepest object, so the chain just inside the limit is the deepest stack a load can reach.
class TemplateChainTest : public ::testing::Test {
protected:
  // Runs after the members are built, so the world is given a folder that does not exist yet; the
  // files only have to be there by the time a test loads one.
  void SetUp() override { std::filesystem::create_directories(folder / "templates"); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void writeChain(int files) {
    for (int i = 0; i < files; ++i) {
      // The last file names nothing, which ends the chain: with three files t0 names t1, t1 names
      // t2, and t2 has no fields.
      const std::string next = i + 1 < files ? R"("spawn": "templates/t)" + std::to_string(i + 1) + R"(")" : "";
      const std::string gaugeObject =
          R"(, "children": [{"name": "G", "components": [{"type": "Gauge", "fields": {)" + next + "}}]}]";
      // The gauge object is itself one level, so the chain of objects above it is one shorter than
      // the limit. The stream is a temporary, closed and written out at the end of the statement,
      // before any load.
      std::ofstream(folder / "templates" / ("t" + std::to_string(i) + ".json"))
          << nested(maxObjectDepth - 1, gaugeObject);
    }
  }
  // The test's name is part of the folder's, so the two tests do not share files even when they
  // run at the same time. It is declared before the world because the world is built from it.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("brimhollow-chain-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  test::TestWorld world{{}, folder};
};

TEST_F(TemplateChainTest, FilesReadOneInsideAnotherStopAtTheLimit) {
  // The limit counts files: at 16 the chain runs from t0 to t15, and loading t0 has to read them
  // all.
  writeChain(maxTemplateNesting);
  auto first = world.assets().load<Template>("templates/t0");
  GameObject& made = instantiate(*first);
  EXPECT_EQ(made.name(), "N");
}

TEST_F(TemplateChainTest, OneFileMoreIsRefused) {
  // One file more makes the last one t16, and that is the name the message must carry, not that of
  // t0 which was asked for.
  writeChain(maxTemplateNesting + 1);
  try {
    world.assets().load<Template>("templates/t0");
    ADD_FAILURE() << "a chain of " << maxTemplateNesting + 1 << " files was accepted";
  } catch (const LoadError& error) {
    // Looks for the text inside the message instead of comparing the whole, which leaves room for
    // other words around it.
    EXPECT_NE(std::string(error.what()).find("templates/t16.json: templates name templates more than 16 deep"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace bh
